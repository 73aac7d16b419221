/*
 * Keeps console output as a deque of lines and draws the newest lines that fit, shifted back by a
 * scroll-back count. Append splits incoming text at line breaks and joins its first piece to the
 * last line while that line is still open. Trim then drops the oldest lines beyond mMaxLines and
 * clamps mScrollBack to the line count. UI_Draw and SetScrollBack both work from VisibleLineCount,
 * so the lines drawn end mScrollBack lines before the newest.
 */
#include "moxui/sharedui/ConsoleOutputView.h"

#include <algorithm>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxui::sharedui {

using moxcore::geom::RectF;

ConsoleOutputView::ConsoleOutputView() {
  UI_SetNodeID("ConsoleOutputView");
}

drawbot::Font ConsoleOutputView::OutputFont() {
  drawbot::Font font;
  font.family = "Monospace";
  font.size = 11.0;
  return font;
}

// Example: with an open last line "x", appending "ab\ncd" makes it "xab", adds "cd" and leaves the
// line open. A later "\n" joins an empty piece to "cd", which closes it, and the empty rest stops
// the loop.
void ConsoleOutputView::Append(std::u16string const& text) {
  if (text.empty()) return;
  std::size_t start = 0;
  bool first = true;
  for (;;) {
    std::size_t end = text.find(u'\n', start);
    bool ended = end != std::u16string::npos;
    std::u16string piece = text.substr(start, ended ? end - start : std::u16string::npos);
    // Drops a trailing carriage return, so CRLF text gives the same lines as LF text.
    if (!piece.empty() && piece.back() == u'\r') piece.pop_back();
    // Text after the last line break (empty when the text ends with one) is an open line.
    if (!ended && piece.empty()) break;
    if (first && mLastLineOpen && !mLines.empty())
      mLines.back() += piece;
    else
      mLines.push_back(std::move(piece));
    first = false;
    mLastLineOpen = !ended;
    if (!ended) break;
    start = end + 1;
  }
  // Text that ends with a line break always leaves the last line closed, whichever iteration ran
  // last.
  if (text.back() == u'\n') mLastLineOpen = false;
  Trim();
  UI_Invalidate();
}

// mMaxLines is at least 1 (see SetMaxLines). Lines dropped from the front can leave mScrollBack
// larger than what is left, so it is clamped here.
void ConsoleOutputView::Trim() {
  while (mLines.size() > mMaxLines) mLines.pop_front();
  mScrollBack = std::min(mScrollBack, mLines.size());
}

void ConsoleOutputView::Clear() {
  mLines.clear();
  mLastLineOpen = false;
  mScrollBack = 0;
  UI_Invalidate();
}

std::u16string ConsoleOutputView::GetText() const {
  std::u16string text;
  for (std::size_t i = 0; i < mLines.size(); ++i) {
    text += mLines[i];
    // Example: lines "a" and "b" give "a\nb" while the last line is open and "a\nb\n" once it is
    // closed.
    if (i + 1 < mLines.size() || !mLastLineOpen) text += u'\n';
  }
  return text;
}

void ConsoleOutputView::SetMaxLines(std::size_t maxLines) {
  // A limit of 0 becomes 1, so Trim never empties the view.
  mMaxLines = std::max<std::size_t>(maxLines, 1);
  Trim();
  UI_Invalidate();
}

std::size_t ConsoleOutputView::VisibleLineCount() const {
  // Subtracts the 2-pixel margin above and below the text (UI_Draw starts at y = 2). Example: a
  // height of 49 leaves 45, which holds 3 lines of 15.
  float h = UI_GetLocalRectF(false).height - 4;
  return h > 0 ? static_cast<std::size_t>(h / kLineHeight) : 0;
}

void ConsoleOutputView::SetScrollBack(std::size_t lines) {
  std::size_t visible = VisibleLineCount();
  // Only lines beyond one screenful can be scrolled back. Example: 100 lines with 20 visible allow
  // at most 80.
  std::size_t most = mLines.size() > visible ? mLines.size() - visible : 0;
  mScrollBack = std::min(lines, most);
  UI_Invalidate();
}

void ConsoleOutputView::UI_Draw(drawbot::DrawContext& dc) {
  RectF bounds = UI_GetLocalRectF(false);
  dc.FillRect(bounds, ui::GetColor(ui::theme::kEditBackground));
  std::size_t visible = VisibleLineCount();
  if (visible == 0 || mLines.empty()) return;
  // Example: 100 lines, a scroll-back of 10 and 20 visible lines draw indices 70 to 89.
  std::size_t end = mLines.size() - std::min(mScrollBack, mLines.size());
  std::size_t first = end > visible ? end - visible : 0;
  drawbot::Font font = OutputFont();
  drawbot::Color color = ui::GetColor(ui::theme::kText);
  float y = 2;
  for (std::size_t i = first; i < end; ++i, y += kLineHeight)
    dc.DrawText(mLines[i], RectF(4, y, bounds.width - 8, kLineHeight), font, color);
}

bool ConsoleOutputView::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  if (event.GetAction() != ui::MouseAction::kWheel) return false;
  // One notch (120) scrolls three lines; up (positive) goes back in time.
  long lines = static_cast<long>(event.GetWheelDelta()) / 40;
  // Downward (negative) deltas move toward the newest lines. A negative sum stops at 0, and
  // SetScrollBack clamps the upper end.
  long back = static_cast<long>(mScrollBack) + lines;
  SetScrollBack(back > 0 ? static_cast<std::size_t>(back) : 0);
  return true;
}

}  // namespace moxui::sharedui
