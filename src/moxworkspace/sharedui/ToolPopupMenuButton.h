#pragma once

#include "moxui/controls/UI_InteractiveControlView.h"
#include "moxworkspace/sharedui/Tool.h"

namespace moxworkspace::sharedui {

class ToolPopupMenuContainer;

// One row of a tool pop-up menu: a check mark on the stack's selected tool, the tool's icon, name and
// shortcut. A click chooses the tool.
class ToolPopupMenuButton : public moxui::controls::UI_InteractiveControlView {
 public:
  ToolPopupMenuButton(ToolPopupMenuContainer& container, ToolPtr tool, long index, bool checked);

  Tool* GetTool() const { return mTool.get(); }
  long GetIndex() const { return mIndex; }
  bool IsChecked() const { return mChecked; }
  void SetHighlighted(bool on);
  bool IsHighlighted() const { return mHighlighted || IsHovered(); }

  void UI_Draw(moxui::drawbot::DrawContext& dc) override;

 protected:
  void OnClick(moxui::ui::MouseEvent const& event) override;

 private:
  ToolPopupMenuContainer& mContainer;
  ToolPtr mTool;
  long mIndex;
  bool mChecked;
  bool mHighlighted = false;
};

}  // namespace moxworkspace::sharedui
