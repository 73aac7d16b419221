// custom-panel: a host whose panel draws itself, keeps its own state, offers snap sizes and decides
// how it closes (MarkerPanel.h). On screen: click in the Markers panel to set markers, right-click to
// pin it (a pinned panel offers no close box or close command), Ctrl+M closes or reopens it with its markers
// kept.
//   custom-panel            on screen
//   custom-panel --render OUT.png
//                           on the headless platform: sets markers with injected clicks, checks the pin
//                           and the reopening, and draws the window into OUT.png
#include <cstdio>
#include <memory>
#include <string>

#include "MarkerPanel.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/platform/sdl/SdlPlatform.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/OS_Event.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/ui/WindowRenderer.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
namespace ui = moxui::ui;
using moxcore::geom::Point;

namespace {

// A plain neighbour for the marker panel, so that there is something to dock against.
class NotesCreator : public ws::TabCreator {
 public:
  NotesCreator() : ws::TabCreator("notes") {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
    return new ws::TabPanel(w, f, true, "notes", u"Notes");
  }
};

platform::Platform* gPlatform = nullptr;
ui::PlatformWindow gHostWindow = 0;
ws::Workspace* gWorkspace = nullptr;

void OnWindowEvent(ui::OS_Event* event) {
  if (event->message == ui::msg::kClose && event->window == gHostWindow) {
    event->handled = true;
    gPlatform->QuitEventLoop();
  } else if (event->message == ui::msg::kKeyDown && event->wParam == 'M' &&
             (static_cast<unsigned>(event->lParam) & ui::ModKeys::kControl) != 0) {
    event->handled = true;
    ws::WorkspaceUtils::ToggleTabState(*gWorkspace, MarkerPanel::kType, /*focusFirst=*/true);
  }
}

MarkerPanel* Markers() {
  return dynamic_cast<MarkerPanel*>(
      ws::WorkspaceUtils::FindFirstTabOfType(*gWorkspace, MarkerPanel::kType, nullptr));
}

int Fail(char const* what) {
  std::fprintf(stderr, "custom-panel: %s\n", what);
  return 1;
}

// The on-screen steps, done with injected input on the headless desktop; each one checks its effect.
int Script(platform::headless::HeadlessPlatform& desk, std::string const& out) {
  MarkerPanel* panel = Markers();
  if (panel == nullptr) return Fail("no marker panel");
  auto const area = panel->UI_LocalToGlobal(panel->UI_GetLocalRect(false));
  for (int i = 1; i <= 3; ++i) {
    desk.AdvanceTime(1.0);
    desk.Click(Point(area.left + 8 + (area.width - 16) * i / 4, area.top + area.height / 2));
  }
  if (panel->Markers().size() != 3) return Fail("three clicks did not set three markers");
  desk.AdvanceTime(1.0);
  desk.Click(Point(area.left + 20, area.top + 20), ui::MouseButton::kRight);
  if (!panel->IsPinned() || panel->Markers().size() != 3) return Fail("a right click did not pin the panel");
  ui::WindowRenderer::WritePNG(*gWorkspace->GetMainTopLevelWindow(), out);

  // Pinned, the panel offers no close box and no close command in its group's menu.
  auto* group = dynamic_cast<ws::WorkspaceFrame*>(panel->GetFrame());
  if (group == nullptr || group->AllowFrameClose()) return Fail("the pinned panel's group offers to close");
  panel->SetPinned(false);
  ws::WorkspaceUtils::CloseTab(*gWorkspace, boost::intrusive_ptr<ws::TabPanel>(panel));
  if (Markers() != nullptr) return Fail("the unpinned panel did not close");
  ws::WorkspaceUtils::ToggleTabState(*gWorkspace, MarkerPanel::kType, true);
  if (Markers() == nullptr) return Fail("the panel did not reopen");
  if (Markers()->Markers().size() != 3) return Fail("the reopened panel lost its markers");
  std::printf("custom-panel: markers set, pinned, closed and reopened with their state; wrote %s\n",
              out.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string render = argc == 3 && std::string(argv[1]) == "--render" ? argv[2] : "";
  std::shared_ptr<platform::Platform> plat;
  if (!render.empty())
    plat = std::make_shared<platform::headless::HeadlessPlatform>();
  else if (platform::sdl::SdlPlatform::IsDisplayConfigured())
    plat = std::make_shared<platform::sdl::SdlPlatform>();
  else
    return Fail("no display; use --render OUT.png"), 2;
  gPlatform = plat.get();
  ui::UI_NodeManager::Initialize(plat);
  int rc = 0;
  {
    platform::NativeWindowParams params;
    params.title = u"Custom panel";
    params.rect = {60, 60, 900, 520};
    params.style = platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu |
                   platform::style::kThickFrame;
    gHostWindow = plat->CreateNativeWindow(params);
    plat->ShowWindow(gHostWindow, platform::showcmd::kShowNormal);
    plat->Activate(gHostWindow);

    boost::intrusive_ptr<ws::Workspace> workspace(new ws::Workspace);
    gWorkspace = workspace.get();
    workspace->RegisterTabCreator(new MarkerCreator);
    workspace->RegisterTabCreator(new NotesCreator);
    workspace->AttachToClientApp(nullptr, nullptr, gHostWindow, &OnWindowEvent, false);
    ws::TopLevelWindow* main = workspace->GetMainTopLevelWindow();
    auto notes = main->CreateRootFrame("notes", /*show=*/true, /*sizeToSnap=*/false);
    main->AddTabbedFrame(notes.get(), MarkerPanel::kType, ws::LayoutManager::InsertionBottom);

    if (!render.empty())
      rc = Script(static_cast<platform::headless::HeadlessPlatform&>(*plat), render);
    else
      plat->RunEventLoop();
    workspace.reset();
    plat->DestroyNativeWindow(gHostWindow);
  }
  ui::UI_NodeManager::Terminate();
  return rc;
}
