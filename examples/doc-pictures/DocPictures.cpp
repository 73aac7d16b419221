// doc-pictures: the pictures of docs/, drawn by the headless renderer from the example hosts' panels.
// Every scene is done with injected input or the host calls a page describes, and checks its effect
// before it draws, so a picture never shows something that did not happen.
//   doc-pictures OUTDIR
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "../custom-panel/MarkerPanel.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/WindowRenderer.h"
#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/testing/HeadlessDesktop.h"
#include "moxworkspace/testing/Input.h"
#include "moxworkspace/testing/LayoutDump.h"
#include "moxworkspace/testing/Rendering.h"

namespace ws = moxworkspace::workspace;
namespace kit = moxworkspace::testkit;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxui::drawbot::Color;
using IT = ws::LayoutManager::InsertionType;

namespace {

// The output directory from the command line, set in main before any scene runs. Every file a
// scene writes goes under it.
std::string gOut;

// The minimal example's panels: a colour and a title.
class ColourPanel : public ws::TabPanel {
 public:
  ColourPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f, std::string type, std::u16string title,
              std::uint32_t rgb)
      : ws::TabPanel(w, f, true, std::move(type), std::move(title)), mRGB(rgb) {}
  bool UI_SupportsDrawbot() const override { return true; }
  // Fills the content area in local coordinates from 0,0 and writes the display name in a 24-pixel
  // band near the top left.
  void UI_Draw(moxui::drawbot::DrawContext& dc) override {
    RectF r = GetContentRect();
    dc.FillRect(RectF(0, 0, r.width, r.height), Color::FromRGB(mRGB));
    dc.DrawText(GetDisplayName(), RectF(12, 8, r.width - 24, 24), moxui::drawbot::Font{},
                Color::FromRGB(0xFFFFFF));
  }

 private:
  std::uint32_t mRGB;
};

class ColourCreator : public ws::TabCreator {
 public:
  ColourCreator(std::string type, std::u16string title, std::uint32_t rgb, bool hides)
      : ws::TabCreator(std::move(type)), mTitle(std::move(title)), mRGB(rgb), mHides(hides) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
    // Passes its own type, so every panel it makes reports the type it was registered under.
    return new ColourPanel(w, f, GetTabType(), mTitle, mRGB);
  }
  // Only the viewer's creator answers true; the Closing scene depends on that.
  bool HidesWhenClosed() const override { return mHides; }

 private:
  std::u16string mTitle;
  std::uint32_t mRGB;
  bool mHides;
};

// A bar: a panel that can stand along a window edge, as thick as its snap size.
class BarPanel : public ColourPanel, public ws::WorkspaceBorderElement {
 public:
  // Made with no frame, because Bars places it as a static element along a window edge rather than
  // in a group.
  BarPanel(ws::Workspace* w, std::string type, std::u16string title, std::uint32_t rgb)
      : ColourPanel(w, nullptr, std::move(type), std::move(title), rgb) {}
  bool IsRippable() const override { return true; }

 private:
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override {
    // Gives only a height, which is the bar's thickness.
    sizes.emplace_back(0, 34);
  }
};

// One scene: a fresh desktop, the example panel types, and a small host window.
struct Scene {
  // Declared first, so it is destroyed last, after the workspace and the input helper.
  kit::HeadlessDesktop desk;
  boost::intrusive_ptr<ws::Workspace> workspace{new ws::Workspace};
  // Made in the constructor after AttachWorkspace, because it needs the desktop's platform and the
  // attached workspace.
  std::unique_ptr<kit::Input> input;

  Scene() {
    workspace->RegisterTabCreator(new ColourCreator("browser", u"Browser", 0x2E5E8C, false));
    workspace->RegisterTabCreator(new ColourCreator("viewer", u"Viewer", 0x3C7A4A, /*hides=*/true));
    workspace->RegisterTabCreator(new ColourCreator("timeline", u"Timeline", 0x8C5A2E, false));
    workspace->RegisterTabCreator(new MarkerCreator);
    desk.AttachWorkspace(*workspace, Rect(100, 80, 760, 460));
    input = std::make_unique<kit::Input>(desk.platform(), *workspace);
    // The minimal example's first layout, with the custom panel as a second tab of the browser's group.
    ws::TopLevelWindow* main = Main();
    auto browser = main->CreateRootFrame("browser", true, false);
    browser->AddTab(MarkerPanel::kType, false);
    // Adding the markers tab may bring it forward, so the browser is put back in front; the
    // outline checked in Panels expects browser*.
    browser->BringTabToFront(0ul);
    main->AddTabbedFrame(browser.get(), "viewer", IT::InsertionRight);
    // A null target splits against the whole layout, so the timeline runs under both groups, as
    // the outline in Panels shows.
    main->AddTabbedFrame(nullptr, "timeline", IT::InsertionBottom);
  }
  // Releases the workspace while the input helper still exists; by declaration order alone, the
  // helper would be destroyed first.
  ~Scene() { workspace.reset(); }
  ws::TopLevelWindow* Main() { return workspace->GetMainTopLevelWindow(); }
  void Check(std::string const& outcome) {
    // A non-empty string from an input helper is a failure. Otherwise the workspace's consistency
    // check must also come back empty. Either failure throws to main, which stops the run.
    if (!outcome.empty()) throw std::runtime_error(outcome);
    if (std::string faults = kit::CheckWorkspace(*workspace); !faults.empty())
      throw std::runtime_error(faults);
  }
  void Expect(bool ok, std::string const& what) {
    // Attaches the layout dump, so a failed expectation shows what the tree actually looked like.
    if (!ok) throw std::runtime_error(what + "\n" + kit::DumpLayout(*workspace));
  }
  void Picture(std::string const& name) {
    // May write more than one file, and every path it returns is printed.
    for (auto const& path : kit::RenderWorkspacePNGs(*workspace, gOut + "/" + name))
      std::printf("wrote %s\n", path.c_str());
  }
};

