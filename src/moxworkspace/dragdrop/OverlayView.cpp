/*
 * Forwards show, opacity, invalidation and raising to the overlay base only while a native window
 * backs the view, so a view-only overlay takes these calls without effect. Detaching closes any
 * native window and also unhooks the view from its parent node.
 */
#include "moxworkspace/dragdrop/OverlayView.h"

namespace moxworkspace::workspace {

OverlayView::OverlayView(OS_TopLevelWindow* owner, OS_TopLevelWindow* other, moxui::ui::OS_Window* parent,
                         moxcore::geom::RectT<long> const& globalRect, bool viewOnly)
    : OS_OverlayWindow(owner, other, parent, globalRect, viewOnly) {
  UI_SetNodeID("OverlayView");
}

OverlayView::~OverlayView() = default;

void OverlayView::UI_Show(bool show) {
  if (OSWindowBacked()) OS_OverlayWindow::UI_Show(show);
}

void OverlayView::UI_SetOpacity(float opacity) {
  if (OSWindowBacked()) OS_OverlayWindow::UI_SetOpacity(opacity);
}

void OverlayView::UI_Invalidate(moxcore::geom::RectF const* r) {
  if (OSWindowBacked()) OS_OverlayWindow::UI_Invalidate(r);
}

void OverlayView::BringToTop() {
  if (OSWindowBacked() && GetPlatformWindow() != 0) UI_BringToTop();
}

void OverlayView::DetachFromParent() {
  // Unlike OverlayWindow, the view also leaves its parent node after any native window is closed.
  if (GetPlatformWindow() != 0) UI_Close();
  if (UI_GetParentNode() != nullptr) UI_SetParent(nullptr);
}

}  // namespace moxworkspace::workspace
