#pragma once

#include <functional>
#include <string>

#include "moxui/controls/UI_TextEdit.h"

namespace moxui::controls {

// A text field for search terms: a magnifier at its left, a hint while it is empty and unfocused,
// and a clear button at its right while it holds text. Return, and a press on the clear button,
// run the search function; Escape empties a field that holds text.
class UI_SearchBox : public UI_TextEdit {
 public:
  using SearchFunction = std::function<void(UI_SearchBox&)>;

  UI_SearchBox();

  void SetHint(std::u16string hint);
  std::u16string const& GetHint() const { return mHint; }
  void SetSearchFunction(SearchFunction f) { mSearch = std::move(f); }
  // The clear button in the field's own coordinates; empty while the field is empty.
  moxcore::geom::RectF GetClearButtonRect() const;

  void UI_Draw(drawbot::DrawContext& dc) override;
  bool UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) override;
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;

 private:
  void RunSearch();

  std::u16string mHint;
  SearchFunction mSearch;
};

}  // namespace moxui::controls
