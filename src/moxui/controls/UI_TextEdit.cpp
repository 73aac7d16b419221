/*
 * A single-line editable UTF-16 text field. mCaret and mAnchor are code-unit indices whose span is
 * the selection, and every edit or caret move keeps surrogate pairs whole. Edits go through
 * ReplaceSelection or EraseSelection and then Changed. Changed marks the text dirty, rescrolls,
 * repaints and runs mChanged. Return, or losing focus while dirty, runs Commit. Escape restores
 * the text held since focus was gained or since the last commit. mScroll is the horizontal text
 * offset, kept by ScrollToCaret so the caret stays inside the insets.
 */
#include "moxui/controls/UI_TextEdit.h"

#include <algorithm>
#include <cctype>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/TextLayout.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsWordChar(char16_t c) {
  // Every non-ASCII code unit, surrogates included, counts as part of a word.
  return c > 0x7F || std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Tabs and line breaks become spaces one for one, so the length never changes.
std::u16string OneLine(std::u16string s) {
  for (char16_t& c : s) {
    if (c == u'\n' || c == u'\r' || c == u'\t') c = u' ';
  }
  return s;
}

}  // namespace

UI_TextEdit::UI_TextEdit(std::u16string text) {
  UI_SetNodeID("UI_TextEdit");
  SetText(text);
}

drawbot::Font UI_TextEdit::GetFont() const {
  return {ui::GetFontName(), ui::GetFontSize(), false, false};
}

void UI_TextEdit::SetText(std::u16string const& text) {
  mText = OneLine(text);
  if (mMaxLength > 0 && mText.size() > mMaxLength) {
    std::size_t cut = mMaxLength;
    // mText[cut] is valid because the size exceeds cut. For example, with a limit of 5 and a pair
    // at 4 and 5, the low half sits at 5, so cut drops to 4 and the pair goes whole.
    if (IsLowSurrogate(mText[cut]) && cut > 0) --cut;  // never split a pair
    mText.resize(cut);
  }
  mCaret = mAnchor = mText.size();
  // Setting text is not a user edit, so the text is not dirty and mChanged is not called.
  mDirty = false;
  ScrollToCaret();
  UI_Invalidate();
}

void UI_TextEdit::SetMaxLength(std::size_t maxLength) {
  mMaxLength = maxLength;
  // The text is trimmed through SetText, which also moves the caret to the end and clears the
  // dirty flag.
  if (mMaxLength > 0 && mText.size() > mMaxLength) SetText(mText);
}

void UI_TextEdit::SetCaret(std::size_t index, bool extendSelection) {
  index = std::min(index, mText.size());
  // An index that lands on a low surrogate moves back onto its pair's first half.
  if (index > 0 && index < mText.size() && IsLowSurrogate(mText[index])) --index;
  mCaret = index;
  if (!extendSelection) mAnchor = index;
  ScrollToCaret();
  UI_Invalidate();
}

void UI_TextEdit::SelectAll() {
  mAnchor = 0;
  mCaret = mText.size();
  ScrollToCaret();
  UI_Invalidate();
}

std::u16string UI_TextEdit::GetSelectedText() const {
  return mText.substr(GetSelectionStart(), GetSelectionEnd() - GetSelectionStart());
}

void UI_TextEdit::EraseSelection() {
  std::size_t start = GetSelectionStart();
  mText.erase(start, GetSelectionEnd() - start);
  mCaret = mAnchor = start;
}

void UI_TextEdit::ReplaceSelection(std::u16string const& text) {
  std::u16string insert = OneLine(text);
  EraseSelection();
  if (mMaxLength > 0) {
    // room is the capacity left after the selection is erased, held at zero so the unsigned
    // subtraction cannot wrap.
    std::size_t room = mText.size() >= mMaxLength ? 0 : mMaxLength - mText.size();
    if (insert.size() > room) {
      insert.resize(room);
      // A cut that leaves a lone high surrogate drops it. For example, with room 3, "ab" followed
      // by a pair becomes "ab".
      if (!insert.empty() && IsHighSurrogate(insert.back())) insert.pop_back();
    }
  }
  mText.insert(mCaret, insert);
  mCaret = mAnchor = mCaret + insert.size();
  // Changed runs even when nothing was inserted, because a non-empty selection may have been
  // erased.
  Changed();
}

void UI_TextEdit::Changed() {
  mDirty = true;
  ScrollToCaret();
  UI_Invalidate();
  if (mChanged) {
    // The edit is kept alive and the handler is copied, so the handler may destroy the edit or
    // reassign mChanged.
    auto keep = ui::KeepAlive(this);
    TextFunction f = mChanged;
    f(*this);
  }
}

