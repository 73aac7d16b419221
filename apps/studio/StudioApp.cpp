#include "StudioApp.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "BuiltInLayouts.h"
#include "LayoutDump.h"
#include "PanelCatalog.h"
#include "moxcore/config/Error.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/platform/sdl/SdlPlatform.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "panels/EffectControlsPanel.h"
#include "panels/EffectsPanel.h"
#include "panels/HistoryPanel.h"
#include "panels/InfoPanel.h"
#include "panels/MetersPanel.h"
#include "panels/MonitorPanel.h"
#include "panels/ProjectPanel.h"
#include "panels/TimelinePanel.h"

namespace studio {

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
namespace ui = moxui::ui;
using moxcore::geom::Rect;
using ws::LayoutManager;

namespace {
StudioApp* gApp = nullptr;
}

StudioApp::StudioApp(std::shared_ptr<platform::Platform> plat, Options options)
    : mPlatform(std::move(plat)), mOptions(options) {
  gApp = this;
  Rect rect = mOptions.mainRect;
  if (rect.IsEmpty()) {
    Rect work = mPlatform->GetMonitors().front().workArea;
    rect = Rect(work.left + 20, work.top + 20, std::min(1600L, work.width - 40), std::min(1000L, work.height - 40));
  }
  platform::NativeWindowParams host;
  host.title = u"Mox Studio";
  host.rect = rect;
  host.style = platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu |
               platform::style::kThickFrame;
  mHostWindow = mPlatform->CreateNativeWindow(host);
  BuildMenuBar();
  mPlatform->ShowWindow(mHostWindow, platform::showcmd::kShowNormal);

  mWorkspace.reset(new StudioWorkspace(&StudioApp::OnWindowEvent));
  PanelCatalog::RegisterAll(*mWorkspace);
  mWorkspace->AttachToClientApp(nullptr, nullptr, mHostWindow, &StudioApp::OnWindowEvent, false);

  auto* nm = ui::UI_NodeManager::Get();
  mTickTimer = nm->GetUniqueTimerID();
  mPlatform->SetTimer(mTickTimer, 0.1, [this] { Tick(); });
  if (mOptions.quitAfter > 0) mPlatform->PostJob([this] { Quit(); }, mOptions.quitAfter);
}

StudioApp::~StudioApp() {
  mPlatform->KillTimer(mTickTimer);
  if (auto* sdl = dynamic_cast<platform::sdl::SdlPlatform*>(mPlatform.get())) sdl->SetMenuBar(mHostWindow, nullptr, {});
  mWorkspace.reset();
  if (mPlatform->IsWindow(mHostWindow)) mPlatform->DestroyNativeWindow(mHostWindow);
  gApp = nullptr;
}

void StudioApp::BuildDefaultLayout() {
  ws::TopLevelWindow* main = mWorkspace->GetMainTopLevelWindow();
  if (!main) return;
  auto bins = main->CreateRootFrame(ProjectPanel::kType, true, false);
  bins->AddTab(EffectsPanel::kType, false);
  bins->AddTab(HistoryPanel::kType, false);
  auto source = main->AddTabbedFrame(bins.get(), MonitorPanel::kSourceType, LayoutManager::InsertionRight);
  source->AddTab(EffectControlsPanel::kType, false);
  auto program = main->AddTabbedFrame(source.get(), MonitorPanel::kProgramType, LayoutManager::InsertionRight);
  auto timeline = main->AddTabbedFrame(nullptr, TimelinePanel::kType, LayoutManager::InsertionBottom);
  main->AddTabbedFrame(timeline.get(), MetersPanel::kType, LayoutManager::InsertionRight);
  main->AddTabbedFrame(bins.get(), InfoPanel::kType, LayoutManager::InsertionBottom);
  bins->BringTabToFront(0ul);
  source->BringTabToFront(0ul);
  mDefaultLayout = std::make_unique<moxcore::proplist::PropList>();
  ws::SaveWorkspace(*mWorkspace, *mDefaultLayout, u"Default");
  mWorkspace->Record(u"Opened the default layout");
}

void StudioApp::BuildMenuBar() {
  auto* sdl = dynamic_cast<platform::sdl::SdlPlatform*>(mPlatform.get());
  if (!sdl) return;  // only the on-screen platform draws a menu bar
  auto file = std::make_shared<moxui::utility::OS_Menu>();
  file->AppendItem(u"Open Workspace\u2026\tCtrl+O", kOpenWorkspace);
  file->AppendItem(u"Save Workspace\u2026\tCtrl+S", kSaveWorkspace);
  file->AppendSeparator();
  file->AppendItem(u"Quit\tCtrl+Q", kQuit);
  mWindowMenu = std::make_shared<moxui::utility::OS_Menu>();
  auto const& types = PanelCatalog::All();
  for (size_t i = 0; i < types.size(); ++i) {
    std::u16string text = types[i].menuName;
    if (i < 9) text += u"\tCtrl+" + moxcore::UTF8to16(std::to_string(i + 1));
    mWindowMenu->AppendItem(text, kFirstPanelToggle + i);
  }
  mWindowMenu->AppendSeparator();
  mWindowMenu->AppendItem(u"Next Panel\tCtrl+Tab", kNextPanel);
  mWindowMenu->AppendItem(u"Previous Panel\tCtrl+Shift+Tab", kPreviousPanel);
  mWindowMenu->AppendItem(u"Maximize Group\tCtrl+M", kMaximizeGroup);
  mWindowMenu->AppendItem(u"Close Panel\tCtrl+W", kClosePanel);
  auto layout = std::make_shared<moxui::utility::OS_Menu>();
  layout->AppendItem(u"Default", kDefaultLayout);
  for (size_t i = 0; i < BuiltInLayouts::Names().size(); ++i)
    layout->AppendItem(BuiltInLayouts::Names()[i], kFirstBuiltInLayout + i);
  mMenuBar = std::make_shared<moxui::utility::OS_Menu>();
  mMenuBar->AppendSubMenu(u"File", file);
  mMenuBar->AppendSubMenu(u"Layout", layout);
  mMenuBar->AppendSubMenu(u"Window", mWindowMenu);
  sdl->SetMenuBar(mHostWindow, mMenuBar, [this](unsigned long id) { DoCommand(id); });
}

void StudioApp::RefreshMenuChecks() {
  if (!mWindowMenu || !mWorkspace) return;
  auto const& types = PanelCatalog::All();
  for (size_t i = 0; i < types.size(); ++i) {
    bool front = false;
    bool shown = ws::WorkspaceUtils::TabIsShown(*mWorkspace, types[i].type, front);
    mWindowMenu->SetMenuCheck(kFirstPanelToggle + i, shown);
  }
  ws::TabPanel* focused = mWorkspace->GetFocusedTabPanel();
  mWindowMenu->SetMenuEnable(kClosePanel, focused != nullptr);
}

void StudioApp::DoCommand(unsigned long command) {
  auto const& types = PanelCatalog::All();
  if (command >= kFirstPanelToggle && command < kFirstPanelToggle + types.size()) {
    PanelType const& t = types[command - kFirstPanelToggle];
    // The Window menu shows and hides: a shown panel closes even when it is not the focused one.
    ws::WorkspaceUtils::ToggleTabState(*mWorkspace, t.type, false);
    mWorkspace->Record(u"Window \u203A " + t.menuName);
    return;
  }
  if (command >= kFirstBuiltInLayout && command < kFirstBuiltInLayout + BuiltInLayouts::Names().size()) {
    size_t index = command - kFirstBuiltInLayout;
    try {
      BuiltInLayouts::Apply(*mWorkspace, index);
      mWorkspace->Record(u"Layout \u203A " + BuiltInLayouts::Names()[index]);
    } catch (moxcore::config::Error const& e) {
      ShowError(e.Message());
    }
    return;
  }
  switch (command) {
    case kQuit: Quit(); break;
    case kSaveWorkspace: SaveWorkspaceAs(); break;
    case kOpenWorkspace: OpenWorkspace(); break;
    case kDefaultLayout:
      if (mDefaultLayout) {
        try {
          ws::RestoreWorkspace(*mWorkspace, *mDefaultLayout, false, true, true);
          mWorkspace->Record(u"Layout \u203A Default");
        } catch (moxcore::config::Error const& e) {
          ShowError(e.Message());
        }
      }
      break;
    case kNextPanel:
    case kPreviousPanel: ws::WorkspaceUtils::ChangeFocusTabPanel(*mWorkspace, command == kNextPanel); break;
    case kMaximizeGroup: {
      // The group under the pointer, else the one holding the focused panel.
      if (ws::WorkspaceUtils::ToggleFrameMaximizationState(*mWorkspace)) break;
      if (ws::TabPanel* focused = mWorkspace->GetFocusedTabPanel())
        if (auto* frame = dynamic_cast<ws::WorkspaceFrame*>(focused->GetFrame()))
          ws::WorkspaceUtils::ToggleThisFrameMaximizationState(*mWorkspace, frame);
      break;
    }
    case kClosePanel:
      if (ws::TabPanel* focused = mWorkspace->GetFocusedTabPanel())
        ws::WorkspaceUtils::CloseTab(*mWorkspace, boost::intrusive_ptr<ws::TabPanel>(focused));
      break;
    default: break;
  }
}

bool StudioApp::HandleKey(long key, unsigned mods) {
  bool ctrl = (mods & ui::ModKeys::kControl) != 0;
  bool shift = (mods & ui::ModKeys::kShift) != 0;
  if (key == ui::Keys::kF1 + 11) {  // F12
    PrintLayout(true);
    return true;
  }
  if (!ctrl) return false;
  if (key == ui::Keys::kTab) {
    DoCommand(shift ? kPreviousPanel : kNextPanel);
    return true;
  }
  if (key >= '1' && key <= '9') {
    size_t index = static_cast<size_t>(key - '1');
    if (index < PanelCatalog::All().size()) DoCommand(kFirstPanelToggle + index);
    return true;
  }
  switch (key) {
    case 'Q': DoCommand(kQuit); return true;
    case 'S': DoCommand(kSaveWorkspace); return true;
    case 'O': DoCommand(kOpenWorkspace); return true;
    case 'M': DoCommand(kMaximizeGroup); return true;
    case 'W': DoCommand(kClosePanel); return true;
    default: return false;
  }
}

void StudioApp::OnWindowEvent(ui::OS_Event* event) {
  StudioApp* app = gApp;
  if (!app || !event || !app->mWorkspace) return;
  if (event->message == ui::msg::kKeyDown) {
    if (app->HandleKey(static_cast<long>(event->wParam), static_cast<unsigned>(event->lParam))) event->handled = true;
    return;
  }
  if (event->message != ui::msg::kClose) return;
  event->handled = true;
  if (event->window == app->mHostWindow) {
    app->Quit();
    return;
  }
  // A floating window's close box closes its panels the ordinary way.
  for (ws::TopLevelWindow* window : app->mWorkspace->GetTopLevelWindows())
    if (window->GetPlatformWindow() == event->window && !window->IsMain()) {
      app->mWorkspace->ChildRequestRemove(boost::intrusive_ptr<ui::UI_Node>(window));
      return;
    }
}

void StudioApp::ShowError(std::u16string const& what) {
  platform::DialogRequest request;
  request.kind = platform::DialogKind::kMessageBox;
  request.title = u"Mox Studio";
  request.text = what;
  request.owner = mHostWindow;
  mPlatform->RunDialog(request);
}

void StudioApp::SaveWorkspaceAs() {
  platform::DialogRequest request;
  request.kind = platform::DialogKind::kInputBox;
  request.title = u"Save Workspace";
  request.text = u"Save the arrangement of windows and panels as a workspace file:";
  request.initialText = mDocumentPath;
  request.buttons = {u"Save", u"Cancel"};
  request.owner = mHostWindow;
  platform::DialogAnswer answer = mPlatform->RunDialog(request);
  if (answer.button != 0 || answer.text.empty()) return;
  try {
    moxcore::proplist::PropList document;
    ws::SaveWorkspace(*mWorkspace, document, u"Studio");
    moxcore::proplist::utils::SavePropList(answer.text, document);
    mDocumentPath = answer.text;
    mWorkspace->Record(u"Saved " + answer.text);
  } catch (moxcore::config::Error const& e) {
    ShowError(e.Message());
  } catch (std::exception const& e) {
    ShowError(moxcore::UTF8to16(e.what()));
  }
}

void StudioApp::OpenWorkspace() {
  platform::DialogRequest request;
  request.kind = platform::DialogKind::kFileOpen;
  request.title = u"Open Workspace";
  request.text = u"Workspace file to open:";
  request.initialText = mDocumentPath;
  request.buttons = {u"Open", u"Cancel"};
  request.choices = {u"Workspace files (*.xml)"};
  request.owner = mHostWindow;
  platform::DialogAnswer answer = mPlatform->RunDialog(request);
  if (answer.button != 0 || answer.paths.empty()) return;
  try {
    moxcore::proplist::PropList document;
    moxcore::proplist::utils::LoadPropList(answer.paths.front(), document, true);
    ws::RestoreWorkspace(*mWorkspace, document, false, true, true);
    mDocumentPath = answer.paths.front();
    mWorkspace->Record(u"Opened " + answer.paths.front());
  } catch (moxcore::config::Error const& e) {
    // A damaged or foreign file leaves the arrangement as it was and says why.
    ShowError(e.Message());
  } catch (std::exception const& e) {
    ShowError(moxcore::UTF8to16(e.what()));
  }
}

void StudioApp::Run() {
  PrintLayout(false);
  mPlatform->RunEventLoop();
  SaveWorkspaceForNextRun();
}

std::u16string StudioApp::SavedWorkspacePath() {
  return moxcore::filesupport::Dir::PrefDir().FullPath() + u"/workspace.xml";
}

bool StudioApp::RestoreSavedWorkspace() {
  std::u16string path = SavedWorkspacePath();
  std::string path8 = moxcore::UTF16to8(path);
  std::error_code ec;
  if (!std::filesystem::exists(path8, ec)) return false;
  std::u16string reason;
  try {
    moxcore::proplist::PropList document;
    moxcore::proplist::utils::LoadPropList(path, document, true);
    ws::RestoreWorkspace(*mWorkspace, document, false, true, true);
    mWorkspace->Record(u"Restored the arrangement of the last run");
    return true;
  } catch (moxcore::config::Error const& e) {
    reason = e.Message();
  } catch (std::exception const& e) {
    reason = moxcore::UTF8to16(e.what());
  }
  // Keep the damaged file for a look later, out of the way of the next save.
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string aside = path8 + ".damaged-" + stamp;
  std::filesystem::rename(path8, aside, ec);
  std::string message = "The saved workspace " + path8 + " could not be read (" + moxcore::UTF16to8(reason) + "). ";
  message += ec ? "It could not be set aside either (" + ec.message() + ")." : "It was set aside as " + aside + ".";
  message += " The default layout is used.";
  std::fprintf(stderr, "mox-studio: %s\n", message.c_str());
  // A failed restore may have left part of the saved arrangement behind.
  if (mDefaultLayout) {
    try {
      ws::RestoreWorkspace(*mWorkspace, *mDefaultLayout, false, true, true);
    } catch (moxcore::config::Error const& e) {
      std::fprintf(stderr, "mox-studio: the default layout could not be rebuilt: %s\n", moxcore::UTF16to8(e.Message()).c_str());
    }
  }
  mWorkspace->Record(u"The saved workspace was damaged; opened the default layout");
  // The note waits for the event loop, so that the main window is up behind it.
  std::u16string note = moxcore::UTF8to16(message);
  mPlatform->PostJob([this, note] { ShowError(note); }, 0.2);
  return false;
}

bool StudioApp::SaveWorkspaceForNextRun() {
  if (!mWorkspace) return false;
  try {
    moxcore::filesupport::Dir folder = moxcore::filesupport::Dir::PrefDir();
    if (!folder.Exists()) folder.Create();
    moxcore::proplist::PropList document;
    ws::SaveWorkspace(*mWorkspace, document, u"Studio");
    moxcore::proplist::utils::SavePropList(SavedWorkspacePath(), document);
    return true;
  } catch (moxcore::config::Error const& e) {
    std::fprintf(stderr, "mox-studio: the arrangement could not be saved for the next run: %s\n",
                 moxcore::UTF16to8(e.Message()).c_str());
  } catch (std::exception const& e) {
    std::fprintf(stderr, "mox-studio: the arrangement could not be saved for the next run: %s\n", e.what());
  }
  return false;
}

void StudioApp::Quit() { mPlatform->QuitEventLoop(); }

void StudioApp::Tick() {
  RefreshMenuChecks();
  PrintLayout(false);
}

void StudioApp::PrintLayout(bool force) {
  if (!mOptions.dumpLayout || !mWorkspace) return;
  std::string text = LayoutDump::Text(*mWorkspace);
  if (auto* sdl = dynamic_cast<platform::sdl::SdlPlatform*>(mPlatform.get()); sdl && mMenuBar) {
    auto rects = sdl->MenuBarItemRects(mHostWindow);
    for (size_t i = 0; i < rects.size() && i < mMenuBar->Items().size(); ++i) {
      auto const& r = rects[i];
      text += "menubar " + moxcore::UTF16to8(mMenuBar->Items()[i].text) + " " + std::to_string(r.left) + " " +
              std::to_string(r.top) + " " + std::to_string(r.width) + " " + std::to_string(r.height) + "\n";
    }
  }
  if (!force && text == mLastDump) return;
  mLastDump = text;
  ++mDumpCount;
  std::printf("=== layout %lu ===\n%s=== end %lu ===\n", mDumpCount, text.c_str(), mDumpCount);
  std::fflush(stdout);
}

}  // namespace studio
