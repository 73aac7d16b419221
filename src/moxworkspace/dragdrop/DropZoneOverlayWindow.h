#pragma once

#include <vector>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxworkspace/dragdrop/OverlayWindow.h"
#include "moxworkspace/layout/DropZone.h"

namespace moxworkspace::workspace {

class TabDragger;
class TopLevelWindow;
class Workspace;

// The overlay a window shows while tabs are dragged over it: the candidate drop zones as polygons in
// global coordinates, which of them lies under the pointer, and their painting with that one filled.
class DropZoneOverlayWindow : public OverlayWindow {
 public:
  using Point = moxcore::geom::PointT<long>;
  using Rect = moxcore::geom::RectT<long>;

  DropZoneOverlayWindow(TopLevelWindow* window, moxui::ui::OS_Window* parent, TabDragger* dragger,
                        Point const& point, Rect const& globalRect, bool viewOnly);
  ~DropZoneOverlayWindow() override;

  unsigned GetZoneCount() const { return static_cast<unsigned>(mZones.size()); }
  std::vector<DropZone> const& GetZones() const { return mZones; }
  // The first zone, in test order, whose polygon holds the global point (its outline included); it
  // becomes the active zone. DropNone when there is none.
  DropZone::DropType DropZoneFromPoint(Point const& globalPoint);
  DropZone::DropType GetActiveDropZone() const { return mActiveZone; }
  void GetGlobalRect(Rect* rect) const {
    if (rect != nullptr) *rect = mGlobalRect;
  }
  Rect const& GetGlobalRect() const { return mGlobalRect; }
  TopLevelWindow* GetWindow() const { return mWindow; }
  Workspace* GetWorkspace() const { return mWorkspace; }

  moxui::drawbot::SupplierInterface* UI_GetDrawSupplier() const;
  bool UI_SupportsDrawbot() const override { return true; }

 protected:
  void DrawOverlay(moxui::drawbot::DrawContext& dc) override;
  // Lighter outline and fill for the single zone along a window edge.
  virtual bool IsSingleZoneOverlay() const { return false; }

  Rect mGlobalRect;
  Workspace* mWorkspace;
  std::vector<DropZone> mZones;
  std::vector<Point> mPoints;
  TopLevelWindow* mWindow;
  DropZone::DropType mActiveZone = DropZone::DropNone;
};

}  // namespace moxworkspace::workspace
