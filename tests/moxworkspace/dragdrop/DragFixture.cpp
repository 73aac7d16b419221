#include "DragFixture.h"

#include <sstream>

#include "moxui/controls/UI_TabWell.h"
#include "moxui/controls/UI_TabWellFlyout.h"
#include "moxworkspace/model/WorkspaceFrame.h"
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
  RectT<long> r;
  group->GetTabRect(index, r);
  return group->UI_LocalToGlobal(r).Center();
}

PointT<long> DragFixture::GripperPoint(ws::WorkspaceFrame* group) {
  return group->GetTabWell()->GetFlyout()->GetGlobalGripperRect().Center();
}

PointT<long> DragFixture::PanelPoint(ws::WorkspaceFrame* group) {
  return group->UI_LocalToGlobal(group->GetTabPanelRect()).Center();
}

PointT<long> DragFixture::ZonePoint(ws::WorkspaceFrame* group, ws::DropZone::DropType type) {
  RectT<long> const frame = group->UI_LocalToGlobal(group->GetFrameRect());
  std::vector<long> exclusions;
  group->GetTopLevelWindow()->CalculateDropZoneExclusionsForEdges(frame, exclusions);
  auto zones =
      group->GetTopLevelWindow()->GetLayoutManager()->GetDropZones(group->GetLMFrame(), frame, exclusions);
  for (auto const& zone : zones) {
    if (zone.GetType() != type) continue;
    auto area = zone.GetArea();
    long long x = 0, y = 0;
    for (auto const& p : area) {
      x += p.x;
      y += p.y;
    }
    Point p(static_cast<long>(x / static_cast<long long>(area.size())),
            static_cast<long>(y / static_cast<long long>(area.size())));
    if (type == ws::DropZone::DropTabWell) {
      // The strip's empty end, past every tab.
      RectT<long> well = group->UI_LocalToGlobal(group->GetTabWellRect());
      p = Point(well.Right() - 45, well.top + well.height / 2);
    }
    return p;
  }
  ADD_FAILURE() << "no zone " << type;
  return {};
}

PointT<long> DragFixture::EdgePoint(ws::TopLevelWindow* window, ws::DropZone::DropType type) {
  RectT<long> hit;
  window->GetEdgeDropZoneRect(type, hit, true);
  Point c = hit.Center();
  // Away from the corners, where the side zones win.
  return c;
}

PointT<long> DragFixture::StripPoint(ws::WorkspaceFrame* group, unsigned long index, double fraction) {
  RectT<long> r;
  group->GetTabRect(index, r);
  RectT<long> g = group->UI_LocalToGlobal(r);
  return Point(g.left + static_cast<long>(g.width * fraction), g.top + g.height / 2);
}

void DragFixture::PressAndMove(Point from, std::vector<Point> const& path, unsigned modKeys, int steps) {
  // Presses in quick succession would make a double click.
  Desktop().AdvanceTime(1.0);
  Desktop().MouseDown(from, moxui::ui::MouseButton::kLeft, modKeys);
  Point last = from;
  for (Point const& to : path) {
    for (int i = 1; i <= steps; ++i) {
      Desktop().MouseMove(Point(last.x + (to.x - last.x) * i / steps, last.y + (to.y - last.y) * i / steps),
                          modKeys);
    }
    last = to;
  }
}

void DragFixture::Drag(Point from, std::vector<Point> const& path, unsigned modKeys, int steps) {
  PressAndMove(from, path, modKeys, steps);
  Desktop().MouseUp(path.empty() ? from : path.back(), moxui::ui::MouseButton::kLeft, modKeys);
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
  for (TestPanel* panel : AllPanels()) ids.insert(panel != nullptr ? panel->GetID() : ~0ul);
  return ids;
}

std::vector<ws::TopLevelWindow*> DragFixture::FloatingWindows() {
  std::vector<ws::TopLevelWindow*> out;
  for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
    if (!window->IsMain()) out.push_back(window);
  }
  return out;
}

std::string DragFixture::CheckAll() {
  return testkit::CheckWorkspace(Ws());
}

std::vector<unsigned long> DragFixture::IDs(ws::WorkspaceFrame* group) {
  std::vector<unsigned long> ids;
  for (unsigned long i = 0; group != nullptr && i < group->GetTabCount(); ++i)
    ids.push_back(group->GetTabPanel(i)->GetID());
  return ids;
}

}  // namespace moxworkspace::test
