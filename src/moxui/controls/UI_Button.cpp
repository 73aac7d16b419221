/*
 * Implements the push button. Mouse clicks arrive through OnClick from the interactive base and
 * keys through UI_DoKeyboardEvent, and both go through Activate, which flips a toggle button
 * before calling the owner's function.
 */
#include "moxui/controls/UI_Button.h"

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

UI_Button::UI_Button(std::u16string label) : mLabel(std::move(label)) {
  UI_SetNodeID("UI_Button");
}

void UI_Button::SetLabel(std::u16string label) {
  mLabel = std::move(label);
  UI_Invalidate();
}

void UI_Button::SetDown(bool down) {
  if (mDown == down) return;
  mDown = down;
  UI_Invalidate();
}

void UI_Button::SendButtonChangedMessage(unsigned modKeys) {
  if (!mChanged) return;
  // Calling a copy keeps the running function alive if it replaces mChanged.
  ChangedFunction f = mChanged;  // the function may replace itself
  f(*this, modKeys);
}

void UI_Button::Activate(unsigned modKeys) {
  // Keeps the button alive while the owner's function runs, since that function may remove it.
  auto keep = ui::KeepAlive(this);
  if (mToggle) SetDown(!mDown);
  SendButtonChangedMessage(modKeys);
}

void UI_Button::OnClick(ui::MouseEvent const& event) {
  Activate(event.GetModKeys());
}

bool UI_Button::UI_DoKeyboardEvent(ui::UI_Node*, ui::KeyboardEvent const& event) {
  if (event.GetAction() != ui::KeyAction::kDown || !UI_IsEnabled()) return false;
  if (event.GetKey() != ui::Keys::kSpace && event.GetKey() != ui::Keys::kReturn) return false;
  // Key repeats are consumed without operating the button again.
  if (!event.IsRepeat()) Activate(event.GetModKeys());
  return true;
}

void UI_Button::DrawFace(drawbot::DrawContext& dc) const {
  moxcore::geom::RectF r(0, 0, mRect.width, mRect.height);
  int face = ui::theme::kButtonFace;
  // Pressed or down wins over hover, and hover shows only when the button is enabled.
  if (IsPressed() || mDown) {
    face = ui::theme::kButtonFacePressed;
  } else if (IsHovered() && UI_IsEnabled()) {
    face = ui::theme::kButtonFaceHover;
  }
  drawbot::Path shape;
  // The shape is inset by half a pixel so that the 1-pixel border stays inside the button's
  // bounds.
  shape.AddRoundedRect(r.Inset(0.5f, 0.5f), 3);
  dc.FillPath(shape, ui::GetColor(face));
  int border = UI_HasKeyboardFocus() ? ui::theme::kEditBorderFocused : ui::theme::kButtonBorder;
  dc.StrokePath(shape, drawbot::Pen(ui::GetColor(border), 1.0));
}

void UI_Button::UI_Draw(drawbot::DrawContext& dc) {
  DrawFace(dc);
  drawbot::Font font{ui::GetFontName(), ui::GetFontSize(), false, false};
  int ink = UI_IsEnabled() ? ui::theme::kText : ui::theme::kTextDisabled;
  dc.DrawText(mLabel, moxcore::geom::RectF(4, 0, mRect.width - 8, mRect.height), font, ui::GetColor(ink),
              drawbot::TextAlign::kCenter);
}

}  // namespace moxui::controls
