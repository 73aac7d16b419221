/*
 * Draws and hit-tests the end piece of a tab strip, which holds a gripper and a menu button.
 * GetPartRect is the single layout that drawing, PartAt and GetGlobalGripperRect all use. It works
 * in along and across terms and swaps the axes when the parent strip is vertical. The hover and
 * pressed fields are set by the strip, which is a friend. This node only clears the hover look
 * when the pointer leaves.
 */
#include "moxui/controls/UI_TabWellFlyout.h"

#include "moxui/controls/ControlImages.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

namespace {
constexpr float kGripperLength = 12.0f;
}

UI_TabWellFlyout::UI_TabWellFlyout() {
  UI_SetNodeID("UI_TabWellFlyout");
}

bool UI_TabWellFlyout::IsVertical() const {
  // A parent that is not a UI_TabWell, or no parent at all, counts as horizontal.
  auto* well = dynamic_cast<UI_TabWell*>(UI_GetParentNode());
  return well && well->GetTabWellIsVertical();
}

moxcore::geom::RectF UI_TabWellFlyout::GetPartRect(Part part) const {
  bool vertical = IsVertical();
  float length = vertical ? mRect.height : mRect.width;
  float thick = vertical ? mRect.width : mRect.height;
  RectF r;  // along, across
  // For example, a horizontal flyout 30 wide and 24 thick gives a gripper of (1, 2, 12, 20) and a
  // menu button of (14, 2, 15, 20).
  if (part == Part::kGripper) r = RectF(1, 2, kGripperLength, thick - 4);
  if (part == Part::kMenuButton) r = RectF(kGripperLength + 2, 2, length - kGripperLength - 3, thick - 4);
  // kNone leaves r default-constructed, and a strip too thin or too short leaves it empty; either
  // way no part rectangle is answered.
  if (r.IsEmpty()) return {};
  return vertical ? RectF(r.top, r.left, r.height, r.width) : r;
}

UI_TabWellFlyout::Part UI_TabWellFlyout::PartAt(moxcore::geom::PointF const& local) const {
  if (GetPartRect(Part::kGripper).Contains(local)) return Part::kGripper;
  if (GetPartRect(Part::kMenuButton).Contains(local)) return Part::kMenuButton;
  return Part::kNone;
}

moxcore::geom::Rect UI_TabWellFlyout::GetGlobalGripperRect() const {
  return moxcore::geom::SnapOutward(UI_LocalToGlobal(GetPartRect(Part::kGripper)));
}

void UI_TabWellFlyout::UI_Draw(drawbot::DrawContext& dc) {
  for (Part part : {Part::kGripper, Part::kMenuButton}) {
    RectF r = GetPartRect(part);
    if (r.IsEmpty()) continue;
    if (mHover == part || mPressed == part) {
      drawbot::Path round;
      round.AddRoundedRect(r, 3);
      dc.FillPath(round,
                  ui::GetColor(mPressed == part ? ui::theme::kButtonFacePressed : ui::theme::kTabFaceHover));
    }
    // Each image is centred in its part and floored to whole pixels. A missing image still leaves
    // the hover or pressed face drawn.
    drawbot::FileImageP img = ControlImages::Get(part == Part::kGripper ? "gripper" : "DownArrow");
    if (!img) continue;
    dc.DrawImage(*img, moxcore::geom::PointF(std::floor(r.left + (r.width - img->Width()) / 2),
                                             std::floor(r.top + (r.height - img->Height()) / 2)));
  }
}

bool UI_TabWellFlyout::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  // Returning false passes every event except the leave on to the strip.
  if (event.GetAction() != ui::MouseAction::kLeave) return false;
  if (mHover != Part::kNone) {
    mHover = Part::kNone;
    UI_Invalidate();
  }
  return true;
}

}  // namespace moxui::controls
