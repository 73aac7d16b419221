#pragma once

#include "moxworkspace/model/DrawGripperFace.h"

namespace moxworkspace::workspace {

// The plain gripper: the rectangle filled with the theme's gripper colour.
class DefaultDrawGripperFace : public DrawGripperFace {
 public:
  // The theme colour the plain gripper is filled with.
  static constexpr int kGripperColor = 277;

  void Draw(moxui::drawbot::DrawContext* drawbot, moxcore::geom::RectF const& rect) const override;
};

}  // namespace moxworkspace::workspace
