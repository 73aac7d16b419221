/*
 * Runs the studio application. The constructor creates the host window and its menu bar, the
 * workspace with every catalog panel type registered, the shared panels and the named-workspace
 * manager, then starts a tick timer. Commands come from the menu bar through DoCommand, or from
 * key events through the static OnWindowEvent, which reaches the instance through the file-level
 * gApp. Each tick refreshes the menu and, when dumping is on, prints the layout text if it
 * changed. Quitting saves the current named workspace and records its name in
 * CurrentWorkspace.xml, which RestoreSavedWorkspace reads on the next run.
 */
#include "StudioApp.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "BuiltInLayouts.h"
#include "LayoutDump.h"
#include "PanelCatalog.h"
#include "TouchArrangement.h"
#include "moxcore/config/Error.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/dialogs/Dialogs.h"
#include "moxui/dialogs/OS_FileOpenDialog.h"
#include "moxui/platform/sdl/SdlPlatform.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/dragdrop/KeyboardDocker.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/manager/WorkspaceDirs.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/sharedui/ToolWorkspacesPopup.h"
#include "moxworkspace/sharedui/WorkspaceDialogs.h"
#include "panels/EffectControlsPanel.h"
#include "panels/EffectsPanel.h"
#include "panels/HistoryPanel.h"
#include "panels/InfoPanel.h"
#include "panels/MetersPanel.h"
#include "panels/MonitorPanel.h"
#include "panels/ProjectPanel.h"
#include "panels/TimelinePanel.h"
#include "panels/WorkspaceBarPanel.h"
#include "panels/ToolsPanel.h"

