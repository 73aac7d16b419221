#pragma once

#include <string>

#include "moxcore/geom/Rect.h"
#include "moxui/ui/OS_PopupWindow.h"

namespace moxworkspace::sharedui {

// The small window that shows a tool button's tooltip below the button after the pointer rested on it.
// One per palette, shown and hidden as the pointer moves between its buttons.
class ToolTipPopup : public moxui::ui::OS_PopupWindow {
 public:
  explicit ToolTipPopup(moxui::ui::OS_Window* owner);

  // Shows text with its top left at a global point; a width above 0 wraps the text at that width.
  void ShowText(std::u16string const& text, long width, moxcore::geom::Point const& globalTopLeft);
  void Hide();
  std::u16string const& GetText() const { return mText; }
  bool IsShowing() const { return UI_IsShown(); }

  void UI_Draw(moxui::drawbot::DrawContext& dc) override;

 private:
  std::u16string mText;
  long mWidth = 0;
};

}  // namespace moxworkspace::sharedui