void UI_TextEdit::Commit() {
  mDirty = false;
  // The committed text becomes the new baseline that Escape returns to.
  mTextAtFocus = mText;
  if (mCommit) {
    auto keep = ui::KeepAlive(this);
    TextFunction f = mCommit;
    f(*this);
  }
}

// The boundary skips the separators first, then the word. For example, in "foo  bar", going back
// from 8 stops at 5, and going back from 5 stops at 0.
std::size_t UI_TextEdit::WordBoundary(std::size_t from, int step) const {
  std::size_t i = from;
  if (step < 0) {
    while (i > 0 && !IsWordChar(mText[i - 1])) --i;
    while (i > 0 && IsWordChar(mText[i - 1])) --i;
  } else {
    while (i < mText.size() && !IsWordChar(mText[i])) ++i;
    while (i < mText.size() && IsWordChar(mText[i])) ++i;
  }
  return i;
}

bool UI_TextEdit::UI_DoKeyboardEvent(ui::UI_Node*, ui::KeyboardEvent const& event) {
  if (!UI_IsEnabled()) return false;
  unsigned mods = event.GetModKeys();
  bool shift = (mods & ui::ModKeys::kShift) != 0;
  bool control = (mods & ui::ModKeys::kControl) != 0;
  if (event.GetAction() == ui::KeyAction::kChar) {
    char16_t c = event.GetChar();
    // Characters below space, DEL, and anything typed with Control are not inserted, so shortcuts
    // such as Control+A reach the key-down handling below.
    if (c < 0x20 || c == 0x7F || control) return false;  // control characters come as key downs
    ReplaceSelection(std::u16string(1, c));
    return true;
  }
  if (event.GetAction() != ui::KeyAction::kDown) return false;
  std::size_t n = mText.size();
  // step moves one code unit, or two when it crosses a whole surrogate pair, and stops at 0 and n.
  auto step = [&](std::size_t i, int dir) -> std::size_t {
    if (dir < 0) {
      if (i == 0) return 0;
      --i;
      if (i > 0 && IsLowSurrogate(mText[i]) && IsHighSurrogate(mText[i - 1])) --i;
      return i;
    }
    if (i >= n) return n;
    ++i;
    if (i < n && IsLowSurrogate(mText[i]) && IsHighSurrogate(mText[i - 1])) ++i;
    return i;
  };
  switch (event.GetKey()) {
    case ui::Keys::kLeft:
    case ui::Keys::kRight: {
      int dir = event.GetKey() == ui::Keys::kLeft ? -1 : 1;
      // With a selection and neither Shift nor Control held, an arrow collapses the selection to
      // the edge in its direction instead of moving the caret.
      if (!shift && mCaret != mAnchor && !control) {
        SetCaret(dir < 0 ? GetSelectionStart() : GetSelectionEnd());
      } else {
        SetCaret(control ? WordBoundary(mCaret, dir) : step(mCaret, dir), shift);
      }
      return true;
    }
    case ui::Keys::kHome:
      SetCaret(0, shift);
      return true;
    case ui::Keys::kEnd:
      SetCaret(n, shift);
      return true;
    case ui::Keys::kBackspace:
    case ui::Keys::kDelete:
      if (mCaret == mAnchor) {
        int dir = event.GetKey() == ui::Keys::kBackspace ? -1 : 1;
        std::size_t other = control ? WordBoundary(mCaret, dir) : step(mCaret, dir);
        // At the start or the end there is nothing to delete, but the key is still consumed.
        if (other == mCaret) return true;
        // Moving the anchor turns the deletion into a selection, so one EraseSelection serves both
        // keys.
        mAnchor = other;
      }
      EraseSelection();
      Changed();
      return true;
    case ui::Keys::kReturn:
      Commit();
      return true;
    case ui::Keys::kEscape:
      if (mText == mTextAtFocus) return false;  // nothing to undo: let the dialog see Escape
      mText = mTextAtFocus;
      mCaret = mAnchor = mText.size();
      Changed();
      return true;
    default:
      if (control && event.GetKey() == 'A') {
        SelectAll();
        return true;
      }
      return false;
  }
}

std::size_t UI_TextEdit::IndexAt(float x) const {
  drawbot::TextLayout layout(mText, GetFont());
  layout.SetSingleLine(true);
  // A view x becomes a text x by removing the left inset and adding the scroll.
  return layout.IndexFromX(x - mInsetLeft + mScroll);
}

