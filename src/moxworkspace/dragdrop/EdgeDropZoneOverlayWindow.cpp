/*
 * Builds the overlay of one window edge. The window serves as both owner and parent, and the
 * overlay lies on zoneRect inset by one. It holds a single zone built from the given polygon, and
 * the window rectangle's corners are kept as its outline.
 */
#include "moxworkspace/dragdrop/EdgeDropZoneOverlayWindow.h"

#include "moxworkspace/model/TopLevelWindow.h"

namespace moxworkspace::workspace {

EdgeDropZoneOverlayWindow::EdgeDropZoneOverlayWindow(TopLevelWindow* window, TabDragger* dragger,
                                                     Point const& point, Rect const& zoneRect,
                                                     std::vector<Point>& polygon, DropZone::DropType type,
                                                     bool viewOnly)
    : DropZoneOverlayWindow(window, window, dragger, point, zoneRect.Inset(1, 1), viewOnly) {
  UI_SetNodeID("EdgeDropZoneOverlayWindow");
  mZones.emplace_back(window != nullptr ? window->GetLayoutManager() : nullptr, polygon, type, nullptr);
  mOutline = {zoneRect.TopLeft(), Point(zoneRect.Right(), zoneRect.top),
              Point(zoneRect.Right(), zoneRect.Bottom()), Point(zoneRect.left, zoneRect.Bottom())};
  // The zone is active from the start, because the overlay is made for a point the window already
  // found inside this zone.
  mActiveZone = type;
}

EdgeDropZoneOverlayWindow::~EdgeDropZoneOverlayWindow() = default;

}  // namespace moxworkspace::workspace
