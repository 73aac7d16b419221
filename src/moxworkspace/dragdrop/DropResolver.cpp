/*
 * Turns where a tab drag points into a DockRequest. All methods are static and keep no state.
 * Resolve is the entry: it takes the request from WhatMoves, then aims it at a window edge, a
 * group zone, or a place in a tab strip. The place comes from InsertIndexFor and is clamped
 * differently for the source group. IsWholeContentOf and OverlayGroup decide beforehand which
 * zones an overlay may offer.
 */
#include "moxworkspace/dragdrop/DropResolver.h"

#include <algorithm>

#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointF;

unsigned long DropResolver::InsertIndexFor(WorkspaceFrame const& group, Point const& globalPoint,
                                           std::vector<Rect> const& tabRects) {
  // Converts the point into the group's coordinates, because the tab rectangles are measured
  // there.
  PointF const local =
      group.UI_GlobalToLocal(PointF(static_cast<float>(globalPoint.x), static_cast<float>(globalPoint.y)));
  bool const vertical = group.GetTabPosition() == WorkspaceFrameBase::kTabsOnLeft;
  double const along = vertical ? local.y : local.x;
  // Rectangles beyond the group's current tab count are ignored. With 3 tabs and 4 rectangles, the
  // result is at most 3.
  std::size_t const count = std::min<std::size_t>(tabRects.size(), group.GetTabCount());
  for (std::size_t i = 0; i < count; ++i) {
    Rect const& r = tabRects[i];
    double const middle = vertical ? r.top + r.height / 2.0 : r.left + r.width / 2.0;
    // With tabs at left 0 and left 40, each 40 wide, the middles are 20 and 60. A pointer at x 50
    // passes the first and stops at the second, giving 1.
    if (middle > along) return static_cast<unsigned long>(i);
  }
  return static_cast<unsigned long>(count);
}

bool DropResolver::InTabWell(WorkspaceFrame const* group, Point const& globalPoint) {
  if (group == nullptr) return false;
  Rect const well = group->UI_LocalToGlobal(group->GetTabWellRect());
  return !well.IsEmpty() && well.Contains(globalPoint);
}

bool DropResolver::IsWholeContentOf(TopLevelWindow const* window, Carried const& carried) {
  // True only when the source group lies in this window, the window has one group, and the drag
  // takes all of it: the whole group, or its only tab.
  return carried.source != nullptr && window != nullptr && carried.source->GetTopLevelWindow() == window &&
         window->GetFrameCount() == 1 && (carried.wholeGroup || carried.source->GetTabCount() == 1);
}

WorkspaceFrame* DropResolver::OverlayGroup(WorkspaceFrame* pointed, Carried const& carried) {
  // Dragging the whole source group, or its last tab, over itself would leave nothing to dock
  // into, so no overlay group is given.
  if (pointed != nullptr && pointed == carried.source && (carried.wholeGroup || pointed->GetTabCount() <= 1))
    return nullptr;
  return pointed;
}

DockRequest DropResolver::WhatMoves(Carried const& carried) {
  if (carried.wholeGroup) return DockRequest::Group(carried.carrier);
  if (carried.source != nullptr) return DockRequest::Panel(carried.source->GetTabPanel(carried.tabIndex));
  // The interim window carries exactly the dragged panels.
  std::vector<DockRequest::TabPtr> panels;
  // A null carrier gives an empty panel list.
  for (unsigned long i = 0; carried.carrier != nullptr && i < carried.carrier->GetTabCount(); ++i)
    panels.emplace_back(carried.carrier->GetTabPanel(i));
  return DockRequest::Panels(std::move(panels), carried.dragged);
}

std::optional<DropResolver::Target> DropResolver::Resolve(TopLevelWindow* window, WorkspaceFrame* group,
                                                          DropZone::DropType zone, bool overShownOverlay,
                                                          Point const& point, Carried const& carried,
                                                          std::vector<Rect> const* stripRects) {
  // A null window, no zone, or nothing carried yields no target.
  if (window == nullptr || zone == DropZone::DropNone || carried.carrier == nullptr) return std::nullopt;
  Target target;
  target.group = group;
  target.zone = zone;
  target.request = WhatMoves(carried);
  if (group == nullptr) {
    target.request.ToWindowEdge(window, zone);
    return target;
  }
  if (zone != DropZone::DropTabWell) {
    target.request.ToGroup(group, zone);
    return target;
  }
  // Without an overlay the pointer itself must be over the strip.
  if (!overShownOverlay && !InTabWell(group, point)) return std::nullopt;
  // Set only when single tabs are reordered within their own group. A whole group over its own
  // strip does not count.
  target.ownStrip = group == carried.source && !carried.wholeGroup;
  std::vector<Rect> const rects =
      group == carried.source && stripRects != nullptr ? *stripRects : group->GetTabRects();
  unsigned long index = InsertIndexFor(*group, point, rects);
  unsigned long const count = group->GetTabCount();
  if (group == carried.source) {
    // Within its own strip the dragged tab itself is counted: the places after it move up by one.
    if (index > carried.tabIndex) --index;
    if (count > 0) index = std::min(index, count - 1);
  } else {
    // In another group the index may equal the tab count, which means after the last tab.
    index = std::min(index, count);
  }
  target.insertIndex = index;
  // A whole group joins after the last tab, wherever the pointer is on the strip.
  target.request.ToTabIndex(group, carried.wholeGroup ? DockRequest::kAtEnd : index);
  return target;
}

}  // namespace moxworkspace::workspace
