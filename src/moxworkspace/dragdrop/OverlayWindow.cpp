/*
 * Passes show, opacity, invalidation and raising on to the overlay base only while a native window
 * backs the overlay, so one made view-only takes these calls without effect. The constructor only
 * forwards its arguments and sets the node id.
 */
#include "moxworkspace/dragdrop/OverlayWindow.h"

namespace moxworkspace::workspace {

OverlayWindow::OverlayWindow(OS_TopLevelWindow* owner, OS_TopLevelWindow* other, moxui::ui::OS_Window* parent,
                             moxcore::geom::RectT<long> const& globalRect, bool viewOnly)
    : OS_OverlayWindow(owner, other, parent, globalRect, viewOnly) {
  UI_SetNodeID("OverlayWindow");
}

OverlayWindow::~OverlayWindow() = default;

void OverlayWindow::UI_Show(bool show) {
  if (OSWindowBacked()) OS_OverlayWindow::UI_Show(show);
}

void OverlayWindow::UI_SetOpacity(float opacity) {
  if (OSWindowBacked()) OS_OverlayWindow::UI_SetOpacity(opacity);
}

void OverlayWindow::UI_Invalidate(moxcore::geom::RectF const* r) {
  if (OSWindowBacked()) OS_OverlayWindow::UI_Invalidate(r);
}

void OverlayWindow::BringToTop() {
  // Raising needs a nonzero platform handle as well as backing.
  if (OSWindowBacked() && GetPlatformWindow() != 0) UI_BringToTop();
}

void OverlayWindow::DetachFromParent() {
  if (GetPlatformWindow() != 0) UI_Close();
}

}  // namespace moxworkspace::workspace