void Panels() {
  Scene s;
  s.Expect(kit::Outline(*s.workspace) == "main H(H(V(G[browser*,markers] G[viewer*]) G[timeline*]) ~-)\n",
           "first layout");
  s.Picture("panels");
}

void Closing() {
  Scene s;
  auto* group = kit::FindGroup(*s.workspace, "browser");
  // A second viewer in the browser's group gives the close below a hidden tab to show in that
  // group.
  group->AddTab("viewer", false);
  // Brings the markers tab to the front before markers are set on it.
  s.Check(s.input->ClickTab(MarkerPanel::kType));
  auto* markers = dynamic_cast<MarkerPanel*>(kit::FindPanel(*s.workspace, MarkerPanel::kType));
  for (float at : {0.2f, 0.5f, 0.7f}) markers->AddMarker(at);
  s.Picture("closing-1");
  // The viewer hides in its group; the markers panel is discarded with its state kept.
  ws::WorkspaceUtils::CloseTab(*s.workspace, markers);
  ws::WorkspaceUtils::CloseTab(*s.workspace, kit::FindPanel(*s.workspace, "viewer"));
  s.Expect(kit::FindPanel(*s.workspace, MarkerPanel::kType) == nullptr, "the markers panel closed");
  s.Expect(group->GetHiddenTabs().size() == 1, "the viewer is hidden in the browser's group");
  s.Picture("closing-2");
  // Reopens the panel by type; the check that follows needs the same three markers back.
  ws::WorkspaceUtils::ToggleTabState(*s.workspace, MarkerPanel::kType, true);
  auto* back = dynamic_cast<MarkerPanel*>(kit::FindPanel(*s.workspace, MarkerPanel::kType));
  s.Expect(back != nullptr && back->Markers().size() == 3, "the markers come back with their state");
  s.Picture("closing-3");
}

void Floating() {
  Scene s;
  // The drop point lies outside the host window, which spans x 100 to 860.
  s.Check(s.input->TearOff("viewer", Point(1200, 300)));
  s.Picture("floating");
}

// The window with the drop-zone overlay of a drag in progress drawn over it.
void PictureWithOverlay(Scene& s, std::string const& name) {
  ws::TopLevelWindow* main = s.Main();
  // The overlay exists only while a drag is under way, which is why DragAndDrop moves with the
  // button still held.
  ws::DropZoneOverlayWindow* overlay = main->GetDropZoneOverlay();
  s.Expect(overlay != nullptr, "an overlay shows during the drag");
  auto picture = moxui::ui::WindowRenderer::RenderToSurface(*main);
  auto zones = moxui::ui::WindowRenderer::RenderToSurface(*overlay);
  // The overlay is drawn at its offset from the main window's client area; an overlay at left 300
  // over a window at left 100 lands at x 200.
  Rect const at = overlay->UI_GetGlobalClientRect(), under = main->UI_GetGlobalClientRect();
  cairo_t* cr = cairo_create(picture->Cairo());
  cairo_set_source_surface(cr, zones->Cairo(), static_cast<double>(at.left - under.left),
                           static_cast<double>(at.top - under.top));
  // Drawn as the screen shows it: the overlay window is translucent.
  float opacity = s.desk->GetOpacity(overlay->GetPlatformWindow());
  // Falls back to 0.6 when the reported opacity is not strictly between 0 and 1.
  cairo_paint_with_alpha(cr, opacity > 0.0f && opacity < 1.0f ? opacity : 0.6);
  cairo_destroy(cr);
  picture->WritePNG(gOut + "/" + name + ".png");
  std::printf("wrote %s/%s.png\n", gOut.c_str(), name.c_str());
}