namespace studio {

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
namespace ui = moxui::ui;
using moxcore::geom::Rect;
using ws::LayoutManager;

namespace {
// OnWindowEvent is passed as a plain function pointer with no context, so it finds the application
// here; the constructor sets it and the destructor clears it.
StudioApp* gApp = nullptr;
}

StudioApp::StudioApp(std::shared_ptr<platform::Platform> plat, Options options)
    : mPlatform(std::move(plat)), mOptions(options) {
  // Events that arrive before the workspace exists are dropped by OnWindowEvent's mWorkspace
  // check.
  gApp = this;
  // The tools palette shows the same named workspaces as the bar; without a manager it keeps its plain popup.
  moxworkspace::sharedui::SetToolsWorkspacesPopupFactory(
      [this](moxworkspace::workspace::Workspace* workspace)
          -> boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView> {
        // Returns null until StartWorkspaces has made a manager, for good if that failed, and for
        // a null workspace.
        if (!mManager || workspace == nullptr) return nullptr;
        return new StudioWorkspacesPopup(*mManager, *workspace);
      });
  Rect rect = mOptions.mainRect;
  // Without a given rectangle, the window sits 20 px inside the first monitor's work area and is
  // capped at 1600 by 1000; a 1920 by 1080 area at 0,0 gives 20,20,1600,1000, and a 1280 by 720
  // area gives 20,20,1240,680.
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
  // Has to run before StartWorkspaces, which attaches the menu helper only when mWorkspacesMenu
  // exists.
  BuildMenuBar();
  mPlatform->ShowWindow(mHostWindow, platform::showcmd::kShowNormal);

  mWorkspace.reset(new StudioWorkspace(&StudioApp::OnWindowEvent));
  PanelCatalog::RegisterAll(*mWorkspace);
  mWorkspace->RegisterTabCreator(new WorkspaceBarCreator());
  if (mOptions.touch) TouchArrangement::Prepare(*mWorkspace);
  mWorkspace->AttachToClientApp(nullptr, nullptr, mHostWindow, &StudioApp::OnWindowEvent, false);
  mShared = std::make_unique<StudioSharedPanels>(*mWorkspace);
  // The shared panels hear when a restore begins and ends; the null check covers the time after
  // the destructor has reset mShared.
  mWorkspace->SetRestoreObserver([this](bool begin) {
    if (mShared) mShared->NoteRestore(begin);
  });
  // If this fails, mManager stays null and the application runs without named workspaces.
  StartWorkspaces();

  auto* nm = ui::UI_NodeManager::Get();
  mTickTimer = nm->GetUniqueTimerID();
  mPlatform->SetTimer(mTickTimer, 0.1, [this] { Tick(); });
  // A positive quitAfter schedules a quit that saves without asking; any other value leaves
  // quitting to the user.
  if (mOptions.quitAfter > 0) mPlatform->PostJob([this] { QuitWithoutAsking(); }, mOptions.quitAfter);
}

StudioApp::~StudioApp() {
  // The factory captures this, so it is removed first.
  moxworkspace::sharedui::SetToolsWorkspacesPopupFactory(nullptr);
  mPlatform->KillTimer(mTickTimer);
  // Detaching the menu bar also drops the command callback that captures this.
  if (auto* sdl = dynamic_cast<platform::sdl::SdlPlatform*>(mPlatform.get())) sdl->SetMenuBar(mHostWindow, nullptr, {});
  // The observer captures this and uses mShared, so it is cleared before mShared is reset.
  mWorkspace->SetRestoreObserver({});
  mShared.reset();
  // The menu and the popup leave the manager before it goes; the manager goes before the workspace.
  if (mManager && mMenuHelper) mManager->RemoveMenuHelper(mMenuHelper.get());
  mMenuHelper.reset();
  if (mWorkspace) mWorkspace->SetWorkspacesPopup(nullptr);
  if (mWorkspacesPopup) {
    // The popup is taken out of its parent node as well as out of the workspace before it is
    // released.
    if (ui::UI_Container* parent = mWorkspacesPopup->UI_GetParentNode()) parent->ChildRemove(mWorkspacesPopup.get());
    mWorkspacesPopup.reset();
  }
  if (mWorkspace) mWorkspace->SetWorkspaceManager(nullptr);
  mManager.reset();
  mWorkspace.reset();
  if (mPlatform->IsWindow(mHostWindow)) mPlatform->DestroyNativeWindow(mHostWindow);
  gApp = nullptr;
}

void StudioApp::BuildDefaultLayout() {
  // MakeBuilder returns null without a main window; the entry is recorded either way.
  if (auto builder = BuiltInLayouts::MakeBuilder(*mWorkspace, u"Default")) builder->BuildWorkspace();
  mWorkspace->Record(u"Opened the default layout");
}

void StudioApp::StartWorkspaces() {
  try {
    moxcore::filesupport::Dir folder = moxcore::filesupport::Dir::PrefDir();
    // Creates the preferences folder if it is missing; an exception from any step here lands in
    // the catch below.
    if (!folder.Exists()) folder.Create();
    std::u16string user, archive, settings;
    moxworkspace::workspaceutils::GetWorkspaceDirs(u"", user, archive, settings);
    mManager = std::make_unique<StudioWorkspaceManager>(
        *mWorkspace, user, archive, settings, &mBuiltIns, &mSystemWorkspaces, [this](std::u16string const& note) {
          // The note waits for the event loop, so that the main window is up behind it.
          mPlatform->PostJob([this, note] { ShowError(note); }, 0.2);
        });
    mManager->Initialize();
  } catch (std::exception const& e) {
    std::fprintf(stderr, "mox-studio: named workspaces are not available: %s\n", e.what());
    // With no manager, the New, Delete and Reset items stay disabled and quitting reports that the
    // folder cannot be used.
    mManager.reset();
    return;
  }
  mWorkspace->SetWorkspaceManager(mManager.get());
  mWorkspacesPopup.reset(new StudioWorkspacesPopup(*mManager, *mWorkspace));
  mWorkspace->SetWorkspacesPopup(mWorkspacesPopup);
  // mWorkspacesMenu exists only on the SDL platform, so other platforms get no menu helper.
  if (mWorkspacesMenu) {
    mMenuHelper = ws::PlatformMenuHelperBase::NewPlatformMenuHelper(
        mWorkspacesMenu, *mManager, {kFirstWorkspaceCommand, kWorkspaceCommandCount}, false);
    // The person's window stays where it is when another workspace comes.
    mMenuHelper->SetSizeMainFrame(false);
    mMenuHelper->Init();
    mManager->AddMenuHelper(mMenuHelper.get());
  }
}

void StudioApp::BuildMenuBar() {
  auto* sdl = dynamic_cast<platform::sdl::SdlPlatform*>(mPlatform.get());
  // Returning early leaves mWindowMenu, mWorkspacesMenu and mMenuBar null; the code that uses them
  // checks for that.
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
    // Only the first nine entries get a Ctrl+digit label, matching HandleKey; for example, i = 0
    // gives "Project\tCtrl+1". The catalog's later entries, from Tools on, have no shortcut.
    if (i < 9) text += u"\tCtrl+" + moxcore::UTF8to16(std::to_string(i + 1));
    // The command id is the table index plus kFirstPanelToggle, and DoCommand subtracts it back.
    mWindowMenu->AppendItem(text, kFirstPanelToggle + i);
  }
  mWindowMenu->AppendSeparator();
  mWindowMenu->AppendItem(u"Next Panel\tCtrl+Tab", kNextPanel);
  mWindowMenu->AppendItem(u"Previous Panel\tCtrl+Shift+Tab", kPreviousPanel);
  mWindowMenu->AppendItem(u"Maximize Group\tCtrl+M", kMaximizeGroup);
  mWindowMenu->AppendItem(u"Close Panel\tCtrl+W", kClosePanel);
  mWindowMenu->AppendItem(u"Move Panel\u2026\tCtrl+D", kMovePanel);
  // Window > Workspaces: the named workspaces (listed by the menu helper above these items) and the
  // workspace commands.
  mWorkspacesMenu = std::make_shared<moxui::utility::OS_Menu>();
  mWorkspacesMenu->AppendItem(u"New Workspace\u2026", kNewWorkspace);
  mWorkspacesMenu->AppendItem(u"Delete Workspace\u2026", kDeleteWorkspace);
  mWorkspacesMenu->AppendItem(u"Reset Workspace\u2026", kResetWorkspace);
  mWindowMenu->AppendSeparator();
  mWindowMenu->AppendSubMenu(u"Workspaces", mWorkspacesMenu);
  mMenuBar = std::make_shared<moxui::utility::OS_Menu>();
  mMenuBar->AppendSubMenu(u"File", file);
  mMenuBar->AppendSubMenu(u"Window", mWindowMenu);
  sdl->SetMenuBar(mHostWindow, mMenuBar, [this](unsigned long id) { DoCommand(id); });
}

