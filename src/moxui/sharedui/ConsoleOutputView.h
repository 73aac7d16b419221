#pragma once

#include <deque>
#include <string>

#include "moxui/drawbot/Font.h"
#include "moxui/ui/UI_SubView.h"

namespace moxui::sharedui {

// The console's scroll-back: lines of text drawn top to bottom in a fixed-pitch font, following the
// newest line unless the user has scrolled back with the wheel. The oldest lines are dropped past a
// limit so that a chatty command cannot grow it without bound.
class ConsoleOutputView : public ui::UI_SubView {
 public:
  static constexpr std::size_t kDefaultMaxLines = 5000;
  static constexpr float kLineHeight = 15.0f;

  ConsoleOutputView();

  // Appends text; line breaks start new lines, text without one continues the last line.
  void Append(std::u16string const& text);
  void Clear();
  // Everything held, lines joined by line breaks (the last line without one unless it was ended).
  std::u16string GetText() const;
  std::size_t GetLineCount() const { return mLines.size(); }
  std::u16string const& GetLine(std::size_t index) const { return mLines.at(index); }
  void SetMaxLines(std::size_t maxLines);
  // Whether the last line still waits for its line break.
  bool IsLastLineOpen() const { return mLastLineOpen; }

  // Lines scrolled back from the newest (0: following the output).
  std::size_t GetScrollBack() const { return mScrollBack; }
  void SetScrollBack(std::size_t lines);
  // How many whole lines fit.
  std::size_t VisibleLineCount() const;

  static drawbot::Font OutputFont();

  void UI_Draw(drawbot::DrawContext& dc) override;
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;

 private:
  void Trim();

  std::deque<std::u16string> mLines;
  bool mLastLineOpen = false;  // the last line has not been ended by a line break yet
  std::size_t mMaxLines = kDefaultMaxLines;
  std::size_t mScrollBack = 0;
};

}  // namespace moxui::sharedui
