/*
 * Turns raw mouse events into hover and press state for controls and calls the derived hooks.
 * OnPress runs on a left press, OnClick on a matching release over the control, and
 * OnOtherMouseEvent for other buttons and the wheel.
 */
#include "moxui/controls/UI_InteractiveControlView.h"

#include "moxui/ui/RefCountedObject.h"

namespace moxui::controls {

UI_InteractiveControlView::UI_InteractiveControlView() {
  UI_SetNodeID("UI_InteractiveControlView");
}

void UI_InteractiveControlView::SetToolTip(std::u16string text, long width) {
  mToolTip = std::move(text);
  mToolTipWidth = width;
}

bool UI_InteractiveControlView::ContainsLocal(moxcore::geom::PointF const& p) const {
  return p.x >= 0 && p.y >= 0 && p.x < mRect.width && p.y < mRect.height;
}

void UI_InteractiveControlView::UI_Enable(bool enable) {
  // Dropping the held press means that a release after disabling never clicks.
  if (!enable) mPressed = false;
  UI_SubView::UI_Enable(enable);
  UI_Invalidate();
}

bool UI_InteractiveControlView::OnPress(ui::MouseEvent const&) {
  return true;
}
void UI_InteractiveControlView::OnClick(ui::MouseEvent const&) {}
bool UI_InteractiveControlView::OnOtherMouseEvent(ui::MouseEvent const&) {
  return false;
}

bool UI_InteractiveControlView::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  auto keep = ui::KeepAlive(this);  // a click may close the view that holds the control
  moxcore::geom::PointF p = event.GetLocalPosition();
  switch (event.GetAction()) {
    case ui::MouseAction::kEnter:
    case ui::MouseAction::kMove:
    case ui::MouseAction::kDrag: {
      // Hover follows the pointer during drags too, so a held press shows whether a release would
      // click.
      bool over = ContainsLocal(p);
      if (over != mHovered) {
        mHovered = over;
        UI_Invalidate();
      }
      return true;
    }
    case ui::MouseAction::kLeave:
      if (mHovered) {
        mHovered = false;
        UI_Invalidate();
      }
      return true;
    case ui::MouseAction::kDown:
      if (event.GetButton() != ui::MouseButton::kLeft) return OnOtherMouseEvent(event);
      // Left presses on a disabled control are swallowed without being tracked.
      if (!UI_IsEnabled()) return true;
      mPressed = OnPress(event);
      UI_Invalidate();
      return true;
    case ui::MouseAction::kUp: {
      if (event.GetButton() != ui::MouseButton::kLeft) return OnOtherMouseEvent(event);
      bool wasPressed = mPressed;
      mPressed = false;
      UI_Invalidate();
      // Releasing outside the control cancels the click but still clears the press.
      if (wasPressed && UI_IsEnabled() && ContainsLocal(p)) OnClick(event);
      // A release with no tracked press is left unhandled.
      return wasPressed;
    }
    case ui::MouseAction::kWheel:
      return OnOtherMouseEvent(event);
  }
  return false;
}

}  // namespace moxui::controls
