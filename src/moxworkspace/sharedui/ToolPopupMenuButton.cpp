/*
 * Draws one row of the tool pop-up menu and turns a click on it into a choice. A row keeps its
 * tool, its index in the stack and whether it is the stack's selected tool. A click passes that
 * index through the container to the menu's Choose. Drawing asks the menu's button for the tool's
 * icon. A row looks highlighted when the menu marks it or when it is hovered.
 */
#include "moxworkspace/sharedui/ToolPopupMenuButton.h"

#include <cmath>

#include "moxui/controls/UI_PictureButton.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/Theme.h"
#include "moxworkspace/sharedui/ToolPictureButton.h"
#include "moxworkspace/sharedui/ToolPopupMenu.h"
#include "moxworkspace/sharedui/ToolPopupMenuContainer.h"

namespace moxworkspace::sharedui {

using moxcore::geom::RectF;

ToolPopupMenuButton::ToolPopupMenuButton(ToolPopupMenuContainer& container, ToolPtr tool, long index,
                                         bool checked)
    : mContainer(container), mTool(std::move(tool)), mIndex(index), mChecked(checked) {
  UI_SetNodeID("ToolPopupMenuButton");
  SetToolTip(mTool->GetToolTipString(), mTool->GetToolTipWidth());
}

void ToolPopupMenuButton::SetHighlighted(bool on) {
  // It redraws only on a change, because the container's SetHighlight calls this for every row on
  // each pointer move.
  if (mHighlighted == on) return;
  mHighlighted = on;
  UI_Invalidate();
}

void ToolPopupMenuButton::OnClick(moxui::ui::MouseEvent const&) {
  // Choose hides the menu and calls into the button, so the row is held alive until the call
  // returns.
  auto keep = moxui::ui::KeepAlive(this);
  mContainer.GetMenu().Choose(mIndex);
}

void ToolPopupMenuButton::UI_Draw(moxui::drawbot::DrawContext& dc) {
  namespace theme = moxui::ui::theme;
  // The columns from the left are the tick (5 to 14), the icon at 20, the name from 46 to 50
  // pixels short of the right edge, and the shortcut right-aligned in 42 pixels ending 6 from the
  // edge; a 186-wide row gives the name 90 pixels.
  RectF r(0, 0, mRect.width, mRect.height);
  if (IsHighlighted()) dc.FillRect(r, moxui::ui::GetColor(theme::kMenuHighlight));
  auto ink = moxui::ui::GetColor(theme::kText);
  if (mChecked) {
    // A small tick in the left margin.
    dc.StrokePolygon({{5, r.height / 2}, {8, r.height / 2 + 4}, {14, r.height / 2 - 4}},
                     moxui::drawbot::Pen(ink, 1.5));
  }
  // After Choose or Detach the menu has no button, and the row is then drawn without its icon.
  if (ToolPictureButton* button = mContainer.GetMenu().GetButton()) {
    if (auto image = button->GetToolImage(*mTool, 0)) {
      float s = ToolPictureButton::kIconSize;
      dc.DrawImage(*image, RectF(20, std::floor((r.height - s) / 2), s, s));
    }
  }
  moxui::drawbot::Font font{moxui::ui::GetFontName(), moxui::ui::GetFontSize(), false, false};
  dc.DrawText(mTool->GetName(), RectF(46, 0, r.width - 96, r.height), font, ink,
              moxui::drawbot::TextAlign::kLeft);
  if (!mTool->GetShortcutString().empty())
    dc.DrawText(mTool->GetShortcutString(), RectF(r.width - 48, 0, 42, r.height), font,
                moxui::ui::GetColor(theme::kTextDisabled), moxui::drawbot::TextAlign::kRight);
}

}  // namespace moxworkspace::sharedui
