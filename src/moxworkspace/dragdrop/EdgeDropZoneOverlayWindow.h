#pragma once

#include <vector>

#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"

namespace moxworkspace::workspace {

// The overlay of one window edge: a single zone along that edge whose drop makes a new group there.
class EdgeDropZoneOverlayWindow : public DropZoneOverlayWindow {
 public:
  // zoneRect is the edge's drawing rectangle, polygon the zone's outline, both global.
  EdgeDropZoneOverlayWindow(TopLevelWindow* window, TabDragger* dragger, Point const& point,
                            Rect const& zoneRect, std::vector<Point>& polygon, DropZone::DropType type,
                            bool viewOnly);
  ~EdgeDropZoneOverlayWindow() override;

  // The corners of the zone's rectangle: left-top, right-top, right-bottom, left-bottom.
  std::vector<Point> const& GetOutline() const { return mOutline; }

 protected:
  bool IsSingleZoneOverlay() const override { return true; }

 private:
  std::vector<Point> mOutline;
};

}  // namespace moxworkspace::workspace
