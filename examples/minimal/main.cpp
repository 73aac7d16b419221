// minimal: the smallest host of the docking library. One main window holds three panel types; the
// arrangement is saved when the window closes and comes back at the next start.
//   minimal [--workspace FILE] [--render OUT.png]
// --render draws the first arrangement on the headless platform into a PNG instead of opening a window.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "moxcore/config/Error.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/platform/sdl/SdlPlatform.h"
#include "moxui/ui/OS_Event.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/ui/WindowRenderer.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
namespace ui = moxui::ui;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

namespace {

// A panel that fills itself with a colour and writes its title: enough to see where it went.
class ColourPanel : public ws::TabPanel {
 public:
  ColourPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f, std::string type, std::u16string title,
              std::uint32_t rgb)
      : ws::TabPanel(w, f, /*wantsKeyboardFocus=*/true, std::move(type), std::move(title)), mRGB(rgb) {}
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_Draw(moxui::drawbot::DrawContext& dc) override {
    RectF r = GetContentRect();
    dc.FillRect(RectF(0, 0, r.width, r.height), Color::FromRGB(mRGB));
    dc.DrawText(GetDisplayName(), RectF(12, 8, r.width - 24, 24), moxui::drawbot::Font{},
                Color::FromRGB(0xFFFFFF));
  }

 private:
  std::uint32_t mRGB;
};

// One creator per panel type. Closing hides these panels in their group, so they can come back there.
class ColourCreator : public ws::TabCreator {
 public:
  ColourCreator(std::string type, std::u16string title, std::uint32_t rgb)
      : ws::TabCreator(std::move(type)), mTitle(std::move(title)), mRGB(rgb) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
    return new ColourPanel(w, f, GetTabType(), mTitle, mRGB);
  }
  bool HidesWhenClosed() const override { return true; }

 private:
  std::u16string mTitle;
  std::uint32_t mRGB;
};

platform::Platform* gPlatform = nullptr;
ui::PlatformWindow gHostWindow = 0;
ws::Workspace* gWorkspace = nullptr;

// The host's event function: closing the main window ends the program; a floating window's close box
// closes its panels the ordinary way.
void OnWindowEvent(ui::OS_Event* event) {
  if (event->message != ui::msg::kClose) return;
  event->handled = true;
  if (event->window == gHostWindow) return gPlatform->QuitEventLoop();
  for (ws::TopLevelWindow* window : gWorkspace->GetTopLevelWindows())
    if (window->GetPlatformWindow() == event->window && !window->IsMain())
      return void(gWorkspace->ChildRequestRemove(boost::intrusive_ptr<ui::UI_Node>(window)));
}

}  // namespace

int main(int argc, char** argv) {
  moxcore::filesupport::Dir::SetApplicationFolderName(u"moxworkspace-minimal");
  std::string path = moxcore::UTF16to8(moxcore::filesupport::Dir::PrefDir().FullPath()) + "/workspace.xml";
  std::string render;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--workspace") path = argv[i + 1];
    if (std::string(argv[i]) == "--render") render = argv[i + 1];
  }
  std::shared_ptr<platform::Platform> plat;
  if (!render.empty()) plat = std::make_shared<platform::headless::HeadlessPlatform>();
  if (render.empty() && platform::sdl::SdlPlatform::IsDisplayConfigured())
    plat = std::make_shared<platform::sdl::SdlPlatform>();
  if (!plat) return std::fprintf(stderr, "minimal: no display; use --render OUT.png\n"), 2;
  gPlatform = plat.get();
  ui::UI_NodeManager::Initialize(plat);
  int rc = 0;
  try {
    platform::NativeWindowParams params;
    params.title = u"Minimal host";
    params.rect = {60, 60, 960, 600};
    params.style = platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu |
                   platform::style::kThickFrame;
    gHostWindow = plat->CreateNativeWindow(params);
    plat->ShowWindow(gHostWindow, platform::showcmd::kShowNormal);

    boost::intrusive_ptr<ws::Workspace> workspace(new ws::Workspace);
    gWorkspace = workspace.get();
    workspace->RegisterTabCreator(new ColourCreator("browser", u"Browser", 0x2E5E8C));
    workspace->RegisterTabCreator(new ColourCreator("viewer", u"Viewer", 0x3C7A4A));
    workspace->RegisterTabCreator(new ColourCreator("timeline", u"Timeline", 0x8C5A2E));
    workspace->AttachToClientApp(nullptr, nullptr, gHostWindow, &OnWindowEvent, false);

    // The last arrangement when there is a readable one, else the first layout.
    moxcore::proplist::PropList document;
    try {
      if (moxcore::proplist::utils::LoadPropList(path, document, /*mustExist=*/false))
        ws::RestoreWorkspace(*workspace, document, /*restoreMainWindowBounds=*/true, true, false);
    } catch (moxcore::config::Error const& e) {
      std::fprintf(stderr, "minimal: %s is not used: %s\n", path.c_str(), e.what());
    }
    ws::TopLevelWindow* main = workspace->GetMainTopLevelWindow();
    if (main->GetFrameCount() == 0) {  // the first layout
      auto browser = main->CreateRootFrame("browser", /*show=*/true, /*sizeToSnap=*/false);
      main->AddTabbedFrame(browser.get(), "viewer", ws::LayoutManager::InsertionRight);
      main->AddTabbedFrame(nullptr, "timeline", ws::LayoutManager::InsertionBottom);
    }

    if (!render.empty()) ui::WindowRenderer::WritePNG(*main, render);
    if (render.empty()) plat->RunEventLoop();

    // Save on quit, atomically: a failure leaves the previous file as it was.
    document.Clear();
    ws::SaveWorkspace(*workspace, document, u"Minimal");
    if (auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
      std::filesystem::create_directories(folder);
    moxcore::proplist::utils::SavePropList(path, document);
    workspace.reset();
    plat->DestroyNativeWindow(gHostWindow);
  } catch (std::exception const& e) {
    std::fprintf(stderr, "minimal: %s\n", e.what());
    rc = 1;
  }
  ui::UI_NodeManager::Terminate();
  return rc;
}
