/*
 * Forwards the client content's size and visibility to its touch container. Adding a child grows
 * the view to cover it, removing one shrinks it to the remaining bounds, and every size set inside
 * a touch container is moved to the container's client top-left and clamped to its minimum size.
 * The container's size hook then grows the container around this view.
 */
#include "moxworkspace/model/touch/UI_ClientSubview.h"

#include <algorithm>

#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/model/touch/UI_TouchContainer.h"

namespace moxworkspace::workspace {

using moxcore::geom::RectF;

UI_ClientSubview::UI_ClientSubview() {
  UI_SetNodeID("UI_ClientSubview");
}

void UI_ClientSubview::ChildAdded(moxui::ui::UI_Node* child) {
  moxui::ui::UI_SubView::ChildAdded(child);
  RectF const c = child->UI_GetLocalRectF();
  // Only grows: with a 100 by 50 view and a child whose right is 150 and bottom 40, the new size
  // is 150 by 50.
  UI_SetLocalRectF(
      RectF(mRect.left, mRect.top, std::max(mRect.width, c.Right()), std::max(mRect.height, c.Bottom())));
}

void UI_ClientSubview::ChildRemoved(moxui::ui::UI_Node* child) {
  moxui::ui::UI_SubView::ChildRemoved(child);
  // Computed after the base has taken the child out, so the view can shrink to what is left.
  RectF const bounds = WorkspaceUtils::CalculateChildRect(this);
  UI_SetLocalRectF(RectF(mRect.left, mRect.top, bounds.width, bounds.height));
}

void UI_ClientSubview::UI_SetLocalRectF(RectF const& r) {
  auto* container = dynamic_cast<UI_TouchContainer*>(UI_GetParentNode());
  // Outside a touch container the rectangle is set exactly as given.
  if (!container) {
    moxui::ui::UI_SubView::UI_SetLocalRectF(r);
    return;
  }
  moxcore::geom::PointF const topLeft = container->CalculateClientTopLeft();
  // The requested origin is dropped; a 120 wide request with a minimum width of 200 becomes 200
  // wide.
  moxui::ui::UI_SubView::UI_SetLocalRectF(RectF(topLeft.x, topLeft.y,
                                                std::max(r.width, container->GetMinimumWidth()),
                                                std::max(r.height, container->GetMinimumHeight())));
}

void UI_ClientSubview::UI_Show(bool show) {
  moxui::ui::UI_SubView::UI_Show(show);
  // Showing or hiding the client also shows or hides its parent; code that only wants the flag
  // calls UI_Node::UI_Show directly to skip this.
  if (moxui::ui::UI_Container* parent = UI_GetParentNode()) parent->UI_Show(show);
}

}  // namespace moxworkspace::workspace
