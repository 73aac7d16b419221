/*
 * Holds a label's text, alignment, theme colour number and an optional font, and paints them in
 * one of two ways. Single-line text is handed straight to DrawText; multiline text goes through a
 * TextLayout wrapped to the label's width and clipped to its bounds. The setters invalidate so the
 * next paint shows the change.
 */
#include "moxui/controls/UI_StaticText.h"

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

UI_StaticText::UI_StaticText(std::u16string text, bool multiline)
    : mText(std::move(text)), mMultiline(multiline), mColorKey(ui::theme::kText) {
  UI_SetNodeID("UI_StaticText");
}

void UI_StaticText::SetText(std::u16string text) {
  // Setting the same text again causes no repaint.
  if (text == mText) return;
  mText = std::move(text);
  UI_Invalidate();
}

void UI_StaticText::SetMultiline(bool multiline) {
  mMultiline = multiline;
  UI_Invalidate();
}

void UI_StaticText::SetAlignment(drawbot::TextAlign align) {
  mAlign = align;
  UI_Invalidate();
}

void UI_StaticText::SetColorKey(int key) {
  mColorKey = key;
  UI_Invalidate();
}

void UI_StaticText::SetFont(drawbot::Font const& font) {
  mFont = font;
  mHasFont = true;
  UI_Invalidate();
}

drawbot::Font UI_StaticText::GetFont() const {
  return mHasFont ? mFont : drawbot::Font{ui::GetFontName(), ui::GetFontSize(), false, false};
}

moxcore::geom::PointF UI_StaticText::GetPreferredSize(float maxWidth) const {
  // On one line, maxWidth is not used.
  if (!mMultiline) return drawbot::TextLayout::Measure(mText, GetFont());
  drawbot::TextLayout layout(mText, GetFont());
  layout.SetWidth(maxWidth);
  return layout.Size();
}

void UI_StaticText::UI_Draw(drawbot::DrawContext& dc) {
  // While the label is disabled, the theme's disabled text colour replaces any colour key.
  int key = UI_IsEnabled() ? mColorKey : ui::theme::kTextDisabled;
  moxcore::geom::RectF r(0, 0, mRect.width, mRect.height);
  if (!mMultiline) {
    dc.DrawText(mText, r, GetFont(), ui::GetColor(key), mAlign);
    return;
  }
  if (mText.empty() || r.IsEmpty()) return;
  drawbot::TextLayout layout(mText, GetFont());
  layout.SetWidth(r.width);
  layout.SetAlignment(mAlign);
  // Save and Restore bracket the clip so it does not carry over into later drawing.
  dc.Save();
  dc.ClipRect(r);
  layout.Draw(dc.Cairo(), {0, 0}, ui::GetColor(key));
  dc.Restore();
}

}  // namespace moxui::controls
