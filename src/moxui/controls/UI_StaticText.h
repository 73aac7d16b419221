#pragma once

#include <string>

#include "moxui/drawbot/Font.h"
#include "moxui/drawbot/TextLayout.h"
#include "moxui/ui/UI_SubView.h"

namespace moxui::controls {

// A label: one line shortened with an ellipsis when too long, or, when multiline, text wrapped to
// the label's width.
class UI_StaticText : public ui::UI_SubView {
 public:
  explicit UI_StaticText(std::u16string text = {}, bool multiline = false);

  void SetText(std::u16string text);
  std::u16string const& GetText() const { return mText; }
  void SetMultiline(bool multiline);
  bool IsMultiline() const { return mMultiline; }
  void SetAlignment(drawbot::TextAlign align);
  // A theme colour number for the text; the theme's text colour by default.
  void SetColorKey(int key);
  // The theme font unless one is set.
  void SetFont(drawbot::Font const& font);
  drawbot::Font GetFont() const;

  // The size the text needs: on one line, or wrapped to maxWidth when multiline (maxWidth <= 0: no
  // limit).
  moxcore::geom::PointF GetPreferredSize(float maxWidth = 0) const;

  void UI_Draw(drawbot::DrawContext& dc) override;

 private:
  std::u16string mText;
  bool mMultiline;
  drawbot::TextAlign mAlign = drawbot::TextAlign::kLeft;
  int mColorKey;
  bool mHasFont = false;
  drawbot::Font mFont;
};

}  // namespace moxui::controls
