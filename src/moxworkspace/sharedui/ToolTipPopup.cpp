/*
 * Shows a text in a pop-up window that starts hidden and is moved, resized and shown for each new
 * text. ShowText stores the text and its wrap width, then measures the text with the same font and
 * width that UI_Draw uses. As a result, the window holds the drawn text plus a 5-pixel padding on
 * each side.
 */
#include "moxworkspace/sharedui/ToolTipPopup.h"

#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/TextLayout.h"
#include "moxui/ui/Theme.h"

namespace moxworkspace::sharedui {

namespace {
constexpr float kPadding = 5;
moxui::drawbot::Font TipFont() {
  return moxui::drawbot::Font{moxui::ui::GetFontName(), moxui::ui::GetFontSize(), false, false};
}
}  // namespace

ToolTipPopup::ToolTipPopup(moxui::ui::OS_Window* owner)
    : OS_PopupWindow(owner, moxcore::geom::Rect(0, 0, 10, 10), false) {
  UI_SetNodeID("ToolTipPopup");
  UI_Show(false);
}

void ToolTipPopup::ShowText(std::u16string const& text, long width,
                            moxcore::geom::Point const& globalTopLeft) {
  mText = text;
  mWidth = width;
  // The text as drawn, wrapped at the width when one is given, so that the window fits it.
  moxui::drawbot::TextLayout layout(text, TipFont());
  if (width > 0) layout.SetWidth(static_cast<double>(width));
  moxcore::geom::PointF size = layout.Size();
  // With a wrap width the window takes that width even when the text is narrower; without one it
  // takes the text's own width. E.g. width 200 and a text height of 30 give a 210 by 40 window.
  float w = width > 0 ? static_cast<float>(width) : size.x;
  long windowWidth = static_cast<long>(std::ceil(w + 2 * kPadding));
  long windowHeight = static_cast<long>(std::ceil(size.y + 2 * kPadding));
  UI_SetGlobalStructureRect(moxcore::geom::Rect(globalTopLeft.x, globalTopLeft.y, windowWidth, windowHeight));
  UI_Show(true);
  // Invalidating redraws the new text even when the window was already shown at the same size.
  UI_Invalidate();
}

void ToolTipPopup::Hide() {
  if (UI_IsShown()) UI_Show(false);
}

void ToolTipPopup::UI_Draw(moxui::drawbot::DrawContext& dc) {
  moxcore::geom::RectF r(0, 0, mRect.width, mRect.height);
  dc.FillRect(r, moxui::ui::GetColor(moxui::ui::theme::kPopupFace));
  dc.StrokeRect(r.Inset(0.5f, 0.5f),
                moxui::drawbot::Pen(moxui::ui::GetColor(moxui::ui::theme::kButtonBorder), 1));
  moxui::drawbot::TextLayout layout(mText, TipFont());
  if (mWidth > 0) layout.SetWidth(static_cast<double>(mWidth));
  layout.Draw(dc.Cairo(), {kPadding, kPadding}, moxui::ui::GetColor(moxui::ui::theme::kText));
}

}  // namespace moxworkspace::sharedui
