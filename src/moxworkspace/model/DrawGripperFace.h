#pragma once

#include "moxcore/geom/Rect.h"

namespace moxui::drawbot {
class DrawContext;
}

namespace moxworkspace::workspace {

// Paints the face of the gripper by which a border element is torn off its window edge.
class DrawGripperFace {
 public:
  virtual ~DrawGripperFace() = default;
  virtual void Draw(moxui::drawbot::DrawContext* drawbot, moxcore::geom::RectF const& rect) const = 0;
};

}  // namespace moxworkspace::workspace
