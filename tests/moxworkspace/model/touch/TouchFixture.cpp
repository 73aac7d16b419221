/*
 * Sets up workspace tests whose main window is a touch window, and gives helpers to make touch
 * containers, measure nodes in global coordinates and check the bars of the touch layout. SetUp
 * runs the base fixture first. It then requires the main window to be a touch window, registers
 * the border panel creator and lays the window out, so every helper below can assume a laid-out
 * touch window. CheckTouchWindow adds its own findings after the base workspace check, and it
 * returns an empty string only when both checks find nothing.
 */
#include "TouchFixture.h"

#include <sstream>

#include "moxui/ui/UI_SubView.h"
#include "moxworkspace/layout/Frame.h"

namespace moxworkspace::test {

using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

void TouchWorkspace::CreateMainTopLevelWindow(void (*osEventFunc)(moxui::ui::OS_Event*)) {
  ChildPushBack(
      boost::intrusive_ptr<ws::TopLevelWindow>(new ws::TouchTopLevelWindow(this, osEventFunc, true)));
}

void TouchFixture::SetUp() {
  WorkspaceFixture::SetUp();
  ASSERT_NE(dynamic_cast<ws::TouchTopLevelWindow*>(Main()), nullptr);
  // The creator is registered before any container is made, so pinned containers made later can
  // get bar panels of the border tab type.
  Ws().RegisterTabCreator(new ws::WorkspaceBorderPanel::Creator(ws::UI_TouchContainer::kBorderTabType));
  MainRoot({kPlainPanel});
  // The window is laid out at once so that each test starts from final rectangles.
  Touch().LayoutNow();
}

TouchFixture::Params TouchFixture::MakeParams(std::u16string const& name,
                                              ws::LayoutManager::InsertionType edge, signed char flags) {
  Params p;
  p.flags = flags;
  // Every container made through MakeParams has a 2-unit border and a 200 x 100 minimum, and the
  // size constants in the tests depend on these values.
  p.borderWidth = 2;
  p.title = name;
  p.name = name;
  p.insertionType = edge;
  p.minimumWidth = 200;
  p.minimumHeight = 100;
  return p;
}

TouchFixture::ContainerPtr TouchFixture::Make(Params const& params, PointF content) {
  auto made = Touch().CreateTouchContainer(params);
  // The cast gives null if the window made another kind of container, and then no content view is
  // added.
  ContainerPtr container(dynamic_cast<ws::UI_TouchContainer*>(made.get()));
  // Only a positive width adds a content view, so PointF() leaves the client area empty; the
  // height is not checked.
  if (container && content.x > 0) {
    container->GetClientContainer()->ChildPushBack(boost::intrusive_ptr<moxui::ui::UI_Node>(
        new moxui::ui::UI_SubView(RectF(0, 0, content.x, content.y))));
  }
  return container;
}

TouchFixture::ContainerPtr TouchFixture::Make(std::u16string const& name,
                                              ws::LayoutManager::InsertionType edge, signed char flags) {
  return Make(MakeParams(name, edge, flags));
}

Point TouchFixture::TileCenter(ws::UI_TouchContainer& container, std::string const& tile) {
  moxui::controls::UI_TileList* strip = container.GetTitleStrip();
  // The tile rectangle is mapped from strip to global coordinates and snapped outward to whole
  // units before its centre is taken.
  return moxcore::geom::SnapOutward(strip->UI_LocalToGlobal(strip->GetTileRect(tile))).Center();
}

Rect TouchFixture::GlobalRect(moxui::ui::UI_Node* node) {
  return node->UI_LocalToGlobal(node->UI_GetLocalRect(false));
}

size_t TouchFixture::BarCount(ws::LayoutManager::InsertionType edge) {
  return TouchLayout().GetStaticBorderFrames(edge).size();
}

std::string TouchFixture::CheckTouchWindow() {
  std::ostringstream out;
  out << CheckWorkspace();
  // The four edges are visited as insertion types 0 to 3, and each message reports that number.
  for (int edge = 0; edge < 4; ++edge) {
    for (ws::Frame* frame :
         TouchLayout().GetStaticBorderFrames(static_cast<ws::LayoutManager::InsertionType>(edge))) {
      // A null frame and a host that is not a tabless frame both count as a missing group.
      auto* group = frame ? dynamic_cast<ws::TablessWorkspaceFrame*>(frame->GetHostInterface()) : nullptr;
      // Only the first problem found for each bar is reported.
      if (!group) {
        out << "a bar on edge " << edge << " has no tabless group\n";
      } else if (group->UI_GetParentNode() != &Touch()) {
        out << "a bar on edge " << edge << " is not a child of the touch window\n";
      } else if (!group->GetTab()) {
        out << "a bar on edge " << edge << " holds no panel\n";
      }
    }
  }
  return out.str();
}

}  // namespace moxworkspace::test
