#pragma once

#include "moxui/ui/UI_SubView.h"

namespace moxworkspace::sharedui {

class ToolPopupMenu;
class ToolPopupMenuButton;

// The content of a tool pop-up menu: its ground and frame, and one row button per tool.
class ToolPopupMenuContainer : public moxui::ui::UI_SubView {
 public:
  explicit ToolPopupMenuContainer(ToolPopupMenu& menu);

  ToolPopupMenu& GetMenu() const { return mMenu; }
  // Null for an index out of range.
  ToolPopupMenuButton* GetItem(long index) const;
  // Highlights one row (-1: none), as the pointer over it does.
  void SetHighlight(long index);

  void UI_Draw(moxui::drawbot::DrawContext& dc) override;

 private:
  ToolPopupMenu& mMenu;
};

}  // namespace moxworkspace::sharedui
