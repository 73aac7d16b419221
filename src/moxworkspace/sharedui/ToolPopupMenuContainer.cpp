/*
 * Paints the pop-up menu's ground and frame, and reaches its row buttons by child index, which
 * matches tool order because the menu appends them in that order.
 */
#include "moxworkspace/sharedui/ToolPopupMenuContainer.h"

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"
#include "moxworkspace/sharedui/ToolPopupMenuButton.h"

namespace moxworkspace::sharedui {

ToolPopupMenuContainer::ToolPopupMenuContainer(ToolPopupMenu& menu) : mMenu(menu) {
  UI_SetNodeID("ToolPopupMenuContainer");
}

ToolPopupMenuButton* ToolPopupMenuContainer::GetItem(long index) const {
  if (index < 0 || index >= ChildSize()) return nullptr;
  return dynamic_cast<ToolPopupMenuButton*>(ChildGet(index));
}

void ToolPopupMenuContainer::SetHighlight(long index) {
  // Every row is set, so the row highlighted before is cleared; -1 or an index out of range clears
  // all of them.
  for (long i = 0; i < ChildSize(); ++i)
    if (ToolPopupMenuButton* item = GetItem(i)) item->SetHighlighted(i == index);
}

void ToolPopupMenuContainer::UI_Draw(moxui::drawbot::DrawContext& dc) {
  moxcore::geom::RectF r(0, 0, mRect.width, mRect.height);
  dc.FillRect(r, moxui::ui::GetColor(moxui::ui::theme::kMenuBackground));
  // The half-pixel inset puts the 1-pixel stroke on whole pixels inside the edge.
  dc.StrokeRect(r.Inset(0.5f, 0.5f), moxui::ui::GetColor(moxui::ui::theme::kButtonBorder));
}

}  // namespace moxworkspace::sharedui