void StudioApp::RefreshMenuChecks() {
  if (!mWindowMenu || !mWorkspace) return;
  auto const& types = PanelCatalog::All();
  for (size_t i = 0; i < types.size(); ++i) {
    bool front = false;
    // The check mark follows whether a panel of that type is shown anywhere in the workspace.
    bool shown = ws::WorkspaceUtils::TabIsShown(*mWorkspace, types[i].type, front);
    mWindowMenu->SetMenuCheck(kFirstPanelToggle + i, shown);
  }
  ws::TabPanel* focused = mWorkspace->GetFocusedTabPanel();
  // Close is enabled only when a panel has focus and allows closing; Move only needs a focused
  // panel.
  mWindowMenu->SetMenuEnable(kClosePanel, focused != nullptr && focused->AllowClose());
  mWindowMenu->SetMenuEnable(kMovePanel, focused != nullptr);
  RefreshWorkspaceMenu();
}

void StudioApp::RefreshWorkspaceMenu() {
  if (!mWorkspacesMenu) return;
  bool const current = mManager && mManager->HasCurrentWorkspace();
  mWorkspacesMenu->SetMenuEnable(kNewWorkspace, mManager != nullptr);
  mWorkspacesMenu->SetMenuEnable(kDeleteWorkspace, mManager != nullptr);
  mWorkspacesMenu->SetMenuEnable(kResetWorkspace, current);
  // With a current workspace, the item reads Reset “name”… using the short form of the name;
  // without one, it keeps the plain text and is disabled.
  std::u16string const reset =
      current ? u"Reset \u201C" + moxworkspace::workspaceutils::ShortWorkspaceName(mManager->GetCurrentWorkspace()) +
                    u"\u201D\u2026"
              : std::u16string(u"Reset Workspace\u2026");
  mWorkspacesMenu->SetMenuText(kResetWorkspace, reset);
}

