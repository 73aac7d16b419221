/*
 * Builds the overlay over one group. OverlayRectFor places it, the window's layout manager
 * supplies the group's zones, and the starting point picks the first active zone.
 */
#include "moxworkspace/dragdrop/FrameDropZoneOverlayWindow.h"

#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

FrameDropZoneOverlayWindow::Rect FrameDropZoneOverlayWindow::OverlayRectFor(
    Rect const& frameRect, std::vector<long> const& exclusions) {
  // Missing exclusions count as 0, so an empty list gives just the frame less its 1-pixel rim.
  auto exclusion = [&exclusions](std::size_t k) { return k < exclusions.size() ? exclusions[k] : 0L; };
  Rect r = frameRect.Inset(1, 1);
  // Top and left move in, and width and height shrink. Exclusions {10, 0, 5, 20} take 10 off the
  // top, 15 off the height and 20 off the width.
  r.top += exclusion(0);
  r.left += exclusion(1);
  r.width -= exclusion(1) + exclusion(3);
  r.height -= exclusion(0) + exclusion(2);
  return r;
}

FrameDropZoneOverlayWindow::FrameDropZoneOverlayWindow(TabDragger* dragger, Point const& point,
                                                       Rect const& frameRect,
                                                       std::vector<long> const& exclusions,
                                                       WorkspaceFrame* group, bool viewOnly)
    : DropZoneOverlayWindow(group->GetTopLevelWindow(), group, dragger, point,
                            OverlayRectFor(frameRect, exclusions), viewOnly),
      mGroup(group) {
  UI_SetNodeID("FrameDropZoneOverlayWindow");
  // With no window or layout manager the overlay keeps no zones, and DropZoneFromPoint then yields
  // DropNone.
  if (LayoutManager* manager = mWindow != nullptr ? mWindow->GetLayoutManager() : nullptr) {
    mZones = manager->GetDropZones(group->GetLMFrame(), frameRect, exclusions);
  }
  DropZoneFromPoint(point);
}

FrameDropZoneOverlayWindow::~FrameDropZoneOverlayWindow() = default;

}  // namespace moxworkspace::workspace