void DragAndDrop() {
  Scene s;
  s.Picture("dragdrop-1");
  ws::WorkspaceFrame* viewer = kit::FindGroup(*s.workspace, "viewer");
  ws::WorkspaceFrame* timeline = kit::FindGroup(*s.workspace, "timeline");
  kit::Input::Point const from = kit::Input::TabPoint(timeline, 0);
  // Presses on the timeline's tab, moves 40 right and 60 up, then to the viewer's right zone, and
  // keeps the button down so the overlay can be drawn.
  s.input->PressAndMove(
      from, {kit::Input::Point(from.x + 40, from.y - 60), kit::Input::ZonePoint(viewer, kit::Edge::Right)});
  PictureWithOverlay(s, "dragdrop-2");
  // Releasing on the same zone point completes the drop that the outline check then expects.
  s.desk->MouseUp(kit::Input::ZonePoint(viewer, kit::Edge::Right));
  s.Expect(kit::Outline(*s.workspace) == "main H(V(V(G[browser*,markers] G[viewer*]) G[timeline*]) ~-)\n",
           "the timeline stands right of the viewer");
  // An empty outcome runs only the workspace consistency check.
  s.Check("");
  s.Picture("dragdrop-3");
  // With snapping off, the line moves by exactly the dragged distance rather than to a snap size.
  s.workspace->SetSplitterSnappingEnabled(false);
  s.Check(s.input->DragSplitter("browser", "viewer", -120));
  s.Picture("dragdrop-4");
}

void Maximize() {
  Scene s;
  s.Expect(ws::WorkspaceUtils::ToggleThisFrameMaximizationState(*s.workspace,
                                                                kit::FindGroup(*s.workspace, "viewer")),
           "the viewer's group maximizes");
  s.Picture("maximize");
}

void Bars() {
  Scene s;
  boost::intrusive_ptr<ws::TabPanel> tools(new BarPanel(s.workspace.get(), "tools", u"Tools", 0x4A4F58));
  boost::intrusive_ptr<ws::TabPanel> status(new BarPanel(s.workspace.get(), "status", u"Status", 0x5A3E6E));
  s.Main()->SetStaticElement(tools, IT::InsertionTop, true);
  s.Main()->SetStaticElement(status, IT::InsertionBottom, true);
  s.Expect(s.Main()->HasStaticElement(IT::InsertionTop) && s.Main()->HasStaticElement(IT::InsertionBottom),
           "two bars");
  s.Picture("bars");
}

void Saving() {
  Scene s;
  // The layout is changed first, so the saved document holds something other than the first
  // arrangement.
  s.Check(s.input->DragTab("timeline", "viewer", kit::Edge::Bottom));
  moxcore::proplist::PropList document;
  ws::SaveWorkspace(*s.workspace, document, u"Editing");
  moxcore::proplist::utils::SavePropList(gOut + "/saved-workspace.xml", document);
  s.Picture("saving");
  std::printf("wrote %s/saved-workspace.xml\n", gOut.c_str());
}

void Testing() {
  Scene s;
  std::string const before = gOut + "/testing-before.png", after = gOut + "/testing-after.png";
  kit::RenderPNG(*s.Main(), before);
  s.workspace->SetSplitterSnappingEnabled(false);
  s.Check(s.input->DragSplitter("viewer", "timeline", 60));
  kit::RenderPNG(*s.Main(), after);
  // A tolerance of 0 makes any changed pixel count, and the difference image is written to the
  // output directory.
  kit::ImageComparison diff = kit::ComparePNG(before, after, 0, gOut + "/testing-diff.png");
  // The drag must produce a visible difference, and the comparison itself must report no error.
  s.Expect(!diff.Matches() && diff.error.empty(), "the pictures differ after the drag");
  // Only the difference image is kept as a result.
  std::filesystem::remove(before);
  std::filesystem::remove(after);
  std::printf("wrote %s/testing-diff.png (%s)\n", gOut.c_str(), diff.Describe().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return std::fprintf(stderr, "usage: doc-pictures OUTDIR\n"), 2;
  gOut = argv[1];
  std::filesystem::create_directories(gOut);
  // Each scene builds its own Scene, so they do not share state.
  std::pair<char const*, std::function<void()>> const scenes[] = {
      {"panels", Panels},     {"closing", Closing}, {"floating", Floating}, {"drag and drop", DragAndDrop},
      {"maximize", Maximize}, {"bars", Bars},       {"saving", Saving},     {"testing", Testing}};
  for (auto const& [name, scene] : scenes) {
    try {
      scene();
    } catch (std::exception const& e) {
      std::fprintf(stderr, "doc-pictures: the %s scene failed: %s\n", name, e.what());
      return 1;
    }
  }
  return 0;
}