void StudioApp::DoCommand(unsigned long command) {
  auto const& types = PanelCatalog::All();
  // The range check uses the catalog's size, so the subtraction below always indexes inside the
  // table.
  if (command >= kFirstPanelToggle && command < kFirstPanelToggle + types.size()) {
    PanelType const& t = types[command - kFirstPanelToggle];
    // The Window menu shows and hides: a shown panel closes even when it is not the focused one.
    ws::WorkspaceUtils::ToggleTabState(*mWorkspace, t.type, false);
    mWorkspace->Record(u"Window \u203A " + t.menuName);
    return;
  }
  if (mMenuHelper && mMenuHelper->IsWorkspaceCommand(command)) {
    std::u16string name;
    // The name is read before HandleCommand, so the history records the chosen entry even if
    // handling changes the list.
    mMenuHelper->WorkspaceNameForCmd(command, name);
    try {
      // History is recorded only when the helper handled the command; a configuration error is
      // shown in a message box instead.
      if (mMenuHelper->HandleCommand(command)) mWorkspace->Record(u"Workspace \u203A " + name);
    } catch (moxcore::config::Error const& e) {
      ShowError(e.Message());
    }
    return;
  }
  switch (command) {
    case kQuit: Quit(); break;
    case kSaveWorkspace: SaveWorkspaceAs(); break;
    case kOpenWorkspace: OpenWorkspace(); break;
    case kNewWorkspace: mWorkspace->DoWorkspaceCmdNew(); break;
    case kDeleteWorkspace: mWorkspace->DoWorkspaceCmdDelete(); break;
    case kResetWorkspace: mWorkspace->DoWorkspaceCmdReset(); break;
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
    case kMovePanel:
      // Arrow keys choose where the focused panel goes, Return docks it there, Escape leaves it.
      ws::KeyboardDocker::Start(*mWorkspace);
      break;
    default: break;
  }
}

bool StudioApp::HandleKey(long key, unsigned mods) {
  bool ctrl = (mods & ui::ModKeys::kControl) != 0;
  bool shift = (mods & ui::ModKeys::kShift) != 0;
  // F12 works with any modifiers and forces a dump even when nothing changed; it still prints only
  // when dumping is on.
  if (key == ui::Keys::kF1 + 11) {  // F12
    PrintLayout(true);
    return true;
  }
  // Without Ctrl, the key is offered to the tools palette's shortcuts, and its answer decides
  // whether the key counts as handled.
  if (!ctrl) return ToolsPanel::HandleShortcut(*mWorkspace, key, mods);
  if (key == ui::Keys::kTab) {
    DoCommand(shift ? kPreviousPanel : kNextPanel);
    return true;
  }
  // Ctrl+digit always counts as handled, even when the digit is past the end of the catalog and
  // nothing happens.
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
    case 'D': DoCommand(kMovePanel); return true;
    default: return false;
  }
}

