/*
 * Draws a column of gripper dots for a panel group without tabs. A left press reports the
 * group-gripper action to the owner's callback, with a zero-size rectangle at the pointer's global
 * position.
 */
#include "moxui/controls/UI_TablessDragger.h"

#include <cmath>

#include "moxui/controls/ControlImages.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/RefCountedObject.h"

namespace moxui::controls {

UI_TablessDragger::UI_TablessDragger(TabItemCallback callback, bool drawGrip)
    : mCallback(std::move(callback)), mDrawGrip(drawGrip) {
  UI_SetNodeID("UI_TablessDragger");
}

void UI_TablessDragger::UI_Draw(drawbot::DrawContext& dc) {
  if (!mDrawGrip) return;
  drawbot::FileImageP grip = ControlImages::Get("gripper");
  if (!grip || mRect.width < 1 || mRect.height < 1) return;
  float x = std::floor((mRect.width - grip->Width()) / 2);
  // Repeat the dots down the strip, leaving a small margin at both ends.
  for (float y = 4; y + grip->Height() <= mRect.height - 4; y += grip->Height() + 1) {
    dc.DrawImage(*grip, moxcore::geom::PointF(x, y));
  }
}

bool UI_TablessDragger::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  // Presses of other buttons are swallowed. Moves, releases and other non-press events return
  // false and go on.
  if (!event.IsDown() || event.GetButton() != ui::MouseButton::kLeft) return event.IsDown();
  if (!mCallback) return true;
  // The node is kept alive and the callback is copied, so the callback may destroy this node or
  // replace mCallback while it runs.
  auto keep = ui::KeepAlive(this);
  TabItemCallback callback = mCallback;
  moxcore::geom::Rect pointer(event.GetGlobalPosition().x, event.GetGlobalPosition().y, 0, 0);
  callback(kTabItemGroupGripperPress, 0, &pointer);
  return true;
}

bool UI_TablessDragger::UI_DoCursor(ui::UI_Node*, moxcore::geom::PointF const&, unsigned) {
  // The dragger sets no cursor of its own.
  return false;
}

}  // namespace moxui::controls
