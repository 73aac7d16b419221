/*
 * Implements the DragFixture helpers. The point helpers delegate to testkit::Input or derive
 * points from group geometry. The gestures build a fresh testkit::Input on the desktop and
 * workspace for each call. The collection helpers walk windows, then groups, then tabs, in the
 * order the workspace lists them.
 */
#include "DragFixture.h"

#include <sstream>

#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/testing/Input.h"
#include "moxworkspace/testing/LayoutDump.h"

namespace moxworkspace::test {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

void DragFixture::SetUp() {
  WorkspaceFixture::SetUp();
  // Panels go to the front without the user's own window taking the focus elsewhere.
  Desktop().Activate(HostWindow());
}

PointT<long> DragFixture::TabPoint(ws::WorkspaceFrame* group, unsigned long index) {
  return testkit::Input::TabPoint(group, index);
}

PointT<long> DragFixture::GripperPoint(ws::WorkspaceFrame* group) {
  return testkit::Input::GripperPoint(group);
}

PointT<long> DragFixture::PanelPoint(ws::WorkspaceFrame* group) {
  return testkit::Input::PanelPoint(group);
}

// The type is converted to an edge and back. A type with no matching group zone adds a non-fatal
// failure but still returns a point, so the test goes on.
PointT<long> DragFixture::ZonePoint(ws::WorkspaceFrame* group, ws::DropZone::DropType type) {
  testkit::Edge const edge = testkit::ToEdge(type);
  if (testkit::ToDropType(edge) != type) ADD_FAILURE() << "no zone " << type;
  return testkit::Input::ZonePoint(group, edge);
}

PointT<long> DragFixture::EdgePoint(ws::TopLevelWindow* window, ws::DropZone::DropType type) {
  return testkit::Input::WindowEdgePoint(window, testkit::ToEdge(type));
}

// GetTabRect fills the rectangle in the group's local coordinates, which are then converted to
// desktop coordinates. For example, a tab at left 100 with width 80 and fraction 0.25 gives x =
// 120, and y is the tab's vertical middle.
PointT<long> DragFixture::StripPoint(ws::WorkspaceFrame* group, unsigned long index, double fraction) {
  RectT<long> r;
  group->GetTabRect(index, r);
  RectT<long> g = group->UI_LocalToGlobal(r);
  return Point(g.left + static_cast<long>(g.width * fraction), g.top + g.height / 2);
}

void DragFixture::PressAndMove(Point from, std::vector<Point> const& path, unsigned modKeys, int steps) {
  testkit::Input(Desktop(), Ws()).PressAndMove(from, path, modKeys, steps);
}

void DragFixture::Drag(Point from, std::vector<Point> const& path, unsigned modKeys, int steps) {
  testkit::Input(Desktop(), Ws()).Drag(from, path, modKeys, steps);
}

std::vector<TestPanel*> DragFixture::AllPanels() {
  std::vector<TestPanel*> out;
  for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
    for (ws::WorkspaceFrame* group : window->GetFrames()) {
      for (unsigned long i = 0; i < group->GetTabCount(); ++i) out.push_back(Panel(group, i));
    }
  }
  return out;
}

std::multiset<unsigned long> DragFixture::PanelIDs() {
  std::multiset<unsigned long> ids;
  // A missing panel is recorded as ~0ul so that the count still matches the number of tabs. The
  // multiset keeps duplicates, so a panel that appears twice shows up twice.
  for (TestPanel* panel : AllPanels()) ids.insert(panel != nullptr ? panel->GetID() : ~0ul);
  return ids;
}

std::vector<ws::TopLevelWindow*> DragFixture::FloatingWindows() {
  std::vector<ws::TopLevelWindow*> out;
  for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
    // Every window except the main one counts as floating, and the workspace's order is kept.
    if (!window->IsMain()) out.push_back(window);
  }
  return out;
}

std::string DragFixture::CheckAll() {
  return testkit::CheckWorkspace(Ws());
}

std::vector<unsigned long> DragFixture::IDs(ws::WorkspaceFrame* group) {
  std::vector<unsigned long> ids;
  // A null group gives an empty list instead of a crash.
  for (unsigned long i = 0; group != nullptr && i < group->GetTabCount(); ++i)
    ids.push_back(group->GetTabPanel(i)->GetID());
  return ids;
}

}  // namespace moxworkspace::test
