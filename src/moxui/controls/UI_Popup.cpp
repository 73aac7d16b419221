/*
 * Keeps a list of items, any of which may be a separator, disabled or checked, plus the index of
 * the chosen item, or -1 for none. A press, Space or Return builds an OS menu from the items in
 * RunMenu, while Up and Down step to the nearest choosable item. Both paths end in ChooseItem,
 * which is the only place that calls the changed function. SetItems and SetValue keep the value on
 * a real, non-separator item or at -1. Drawing shows the chosen item's text with a down arrow at
 * the right.
 */
#include "moxui/controls/UI_Popup.h"

#include <cmath>

#include "moxui/controls/ControlImages.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/PopupMenu.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/Theme.h"
#include "moxui/utility/OS_Menu.h"

namespace moxui::controls {

UI_Popup::UI_Popup() {
  UI_SetNodeID("UI_Popup");
}

void UI_Popup::SetItems(std::vector<Item> items) {
  mItems = std::move(items);
  // If the value no longer names a real item, or now lands on a separator, it is reset to -1
  // rather than left pointing at some other item.
  if (mValue >= GetItemCount() || (mValue >= 0 && mItems[mValue].separator)) mValue = -1;
  UI_Invalidate();
}

void UI_Popup::SetItems(std::vector<std::u16string> const& texts) {
  std::vector<Item> items;
  // Item{t} leaves the other fields at their defaults: not a separator, enabled and unchecked.
  for (auto const& t : texts) items.push_back(Item{t});
  SetItems(std::move(items));
}

void UI_Popup::AppendItem(std::u16string text) {
  mItems.push_back(Item{std::move(text)});
}

void UI_Popup::AppendSeparator() {
  // The fields follow the struct's order: empty text, separator, disabled, unchecked.
  mItems.push_back(Item{{}, true, false, false});
}

void UI_Popup::RemoveAllItems() {
  SetItems(std::vector<Item>{});
}

UI_Popup::Item const* UI_Popup::GetItem(long index) const {
  return index >= 0 && index < GetItemCount() ? &mItems[index] : nullptr;
}

void UI_Popup::EnableItem(long index, bool enable) {
  if (index >= 0 && index < GetItemCount() && !mItems[index].separator) mItems[index].enabled = enable;
}

void UI_Popup::EnableAllItems() {
  for (Item& i : mItems) i.enabled = !i.separator;
}

void UI_Popup::CheckItem(long index, bool check) {
  if (index >= 0 && index < GetItemCount() && !mItems[index].separator) mItems[index].checked = check;
}

void UI_Popup::UncheckAllItems() {
  for (Item& i : mItems) i.checked = false;
}

long UI_Popup::FindItem(std::u16string const& text) const {
  for (long i = 0; i < GetItemCount(); ++i) {
    if (!mItems[i].separator && mItems[i].text == text) return i;
  }
  return -1;
}

bool UI_Popup::SetValue(long index) {
  // -1 is always accepted; with three items, for example, both 3 and -2 are refused.
  if (index != -1 && (index < -1 || index >= GetItemCount() || mItems[index].separator)) return false;
  if (mValue != index) {
    mValue = index;
    UI_Invalidate();
  }
  return true;
}

std::u16string UI_Popup::GetValueString() const {
  Item const* item = GetItem(mValue);
  return item ? item->text : std::u16string();
}

bool UI_Popup::ChooseItem(long index) {
  Item const* item = GetItem(index);
  if (!item || item->separator || !item->enabled || index == mValue) return false;
  // The changed function may drop the last reference to the popup or replace mChanged. Holding the
  // popup alive and calling a copy keeps both valid for the whole call.
  auto keep = ui::KeepAlive(this);
  mValue = index;
  UI_Invalidate();
  if (mChanged) {
    ChangedFunction f = mChanged;
    f(*this);
  }
  return true;
}

bool UI_Popup::RunMenu() {
  if (mItems.empty() || !UI_IsEnabled()) return false;
  auto keep = ui::KeepAlive(this);
  utility::OS_Menu menu;
  // Command ids are item indices plus one: 0 is the dismissed menu.
  for (long i = 0; i < GetItemCount(); ++i) {
    Item const& item = mItems[i];
    if (item.separator) {
      menu.AppendSeparator();
    } else {
      // The current value gets a check mark even when its item is not checked.
      menu.AppendItem(item.text, static_cast<unsigned long>(i + 1), item.enabled,
                      item.checked || i == mValue);
    }
  }
  unsigned long chosen =
      ui::UI_DoPopupMenu(menu, this, moxcore::geom::RectF(0, 0, mRect.width, mRect.height), true);
  // Zero means the menu was dismissed; an id above the current count is refused, so the index
  // stays in range.
  if (chosen == 0 || chosen > static_cast<unsigned long>(GetItemCount())) return false;
  return ChooseItem(static_cast<long>(chosen) - 1);
}

bool UI_Popup::OnPress(ui::MouseEvent const&) {
  RunMenu();
  return false;  // the menu took the release
}

long UI_Popup::NextChoosable(long from, int step) const {
  // The search starts one step past from. With from -1 and step 1 it reaches item 0; Up with no
  // value starts at -2 and finds nothing.
  for (long i = from + step; i >= 0 && i < GetItemCount(); i += step) {
    if (!mItems[i].separator && mItems[i].enabled) return i;
  }
  return -1;
}

bool UI_Popup::UI_DoKeyboardEvent(ui::UI_Node*, ui::KeyboardEvent const& event) {
  if (event.GetAction() != ui::KeyAction::kDown || !UI_IsEnabled()) return false;
  switch (event.GetKey()) {
    case ui::Keys::kUp:
    case ui::Keys::kDown: {
      long next = NextChoosable(mValue, event.GetKey() == ui::Keys::kDown ? 1 : -1);
      // At either end no item is found, but the key is still consumed.
      if (next >= 0) ChooseItem(next);
      return true;
    }
    case ui::Keys::kSpace:
    case ui::Keys::kReturn:
      RunMenu();
      return true;
    default:
      return false;
  }
}

void UI_Popup::UI_Draw(drawbot::DrawContext& dc) {
  moxcore::geom::RectF r(0, 0, mRect.width, mRect.height);
  drawbot::Path shape;
  shape.AddRoundedRect(r.Inset(0.5f, 0.5f), 3);
  dc.FillPath(shape, ui::GetColor(IsHovered() && UI_IsEnabled() ? ui::theme::kButtonFaceHover
                                                                : ui::theme::kPopupFace));
  dc.StrokePath(shape, drawbot::Pen(ui::GetColor(UI_HasKeyboardFocus() ? ui::theme::kEditBorderFocused
                                                                       : ui::theme::kButtonBorder),
                                    1.0));
  // Width reserved at the right for the arrow, which the text also keeps clear of.
  float arrowSpace = 18;
  if (drawbot::FileImageP arrow = ControlImages::Get("DownArrow")) {
    // With an arrow 8 wide in a popup 100 wide, the arrow goes at x = floor(100 - 18 + 5 - 2) =
    // 85.
    dc.DrawImage(
        *arrow,
        moxcore::geom::PointF(std::floor(r.width - arrowSpace + (arrowSpace - arrow->Width()) / 2 - 2),
                              std::floor((r.height - arrow->Height()) / 2)),
        UI_IsEnabled() ? 1.0 : 0.4);
  }
  drawbot::Font font{ui::GetFontName(), ui::GetFontSize(), false, false};
  dc.DrawText(GetValueString(),
              moxcore::geom::RectF(6, 0, std::max(0.0f, r.width - 6 - arrowSpace), r.height), font,
              ui::GetColor(UI_IsEnabled() ? ui::theme::kText : ui::theme::kTextDisabled));
}

}  // namespace moxui::controls
