/*
 * Constructs sub-views tagged with their node id, optionally with a starting rectangle.
 */
#include "moxui/ui/UI_SubView.h"

namespace moxui::ui {

UI_SubView::UI_SubView() {
  UI_SetNodeID("UI_SubView");
}

UI_SubView::UI_SubView(moxcore::geom::RectF const& rect) : UI_SubView() {
  mRect = rect;
}

}  // namespace moxui::ui
