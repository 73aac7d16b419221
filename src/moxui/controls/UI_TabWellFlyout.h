#pragma once

#include "moxui/ui/UI_Node.h"

namespace moxui::controls {

class UI_TabWell;

// The end piece of a tab strip: the gripper by which the whole panel group is dragged and the
// button that opens the group's menu.
class UI_TabWellFlyout : public ui::UI_Node {
 public:
  using RectF = moxcore::geom::RectF;

  enum class Part { kNone, kGripper, kMenuButton };

  // Length along the strip.
  static constexpr float kLength = 30.0f;

  UI_TabWellFlyout();

  // The gripper's rectangle in global (screen) coordinates.
  moxcore::geom::Rect GetGlobalGripperRect() const;
  RectF GetPartRect(Part part) const;
  Part PartAt(moxcore::geom::PointF const& local) const;

  void UI_Draw(drawbot::DrawContext& dc) override;
  // Clears the hover look when the pointer leaves; every other event goes on to the strip.
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;

 private:
  friend class UI_TabWell;
  bool IsVertical() const;

  Part mHover = Part::kNone;
  Part mPressed = Part::kNone;
};

}  // namespace moxui::controls
