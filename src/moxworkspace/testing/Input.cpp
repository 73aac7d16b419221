/*
 * Drives a workspace through synthetic mouse and keyboard input on the headless platform and
 * checks the layout that results. Point helpers turn a group's tabs, gripper, panel area and drop
 * zones, or a window's edge zones, into global points. Click, PressAndMove and Drag advance the
 * virtual clock and feed the mouse events step by step. Each checking method looks panels up by
 * name, performs the gesture, then answers an empty string on success or a sentence saying what
 * went wrong, often followed by the dumped layout.
 */
#include "moxworkspace/testing/Input.h"

#include <algorithm>

#include "moxui/controls/UI_TabWell.h"
#include "moxui/controls/UI_TabWellFlyout.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/testing/LayoutDump.h"

namespace moxworkspace::testkit {

namespace ws = moxworkspace::workspace;
using moxcore::geom::RectT;
using Point = Input::Point;
using Rect = RectT<long>;

namespace {

// The group's local rectangle, converted to global coordinates.
Rect GlobalRectOf(ws::WorkspaceFrame* group) {
  return group->UI_LocalToGlobal(group->UI_GetLocalRect(false));
}

// The position of tab among the group's tabs; -1 when the group does not hold it.
long IndexOf(ws::WorkspaceFrame* group, ws::TabPanel* tab) {
  for (unsigned long i = 0; i < group->GetTabCount(); ++i) {
    if (group->GetTabPanel(i) == tab) return static_cast<long>(i);
  }
  return -1;
}

// Names used in failure messages; "?" only for a value outside the enum.
char const* EdgeName(Edge edge) {
  switch (edge) {
    case Edge::Top:
      return "top";
    case Edge::Left:
      return "left";
    case Edge::Bottom:
      return "bottom";
    case Edge::Right:
      return "right";
    case Edge::Centre:
      return "centre";
    case Edge::TabStrip:
      return "tab strip";
  }
  return "?";
}

// True when a lies on the given side of b (they may touch or leave a gap for the dividing line).
bool LiesOn(Rect const& a, Rect const& b, Edge edge) {
  // Centre and TabStrip are not sides, so they never lie on one.
  switch (edge) {
    case Edge::Top:
      return a.Bottom() <= b.top;
    case Edge::Left:
      return a.Right() <= b.left;
    case Edge::Bottom:
      return a.top >= b.Bottom();
    case Edge::Right:
      return a.left >= b.Right();
    default:
      return false;
  }
}

}  // namespace

// Each edge maps to exactly one drop type; DropNone only for a value outside the enum.
ws::DropZone::DropType ToDropType(Edge edge) {
  switch (edge) {
    case Edge::Top:
      return ws::DropZone::DropTop;
    case Edge::Left:
      return ws::DropZone::DropLeft;
    case Edge::Bottom:
      return ws::DropZone::DropBottom;
    case Edge::Right:
      return ws::DropZone::DropRight;
    case Edge::Centre:
      return ws::DropZone::DropCenter;
    case Edge::TabStrip:
      return ws::DropZone::DropTabWell;
  }
  return ws::DropZone::DropNone;
}

// The inverse is found by trying every edge except Centre, so DropCenter, DropNone and any
// unmatched type all come back as Centre.
Edge ToEdge(ws::DropZone::DropType type) {
  for (Edge edge : {Edge::Top, Edge::Left, Edge::Bottom, Edge::Right, Edge::TabStrip}) {
    if (ToDropType(edge) == type) return edge;
  }
  return Edge::Centre;
}

Input::Input(moxui::platform::headless::HeadlessPlatform& desktop, ws::Workspace& workspace)
    : mDesktop(desktop), mWorkspace(workspace) {}

void Input::Click(Point p) {
  // The one-second advance keeps successive clicks from counting as a double click.
  mDesktop.AdvanceTime(1.0);
  mDesktop.Click(p);
}

void Input::PressAndMove(Point from, std::vector<Point> const& path, unsigned modKeys, int steps) {
  // Presses in quick succession would make a double click.
  mDesktop.AdvanceTime(1.0);
  mDesktop.MouseDown(from, moxui::ui::MouseButton::kLeft, modKeys);
  Point last = from;
  // Clamping to at least 1 avoids a division by zero. Each leg is split into steps moves that end
  // exactly on its point: from x 0 to 10 in three steps gives 3, 6 and 10 by integer division.
  steps = std::max(steps, 1);
  // With an empty path only the press happens.
  for (Point const& to : path) {
    for (int i = 1; i <= steps; ++i) {
      mDesktop.MouseMove(Point(last.x + (to.x - last.x) * i / steps, last.y + (to.y - last.y) * i / steps),
                         modKeys);
    }
    last = to;
  }
}

void Input::Drag(Point from, std::vector<Point> const& path, unsigned modKeys, int steps) {
  PressAndMove(from, path, modKeys, steps);
  // Releases at the last point of the path, or at the start when the path is empty.
  mDesktop.MouseUp(path.empty() ? from : path.back(), moxui::ui::MouseButton::kLeft, modKeys);
}

void Input::Type(std::u16string const& text) {
  mDesktop.TypeText(text);
}

void Input::Key(long key, unsigned modKeys) {
  mDesktop.Key(key, modKeys);
}

Point Input::TabPoint(ws::WorkspaceFrame* group, unsigned long index) {
  Rect r;
  // GetTabRect fills a rectangle local to the group, which is then converted to global
  // coordinates.
  group->GetTabRect(index, r);
  return group->UI_LocalToGlobal(r).Center();
}

Point Input::GripperPoint(ws::WorkspaceFrame* group) {
  // The gripper rectangle is already global.
  return group->GetTabWell()->GetFlyout()->GetGlobalGripperRect().Center();
}

Point Input::PanelPoint(ws::WorkspaceFrame* group) {
  return group->UI_LocalToGlobal(group->GetTabPanelRect()).Center();
}

Point Input::ZonePoint(ws::WorkspaceFrame* group, Edge edge) {
  // The tab strip point needs no drop zones.
  if (edge == Edge::TabStrip) {
    // The strip's empty end, past every tab.
    Rect well = group->UI_LocalToGlobal(group->GetTabWellRect());
    // 45 pixels in from the strip's right end, halfway down: a strip with right 800, top 100 and
    // height 30 gives (755, 115).
    return Point(well.Right() - 45, well.top + well.height / 2);
  }
  Rect const frame = group->UI_LocalToGlobal(group->GetFrameRect());
  std::vector<long> exclusions;
  // The zones come from the window's layout manager for this group's frame, using the exclusions
  // the window computes for that frame's edges.
  group->GetTopLevelWindow()->CalculateDropZoneExclusionsForEdges(frame, exclusions);
  auto zones =
      group->GetTopLevelWindow()->GetLayoutManager()->GetDropZones(group->GetLMFrame(), frame, exclusions);
  for (auto const& zone : zones) {
    if (zone.GetType() != ToDropType(edge)) continue;
    // The middle of the zone's corners.
    auto area = zone.GetArea();
    // The point is the mean of the zone's corners, summed as long long; a square with corners
    // (0,0), (10,0), (10,10), (0,10) gives (5,5). The divisor is at least 1, so an empty area
    // gives (0,0).
    long long x = 0, y = 0;
    for (auto const& p : area) {
      x += p.x;
      y += p.y;
    }
    auto const n = static_cast<long long>(std::max<size_t>(area.size(), 1));
    return Point(static_cast<long>(x / n), static_cast<long>(y / n));
  }
  // Without a zone of that type the drag ends on the panel's centre.
  return PanelPoint(group);
}

Point Input::WindowEdgePoint(ws::TopLevelWindow* window, Edge edge) {
  Rect hit;
  // The edge zone rectangle is filled for the matching drop type and its centre is used.
  window->GetEdgeDropZoneRect(ToDropType(edge), hit, true);
  return hit.Center();
}

std::string Input::ClickTab(std::string const& panel) {
  ws::TabPanel* tab = FindPanel(mWorkspace, panel);
  // Only a panel whose frame is a WorkspaceFrame counts as open.
  auto* group = tab ? dynamic_cast<ws::WorkspaceFrame*>(tab->GetFrame()) : nullptr;
  if (group == nullptr) return "no open panel named " + panel;
  Click(TabPoint(group, static_cast<unsigned long>(IndexOf(group, tab))));
  // Success means the clicked panel became the group's front tab.
  if (group->GetFrontTabPanel() != tab)
    return "clicking the tab of " + panel + " did not bring it to the front";
  return "";
}

std::string Input::DragTab(std::string const& panel, std::string const& target, Edge edge) {
  ws::TabPanel* tab = FindPanel(mWorkspace, panel);
  auto* from = tab ? dynamic_cast<ws::WorkspaceFrame*>(tab->GetFrame()) : nullptr;
  if (from == nullptr) return "no open panel named " + panel;
  ws::WorkspaceFrame* to = FindGroup(mWorkspace, target);
  if (to == nullptr) return "no open panel named " + target;
  // Refused before any input is sent.
  if (to == from && to->GetTabCount() == 1) return "a group's only panel cannot be dropped on its own group";

  Point const start = TabPoint(from, static_cast<unsigned long>(IndexOf(from, tab)));
  Point const end = ZonePoint(to, edge);
  // Out of the strip first, so that the drag starts as a person's does.
  Drag(start, {Point(start.x + 40, start.y + 60), end});

  std::string const what = "dragging " + panel + " onto the " + EdgeName(edge) + " of " + target + "'s group";
  // A tracker still present after the release means the drag never finished.
  if (mWorkspace.GetTracker() != nullptr) return what + " left a drag running";
  auto* now = dynamic_cast<ws::WorkspaceFrame*>(tab->GetFrame());
  if (now == nullptr) return what + " left the panel without a group";
  // For Centre and TabStrip the panel must have joined the target's group.
  if (edge == Edge::Centre || edge == Edge::TabStrip) {
    if (now != to) return what + " did not put it among the target's tabs\n" + DumpLayout(mWorkspace);
    return "";
  }
  // A side drop must give the panel a new group holding only that panel.
  if (now == to || now->GetTabCount() != 1)
    return what + " did not give it a group of its own\n" + DumpLayout(mWorkspace);
  // Looked up again by name instead of reusing to, so the check uses whichever group holds target
  // after the drop.
  ws::WorkspaceFrame* targetNow = FindGroup(mWorkspace, target);
  // LiesOn requires the two groups to be fully apart on that axis, not just shifted.
  if (targetNow == nullptr || !LiesOn(GlobalRectOf(now), GlobalRectOf(targetNow), edge))
    return what + " did not put it on that side\n" + DumpLayout(mWorkspace);
  return "";
}

std::string Input::DragTabToWindowEdge(std::string const& panel, ws::TopLevelWindow* window, Edge edge) {
  ws::TabPanel* tab = FindPanel(mWorkspace, panel);
  auto* from = tab ? dynamic_cast<ws::WorkspaceFrame*>(tab->GetFrame()) : nullptr;
  if (from == nullptr) return "no open panel named " + panel;
  // Checked before any input is sent.
  if (window == nullptr) return "no window to drop " + panel + " on";
  Point const start = TabPoint(from, static_cast<unsigned long>(IndexOf(from, tab)));
  Drag(start, {Point(start.x + 40, start.y + 60), WindowEdgePoint(window, edge)});
  std::string const what = "dragging " + panel + " onto the window's " + EdgeName(edge) + " edge";
  if (mWorkspace.GetTracker() != nullptr) return what + " left a drag running";
  auto* now = dynamic_cast<ws::WorkspaceFrame*>(tab->GetFrame());
  if (now == nullptr || now->GetTopLevelWindow() != window) return what + " did not put it into that window";
  Rect const g = GlobalRectOf(now);
  Rect const w = window->UI_GetGlobalClientRect();
  // Along that edge: the group's far side lies in the near half of the window.
  bool along = false;
  switch (edge) {
    case Edge::Top:
      // The group must also span at least half the window across. With a window at top 0, 1000
      // wide and 700 high, a group at top 100 that is 600 wide passes: 100 < 350 and 600 >= 500.
      along = g.top - w.top < w.height / 2 && g.width >= w.width / 2;
      break;
    case Edge::Bottom:
      along = w.Bottom() - g.Bottom() < w.height / 2 && g.width >= w.width / 2;
      break;
    case Edge::Left:
      along = g.left - w.left < w.width / 2 && g.height >= w.height / 2;
      break;
    case Edge::Right:
      along = w.Right() - g.Right() < w.width / 2 && g.height >= w.height / 2;
      break;
    default:
      // Reached only after the drag has already been performed.
      return "a window has no " + std::string(EdgeName(edge)) + " edge zone";
  }
  if (!along) return what + " did not put it along that edge\n" + DumpLayout(mWorkspace);
  return "";
}

std::string Input::TearOff(std::string const& panel, Point to) {
  ws::TabPanel* tab = FindPanel(mWorkspace, panel);
  auto* from = tab ? dynamic_cast<ws::WorkspaceFrame*>(tab->GetFrame()) : nullptr;
  if (from == nullptr) return "no open panel named " + panel;
  Point const start = TabPoint(from, static_cast<unsigned long>(IndexOf(from, tab)));
  Drag(start, {Point(start.x + 40, start.y + 60), to});
  if (mWorkspace.GetTracker() != nullptr) return "tearing off " + panel + " left a drag running";
  auto* now = dynamic_cast<ws::WorkspaceFrame*>(tab->GetFrame());
  // Floating means a top-level window that is neither the main one nor an interim one.
  if (now == nullptr || now->GetTopLevelWindow() == nullptr || now->GetTopLevelWindow()->IsMain() ||
      now->GetTopLevelWindow()->IsInterim())
    return "tearing off " + panel + " did not give it a floating window\n" + DumpLayout(mWorkspace);
  return "";
}

std::string Input::DragSplitter(std::string const& first, std::string const& second, long delta) {
  ws::WorkspaceFrame* a = FindGroup(mWorkspace, first);
  ws::WorkspaceFrame* b = FindGroup(mWorkspace, second);
  if (a == nullptr) return "no open panel named " + first;
  if (b == nullptr) return "no open panel named " + second;
  if (a == b) return first + " and " + second + " share a group; there is no line between them";
  Rect const ra = GlobalRectOf(a), rb = GlobalRectOf(b);
  // The line lies in the gap where the two groups face each other.
  Point gap;
  bool across = false;
  // Side by side: l is the left group and r the right one.
  if (rb.left >= ra.Right() || ra.left >= rb.Right()) {
    Rect const& l = rb.left >= ra.Right() ? ra : rb;
    Rect const& r = rb.left >= ra.Right() ? rb : ra;
    // The shared vertical extent; when it is empty the groups do not face each other.
    long const top = std::max(l.top, r.top), bottom = std::min(l.Bottom(), r.Bottom());
    if (top >= bottom) return first + " and " + second + " do not face each other";
    // The middle of the gap: with l ending at 400, r starting at 406 and a shared extent of 0 to
    // 300, the press lands at (403, 150).
    gap = Point((l.Right() + r.left) / 2, (top + bottom) / 2);
    across = true;
  } else if (rb.top >= ra.Bottom() || ra.top >= rb.Bottom()) {
    Rect const& t = rb.top >= ra.Bottom() ? ra : rb;
    Rect const& u = rb.top >= ra.Bottom() ? rb : ra;
    long const left = std::max(t.left, u.left), right = std::min(t.Right(), u.Right());
    if (left >= right) return first + " and " + second + " do not face each other";
    gap = Point((left + right) / 2, (t.Bottom() + u.top) / 2);
  } else {
    return first + " and " + second + " overlap";
  }
  // delta moves along the axis that crosses the line: x for groups side by side, y for stacked
  // ones.
  Point const end = across ? Point(gap.x + delta, gap.y) : Point(gap.x, gap.y + delta);
  Drag(gap, {end});
  if (mWorkspace.GetTracker() != nullptr) return "dragging the line left a drag running";
  Rect const na = GlobalRectOf(a);
  // Only the first group's change in size is measured.
  long const moved = across ? (na.width - ra.width) : (na.height - ra.height);
  // The first group grows when the line moves away from it.
  bool const firstBefore = across ? ra.left < rb.left : ra.top < rb.top;
  // With the first group to the left and delta 20 it must grow; with it to the right the same
  // delta must shrink it.
  long const expected = firstBefore ? delta : -delta;
  // Only the direction of the change is checked, not its amount.
  if (moved == 0 || (moved > 0) != (expected > 0))
    return "dragging the line between " + first + " and " + second + " did not move it\n" +
           DumpLayout(mWorkspace);
  return "";
}

}  // namespace moxworkspace::testkit
