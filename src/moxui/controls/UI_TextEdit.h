#pragma once

#include <functional>
#include <string>

#include "moxui/controls/UI_InteractiveControlView.h"
#include "moxui/drawbot/Font.h"

namespace moxui::controls {

// A single-line text field. Typed characters replace the selection at the caret; Backspace,
// Delete, Left, Right, Home and End edit and move as usual (Shift extends the selection, Control
// with Left and Right moves by word, Control+A selects all). Return commits the text, Escape puts
// back the text it had when editing began. A press places the caret; a drag selects.
class UI_TextEdit : public UI_InteractiveControlView {
 public:
  using TextFunction = std::function<void(UI_TextEdit&)>;

  explicit UI_TextEdit(std::u16string text = {});

  // Replaces the text (line breaks become spaces, the text is cut to the maximum length) and puts
  // the caret at its end; does not notify.
  void SetText(std::u16string const& text);
  std::u16string const& GetText() const { return mText; }
  // 0: no limit. Longer text is cut.
  void SetMaxLength(std::size_t maxLength);

  std::size_t GetCaret() const { return mCaret; }
  void SetCaret(std::size_t index, bool extendSelection = false);
  // Selection as [start, end); start == end when nothing is selected.
  std::size_t GetSelectionStart() const { return std::min(mAnchor, mCaret); }
  std::size_t GetSelectionEnd() const { return std::max(mAnchor, mCaret); }
  void SelectAll();
  std::u16string GetSelectedText() const;
  // Inserts text at the caret in place of the selection, as typing does (notifies).
  void ReplaceSelection(std::u16string const& text);

  // After every change of the text by the user.
  void SetChangedFunction(TextFunction f) { mChanged = std::move(f); }
  // On Return, and when the field loses keyboard focus with changed text.
  void SetCommitFunction(TextFunction f) { mCommit = std::move(f); }

  // The x of the caret in the field's own coordinates (after scrolling).
  float GetCaretX() const;
  // Room kept free of text at the left and right ends (for icons of derived fields).
  void SetTextInsets(float left, float right);

  void UI_Draw(drawbot::DrawContext& dc) override;
  bool UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) override;
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;
  bool UI_WantsKeyboardFocus() const override { return UI_IsEnabled(); }
  void UI_FocusChanged(ui::FocusChangeReason reason) override;

 protected:
  drawbot::Font GetFont() const;
  float GetLeftInset() const { return mInsetLeft; }
  float GetRightInset() const { return mInsetRight; }

 private:
  std::size_t IndexAt(float x) const;
  std::size_t WordBoundary(std::size_t from, int step) const;
  void Changed();
  void Commit();
  void ScrollToCaret();
  void EraseSelection();

  std::u16string mText;
  std::u16string mTextAtFocus;
  std::size_t mCaret = 0;
  std::size_t mAnchor = 0;
  std::size_t mMaxLength = 0;
  float mScroll = 0;
  float mInsetLeft = 4.0f;
  float mInsetRight = 4.0f;
  bool mSelecting = false;
  bool mDirty = false;  // changed since the last commit
  TextFunction mChanged;
  TextFunction mCommit;
};

}  // namespace moxui::controls
