#pragma once

#include "moxui/controls/TabItemAction.h"
#include "moxui/ui/UI_Node.h"

namespace moxui::controls {

// The gripper strip of a group without tabs: a left press on it reports action 2 (drag the whole
// group) with index 0 and the pointer's global position to the owner's callback.
class UI_TablessDragger : public ui::UI_Node {
 public:
  // drawGrip: whether the strip draws the gripper dots over whatever face its owner paints.
  UI_TablessDragger(TabItemCallback callback, bool drawGrip = true);

  void UI_Draw(drawbot::DrawContext& dc) override;
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;
  bool UI_DoCursor(ui::UI_Node* target, moxcore::geom::PointF const& local, unsigned modKeys) override;

 private:
  TabItemCallback mCallback;
  bool mDrawGrip;
};

}  // namespace moxui::controls
