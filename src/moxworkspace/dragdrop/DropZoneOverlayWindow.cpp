/*
 * Base overlay that holds drop zones in global coordinates and remembers which one is active.
 * Subclass constructors fill mZones and may set the active zone. DropZoneFromPoint updates the
 * active zone as the pointer moves. DrawOverlay shifts every zone polygon by the overlay's global
 * origin, outlines the zones and fills the active one.
 */
#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"

#include "moxui/drawbot/Color.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Pen.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointF;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

namespace {

OS_TopLevelWindow* MainWindowOf(TopLevelWindow* window) {
  // A null window or workspace gives OverlayWindow a null main window.
  Workspace* workspace = window != nullptr ? window->GetWorkspace() : nullptr;
  return workspace != nullptr ? workspace->GetMainTopLevelWindow() : nullptr;
}

}  // namespace

DropZoneOverlayWindow::DropZoneOverlayWindow(TopLevelWindow* window, moxui::ui::OS_Window* parent,
                                             TabDragger*, Point const&, Rect const& globalRect, bool viewOnly)
    : OverlayWindow(MainWindowOf(window), window, parent, globalRect, viewOnly),
      mGlobalRect(globalRect),
      mWorkspace(window != nullptr ? window->GetWorkspace() : nullptr),
      mWindow(window) {
  UI_SetNodeID("DropZoneOverlayWindow");
}

DropZoneOverlayWindow::~DropZoneOverlayWindow() = default;

DropZone::DropType DropZoneOverlayWindow::DropZoneFromPoint(Point const& globalPoint) {
  // Reset first, so a point outside every zone leaves DropNone rather than the previous zone.
  mActiveZone = DropZone::DropNone;
  for (DropZone const& zone : mZones) {
    if (zone.ContainsPoint(globalPoint)) {
      mActiveZone = zone.GetType();
      break;
    }
  }
  return mActiveZone;
}

moxui::drawbot::SupplierInterface* DropZoneOverlayWindow::UI_GetDrawSupplier() const {
  return mWorkspace != nullptr ? mWorkspace->GetDrawSupplier() : nullptr;
}

void DropZoneOverlayWindow::DrawOverlay(moxui::drawbot::DrawContext& dc) {
  RectF const local = UI_GetLocalRectF(false);
  if (local.IsEmpty()) return;
  // White covers the whole overlay first; when no zone is active, that is all that is drawn.
  dc.FillRect(local, Color{1.0, 1.0, 1.0, 1.0});
  if (mActiveZone == DropZone::DropNone) return;

  bool const single = IsSingleZoneOverlay();
  moxui::drawbot::Pen const pen(single ? Color{0.5, 0.5, 0.5, 1.0} : Color{0.1, 0.1, 0.1, 1.0}, 1.0);
  Color const fill = single ? Color{0.0, 0.0, 0.6, 0.7} : Color{0.0, 0.0, 0.6, 1.0};
  std::vector<PointF> polygon;
  for (DropZone const& zone : mZones) {
    polygon.clear();
    for (Point const& p : zone.GetArea()) {
      // Global points become overlay-local. With the overlay at left 100 and top 50, zone point
      // (120, 80) is drawn at (20, 30).
      polygon.emplace_back(static_cast<float>(p.x - mGlobalRect.left),
                           static_cast<float>(p.y - mGlobalRect.top));
    }
    if (polygon.empty()) continue;
    // Tab-strip zones get no outline; they show only when filled as the active zone.
    if (zone.GetType() != DropZone::DropTabWell) dc.StrokePolygon(polygon, pen);
    // Each zone whose type equals the active type is filled.
    if (zone.GetType() == mActiveZone) dc.FillPolygon(polygon, fill);
  }
}

}  // namespace moxworkspace::workspace
