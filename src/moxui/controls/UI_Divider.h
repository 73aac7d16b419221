#pragma once

#include "moxui/ui/UI_SubView.h"

namespace moxui::controls {

// A thin etched line that separates groups of controls: vertical when its rectangle is taller than
// wide, horizontal otherwise. It fills the middle of its rectangle across at most two pixels.
class UI_Divider : public ui::UI_SubView {
 public:
  UI_Divider();
  explicit UI_Divider(moxcore::geom::RectF const& rect);

  bool IsVertical() const { return mRect.height > mRect.width; }

  void UI_Draw(drawbot::DrawContext& dc) override;
  bool UI_HitTest(moxcore::geom::PointF const& local) const override;
};

}  // namespace moxui::controls