void StudioApp::OnWindowEvent(ui::OS_Event* event) {
  StudioApp* app = gApp;
  if (!app || !event || !app->mWorkspace) return;
  if (event->message == ui::msg::kKeyDown) {
    // wParam carries the key code and lParam the modifier mask.
    if (app->HandleKey(static_cast<long>(event->wParam), static_cast<unsigned>(event->lParam))) event->handled = true;
    return;
  }
  if (event->message != ui::msg::kClose) return;
  // Every close request is marked handled, so the platform closes nothing itself; closing the host
  // window goes through Quit, which can be cancelled.
  event->handled = true;
  if (event->window == app->mHostWindow) {
    app->Quit();
    return;
  }
  // A floating window's close box closes its panels the ordinary way.
  for (ws::TopLevelWindow* window : app->mWorkspace->GetTopLevelWindows())
    if (window->GetPlatformWindow() == event->window && !window->IsMain()) {
      // Only floating windows are handled here; a close request for any other window is swallowed.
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
  // Button 0 is Save; Cancel or an empty path does nothing.
  if (answer.button != 0 || answer.text.empty()) return;
  answer.text = moxui::dialogs::ExpandHome(answer.text);
  try {
    moxcore::proplist::PropList document;
    ws::SaveWorkspace(*mWorkspace, document, u"Studio");
    moxcore::proplist::utils::SavePropList(answer.text, document);
    // The path is kept only after a successful save, so a failed save leaves the previous path as
    // the next suggestion.
    mDocumentPath = answer.text;
    mWorkspace->Record(u"Saved " + answer.text);
  } catch (moxcore::config::Error const& e) {
    ShowError(e.Message());
  } catch (std::exception const& e) {
    ShowError(moxcore::UTF8to16(e.what()));
  }
}

void StudioApp::OpenWorkspace() {
  // The browsing open dialog: it starts at the last document, which is selected.
  moxui::dialogs::OS_FileOpenDialog dialog(u"Open Workspace", moxui::ui::OS_Window::FromPlatformWindow(mHostWindow));
  dialog.AddFilter(u"Workspace files (*.xml)", u"*.xml");
  if (!mDocumentPath.empty()) dialog.SetInitialPath(moxcore::PathFromUTF16(mDocumentPath));
  if (!dialog.RunModal()) return;
  platform::DialogAnswer answer;
  answer.paths = dialog.GetFilePaths();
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

bool StudioApp::Run() {
  PrintLayout(false);
  mPlatform->RunEventLoop();
  // Quit saved already (or was told the save failed); an event loop ended another way saves here.
  if (!mQuitSaveDone) mQuitSaveFailed = !SaveWorkspaceForNextRun();
  return !mQuitSaveFailed;
}

std::u16string StudioApp::CurrentWorkspaceFile() {
  return moxcore::filesupport::Dir::PrefDir().FullPath() + u"/CurrentWorkspace.xml";
}

bool StudioApp::RestoreSavedWorkspace() {
  if (!mManager) return false;
  std::u16string last;
  {
    std::error_code ec;
    // The error_code overload keeps a failing existence check from throwing; it is then treated
    // like a missing file.
    if (std::filesystem::exists(moxcore::PathFromUTF16(CurrentWorkspaceFile()), ec)) {
      try {
        moxcore::proplist::PropList remembered;
        moxcore::proplist::utils::LoadPropList(CurrentWorkspaceFile(), remembered, true);
        remembered.GetValue("CurrentWorkspace", last);
      } catch (std::exception const& e) {
        std::fprintf(stderr, "mox-studio: %s could not be read (%s); starting with Default\n",
                     moxcore::UTF16to8(CurrentWorkspaceFile()).c_str(), e.what());
      }
    }
  }
  std::vector<std::u16string> candidates;
  // Candidates are the remembered workspace if it still exists, then Default, then every workspace
  // in menu order; for example, a remembered "Color" is tried first and Default second.
  if (!last.empty() && mManager->HasNamedWorkspace(last)) {
    candidates.push_back(last);
  } else if (!last.empty()) {
    // Its file is gone or could not be read; a damaged file stays where it is for a look later.
    std::u16string const note = u"The workspace \u201C" + last +
                                u"\u201D of the last run could not be read or found in " +
                                moxcore::filesupport::Dir::PrefDir().FullPath() + u". Default is used.";
    std::fprintf(stderr, "mox-studio: %s\n", moxcore::UTF16to8(note).c_str());
    mPlatform->PostJob([this, note] { ShowError(note); }, 0.2);
  }
  candidates.push_back(u"Default");
  // Should Default fail, any other workspace, in the order the menu lists them.
  std::vector<std::u16string> others;
  mManager->GetUISortedWorkspaceNames(others);
  candidates.insert(candidates.end(), others.begin(), others.end());
  for (std::u16string const& name : candidates) {
    try {
      // A false result or an exception moves on to the next candidate; a name that appears twice
      // is tried again only if its earlier attempt failed.
      if (!mManager->SetCurrentWorkspace(name)) continue;
      mWorkspace->Record(u"Opened the workspace " + name);
      // True only when the remembered workspace itself opened; a fallback gives false.
      return name == last;
    } catch (std::exception const& e) {
      std::fprintf(stderr, "mox-studio: the workspace %s could not be opened: %s\n", moxcore::UTF16to8(name).c_str(),
                   e.what());
    }
  }
  return false;
}

bool StudioApp::SaveWorkspaceForNextRun() {
  if (!mWorkspace || !mManager) {
    mLastSaveError = u"the configuration folder " + moxcore::filesupport::Dir::PrefDir().FullPath() +
                     u" cannot be used";
    return false;
  }
  bool saved = true;
  try {
    // Saves only when a named workspace is current; the settings below sit in their own try, so
    // one failure does not skip the other.
    if (mManager->HasCurrentWorkspace()) mManager->SaveWorkspace(mManager->GetCurrentWorkspace());
  } catch (std::exception const& e) {
    std::fprintf(stderr, "mox-studio: the arrangement could not be saved for the next run: %s\n", e.what());
    mLastSaveError = moxcore::UTF8to16(e.what());
    saved = false;
  }
  try {
    mManager->FlushManagerSettings();
    moxcore::proplist::PropList remembered;
    remembered.SetValue("CurrentWorkspace", mManager->GetCurrentWorkspace());
    moxcore::proplist::utils::SavePropList(CurrentWorkspaceFile(), remembered);
  } catch (std::exception const& e) {
    std::fprintf(stderr, "mox-studio: the workspace settings could not be saved: %s\n", e.what());
    mLastSaveError = moxcore::UTF8to16(e.what());
    saved = false;
  }
  return saved;
}

void StudioApp::Quit() {
  // A successful save ends the event loop at once; Run then skips its own save.
  if (SaveWorkspaceForNextRun()) {
    mQuitSaveDone = true;
    mPlatform->QuitEventLoop();
    return;
  }
  // Quitting now would lose the arrangement: the person decides.
  platform::DialogRequest request;
  request.kind = platform::DialogKind::kConfirmation;
  request.title = u"Mox Studio";
  request.text = u"The arrangement of windows and panels could not be saved for the next run (" +
                 mLastSaveError + u"). Quit anyway and lose it?";
  request.buttons = {u"Cancel", u"Quit Anyway"};
  request.owner = mHostWindow;
  // Button 1 is "Quit Anyway"; Cancel, or any other answer, keeps the application running.
  if (mPlatform->RunDialog(request).button != 1) return;
  mQuitSaveDone = true;
  // Run returns false after this quit, because the arrangement was not saved.
  mQuitSaveFailed = true;
  mPlatform->QuitEventLoop();
}

void StudioApp::QuitWithoutAsking() {
  // No dialog here; the save result is kept so that Run reports it.
  mQuitSaveFailed = !SaveWorkspaceForNextRun();
  mQuitSaveDone = true;
  mPlatform->QuitEventLoop();
}

void StudioApp::Tick() {
  // Runs on the timer every 0.1 s.
  RefreshMenuChecks();
  PrintLayout(false);
}

void StudioApp::PrintLayout(bool force) {
  if (!mOptions.dumpLayout || !mWorkspace) return;
  std::string text = LayoutDump::Text(*mWorkspace);
  text += TouchArrangement::Dump(*mWorkspace);
  if (auto* sdl = dynamic_cast<platform::sdl::SdlPlatform*>(mPlatform.get()); sdl && mMenuBar) {
    auto rects = sdl->MenuBarItemRects(mHostWindow);
    // Menu titles and their rectangles are paired up to the shorter of the two lists.
    for (size_t i = 0; i < rects.size() && i < mMenuBar->Items().size(); ++i) {
      auto const& r = rects[i];
      text += "menubar " + moxcore::UTF16to8(mMenuBar->Items()[i].text) + " " + std::to_string(r.left) + " " +
              std::to_string(r.top) + " " + std::to_string(r.width) + " " + std::to_string(r.height) + "\n";
    }
  }
  // The workspace lines are added before the comparison, so a change in menu checks or in the
  // popup also triggers a print.
  PrintWorkspaces(text);
  // Unchanged text is not printed unless forced, which keeps the timer from repeating the same
  // dump.
  if (!force && text == mLastDump) return;
  mLastDump = text;
  ++mDumpCount;
  // Numbered start and end markers let a reading script pair each dump; the flush makes each dump
  // visible as soon as it is printed.
  std::printf("=== layout %lu ===\n%s=== end %lu ===\n", mDumpCount, text.c_str(), mDumpCount);
  std::fflush(stdout);
}

// Lines for scripts: the current workspace, the workspaces as Window > Workspaces lists them (with the
// check mark), and where the popup is and what it shows.
void StudioApp::PrintWorkspaces(std::string& text) const {
  if (!mManager) return;
  // Quotes the same way as LayoutDump: double quotes inside become single quotes.
  auto quoted = [](std::u16string const& s) {
    std::string out = "\"";
    for (char c : moxcore::UTF16to8(s)) out += c == '"' ? '\'' : c;
    return out + "\"";
  };
  text += "workspace current " + quoted(mManager->GetCurrentWorkspace()) + "\n";
  if (mWorkspacesMenu) {
    auto const& items = mWorkspacesMenu->Items();
    for (size_t i = 0; i < items.size(); ++i) {
      auto const& item = items[i];
      // A separator prints as "-" in place of its text.
      text += "wsmenu " + std::to_string(i) + " " + (item.separator ? std::string("-") : quoted(item.text)) +
              " checked " + (item.checked ? "1" : "0") + " enabled " + (item.enabled ? "1" : "0") + "\n";
    }
  }
  // The popup line is printed only while the popup sits in a window and is visible.
  if (mWorkspacesPopup && mWorkspacesPopup->UI_GetTopLevelWindow() && mWorkspacesPopup->UI_IsVisible()) {
    Rect const r = mWorkspacesPopup->UI_LocalToGlobal(mWorkspacesPopup->UI_GetLocalRect(false));
    text += "wspopup rect " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) +
            " " + std::to_string(r.height) + " value " + quoted(mWorkspacesPopup->GetValueString()) + " items " +
            std::to_string(mWorkspacesPopup->GetItemCount()) + "\n";
  }
}

}  // namespace studio