bool UI_TextEdit::UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) {
  if (!UI_IsEnabled()) return UI_InteractiveControlView::UI_DoMouseEvent(target, event);
  moxcore::geom::PointF p = event.GetLocalPosition();
  if (event.IsDown() && event.GetButton() == ui::MouseButton::kLeft) {
    if (!UI_HasKeyboardFocus()) UI_GainKeyboardFocus(ui::FocusChangeReason::kMouse);
    // A double or later click selects the whole text, not a word.
    if (event.GetClickCount() >= 2) {
      SelectAll();
    } else {
      SetCaret(IndexAt(p.x), (event.GetModKeys() & ui::ModKeys::kShift) != 0);
      mSelecting = true;
    }
    return true;
  }
  if (event.GetAction() == ui::MouseAction::kDrag && mSelecting) {
    SetCaret(IndexAt(p.x), true);
    return true;
  }
  // A release with the left button ends drag selection.
  if (event.IsUp() && event.GetButton() == ui::MouseButton::kLeft) {
    mSelecting = false;
    return true;
  }
  return UI_InteractiveControlView::UI_DoMouseEvent(target, event);
}

void UI_TextEdit::UI_FocusChanged(ui::FocusChangeReason reason) {
  if (UI_HasKeyboardFocus()) {
    // Gaining focus records the baseline for Escape. Losing focus with unsaved edits commits them.
    mTextAtFocus = mText;
  } else if (mDirty) {
    Commit();
  }
  UI_Invalidate();
  UI_InteractiveControlView::UI_FocusChanged(reason);
}

void UI_TextEdit::SetTextInsets(float left, float right) {
  mInsetLeft = std::max(0.0f, left);
  mInsetRight = std::max(0.0f, right);
  ScrollToCaret();
  UI_Invalidate();
}

float UI_TextEdit::GetCaretX() const {
  drawbot::TextLayout layout(mText, GetFont());
  layout.SetSingleLine(true);
  return static_cast<float>(mInsetLeft + layout.XFromIndex(mCaret) - mScroll);
}

void UI_TextEdit::ScrollToCaret() {
  drawbot::TextLayout layout(mText, GetFont());
  layout.SetSingleLine(true);
  // visible is held at 1 or more, so a field narrower than its insets still scrolls sensibly.
  float visible = std::max(1.0f, mRect.width - mInsetLeft - mInsetRight);
  float caret = static_cast<float>(layout.XFromIndex(mCaret));
  float full = layout.Size().x;
  // For example, with 100 pixels visible and the caret at 150 while mScroll is 0, mScroll becomes
  // 50.
  if (caret - mScroll > visible) mScroll = caret - visible;
  if (caret < mScroll) mScroll = caret;
  // The upper bound of full - visible + 1 lets the 1-pixel caret after the last character stay
  // inside the visible area.
  mScroll = std::clamp(mScroll, 0.0f, std::max(0.0f, full - visible + 1));
}

void UI_TextEdit::UI_Draw(drawbot::DrawContext& dc) {
  using moxcore::geom::RectF;
  RectF r(0, 0, mRect.width, mRect.height);
  bool focused = UI_HasKeyboardFocus();
  dc.FillRect(r, ui::GetColor(ui::theme::kEditBackground));
  dc.StrokeRect(
      r, drawbot::Pen(ui::GetColor(focused ? ui::theme::kEditBorderFocused : ui::theme::kEditBorder), 1.0));
  drawbot::TextLayout layout(mText, GetFont());
  layout.SetSingleLine(true);
  float textY = (r.height - layout.Size().y) / 2;
  dc.Save();
  // The text is clipped to the area between the insets, widened by 2 pixels on each side and kept
  // 1 pixel inside the border.
  dc.ClipRect(RectF(mInsetLeft - 2, 1, std::max(0.0f, r.width - mInsetLeft - mInsetRight + 4), r.height - 2));
  float originX = mInsetLeft - mScroll;
  // The selection is painted only while the field has focus, and before the text so the text stays
  // on top.
  if (focused && mCaret != mAnchor) {
    float x1 = static_cast<float>(layout.XFromIndex(GetSelectionStart()));
    float x2 = static_cast<float>(layout.XFromIndex(GetSelectionEnd()));
    dc.FillRect(RectF(originX + x1, 3, x2 - x1, r.height - 6), ui::GetColor(ui::theme::kSelection));
  }
  layout.Draw(dc.Cairo(), {originX, textY},
              ui::GetColor(UI_IsEnabled() ? ui::theme::kText : ui::theme::kTextDisabled));
  if (focused) {
    // The caret is a 1-pixel bar snapped to a whole pixel and inset 3 pixels from the top and
    // bottom.
    float x = std::floor(originX + static_cast<float>(layout.XFromIndex(mCaret)));
    dc.FillRect(RectF(x, 3, 1, r.height - 6), ui::GetColor(ui::theme::kCaret));
  }
  dc.Restore();
}

}  // namespace moxui::controls
