/*
 * Draws a two-pixel etched line and never claims mouse hits.
 */
#include "moxui/controls/UI_Divider.h"

#include <algorithm>
#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

UI_Divider::UI_Divider() {
  UI_SetNodeID("UI_Divider");
}

UI_Divider::UI_Divider(moxcore::geom::RectF const& rect) : UI_SubView(rect) {
  UI_SetNodeID("UI_Divider");
}

void UI_Divider::UI_Draw(drawbot::DrawContext& dc) {
  using moxcore::geom::RectF;
  bool vertical = IsVertical();
  float across = vertical ? mRect.width : mRect.height;
  float along = vertical ? mRect.height : mRect.width;
  if (across <= 0 || along <= 0) return;
  // A dark line with a light one beside it, centred across the rectangle.
  float start = std::floor((across - std::min(2.0f, across)) / 2);
  auto line = [&](float at, int key) {
    // Drops a line that would fall outside the rectangle.
    if (at >= across) return;
    dc.FillRect(vertical ? RectF(at, 0, 1, along) : RectF(0, at, along, 1), ui::GetColor(key));
  };
  line(start, ui::theme::kDivider);
  line(start + 1, ui::theme::kButtonFace);
}

// Reports no hit anywhere in its rectangle.
bool UI_Divider::UI_HitTest(moxcore::geom::PointF const&) const {
  return false;
}

}  // namespace moxui::controls
