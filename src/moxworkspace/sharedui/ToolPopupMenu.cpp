/*
 * Builds and drives the pop-up window that lists a stacked tool button's tools, one row button per
 * tool, inside a container view sized from the button's tool count. Rows are added in tool order,
 * so a row's child index, its stored index and the tool index all agree, and the hit-testing in
 * ItemAtGlobal and TrackHeldPointer relies on that. Choose is the exit for both a pick and a
 * dismissal: it clears the link to the button before hiding and reporting, so any later Choose
 * reports nothing.
 */
#include "moxworkspace/sharedui/ToolPopupMenu.h"

#include "moxui/ui/RefCountedObject.h"
#include "moxworkspace/sharedui/ToolPictureButton.h"
#include "moxworkspace/sharedui/ToolPopupMenuButton.h"
#include "moxworkspace/sharedui/ToolPopupMenuContainer.h"

namespace moxworkspace::sharedui {

namespace {
moxcore::geom::Rect MenuRect(ToolPictureButton& button, moxcore::geom::Point const& topLeft) {
  // The height is one row per tool plus 4 pixels, a 2-pixel margin above and below the rows; e.g.
  // 3 tools give 3 * 24 + 4 = 76.
  return {topLeft.x, topLeft.y, ToolPopupMenu::kWidth,
          ToolPopupMenu::kRowHeight * button.GetSubToolSize() + 4};
}
}  // namespace

ToolPopupMenu::ToolPopupMenu(ToolPictureButton& button, moxcore::geom::Point const& globalTopLeft)
    : OS_PopupWindow(button.UI_GetTopLevelWindow(), MenuRect(button, globalTopLeft), true), mButton(&button) {
  UI_SetNodeID("ToolPopupMenu");
  mContainer = new ToolPopupMenuContainer(*this);
  moxcore::geom::RectF client(0, 0, static_cast<float>(kWidth),
                              static_cast<float>(kRowHeight * button.GetSubToolSize() + 4));
  mContainer->UI_SetLocalRectF(client);
  // Row i stands at y = 2 + 24 * i and is inset 2 pixels on each side, so each row is 186 wide;
  // only the row whose index equals the button's selected index is checked.
  for (long i = 0; i < button.GetSubToolSize(); ++i) {
    boost::intrusive_ptr<ToolPopupMenuButton> row(
        new ToolPopupMenuButton(*mContainer, button.GetTool(i), i, i == button.GetSelectedToolIndex()));
    row->UI_SetLocalRectF(moxcore::geom::RectF(2, 2 + static_cast<float>(i * kRowHeight), kWidth - 4,
                                               static_cast<float>(kRowHeight)));
    mContainer->ChildPushBack(row);
  }
  ChildPushBack(mContainer);
  UI_Show(true);
  UI_BringToTop();
}

ToolPopupMenu::~ToolPopupMenu() = default;

long ToolPopupMenu::GetItemCount() const {
  return mContainer->ChildSize();
}

moxcore::geom::Rect ToolPopupMenu::GetItemGlobalRect(long index) const {
  ToolPopupMenuButton* item = mContainer->GetItem(index);
  if (!item) return {};
  return item->UI_LocalToGlobal(item->UI_GetLocalRect(false));
}

long ToolPopupMenu::ItemAtGlobal(moxcore::geom::Point const& global) const {
  if (!UI_IsShown()) return -1;
  // Rows are tested in order and the first one holding the point wins; a hidden menu reports no
  // item.
  for (long i = 0; i < GetItemCount(); ++i)
    if (GetItemGlobalRect(i).Contains(global)) return i;
  return -1;
}

void ToolPopupMenu::TrackHeldPointer(moxcore::geom::Point const& global) {
  mContainer->SetHighlight(ItemAtGlobal(global));
}

void ToolPopupMenu::Choose(long index) {
  // The menu is kept alive across the hide and the call into the button. mButton is cleared first,
  // so a re-entrant Choose or OnMouseDownOutside finds no button.
  auto keep = moxui::ui::KeepAlive(this);
  ToolPictureButton* button = mButton;
  mButton = nullptr;
  UI_Show(false);
  if (button) button->PopupToolMenuChanged(index);
}

void ToolPopupMenu::OnMouseDownOutside() {
  Choose(-1);
}

}  // namespace moxworkspace::sharedui
