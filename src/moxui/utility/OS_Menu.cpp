/*
 * Keeps a menu as a vector of items, each with text, id, enabled, checked, separator and submenu
 * fields, built by append and insert calls. Lookups by id search submenus depth-first. Index-based
 * calls address only this menu's own items and ignore, or answer null for, indexes out of range.
 */
#include "moxui/utility/OS_Menu.h"

#include <algorithm>

namespace moxui::utility {

void OS_Menu::AppendItem(std::u16string const& text, long id, bool enabled, bool checked) {
  mItems.push_back(Item{text, id, enabled, checked, false, nullptr});
}

void OS_Menu::AppendSeparator() {
  // Separators are marked disabled; Find skips them whatever their id.
  Item sep;
  sep.separator = true;
  sep.enabled = false;
  mItems.push_back(sep);
}

void OS_Menu::AppendSubMenu(std::u16string const& text, std::shared_ptr<OS_Menu> subMenu) {
  // Find descends into this item rather than matching its id, and RemoveItem passes over it.
  Item item;
  item.text = text;
  item.subMenu = std::move(subMenu);
  mItems.push_back(item);
}

void OS_Menu::InsertItem(long index, std::u16string const& text, long id) {
  // Out-of-range indexes are pinned: -3 inserts at the front, and any index past the end appends.
  index = std::clamp(index, 0L, GetNumberMenuItems());
  mItems.insert(mItems.begin() + index, Item{text, id, true, false, false, nullptr});
}

void OS_Menu::RemoveItemAt(long index) {
  if (index >= 0 && index < GetNumberMenuItems()) mItems.erase(mItems.begin() + index);
}

bool OS_Menu::RemoveItem(long id) {
  // Removes only from this menu, not from submenus, and only the first item with that id.
  auto it = std::find_if(mItems.begin(), mItems.end(),
                         [id](Item const& i) { return !i.separator && !i.subMenu && i.id == id; });
  if (it == mItems.end()) return false;
  mItems.erase(it);
  return true;
}

OS_Menu::Item* OS_Menu::Find(long id) {
  for (Item& i : mItems) {
    if (i.separator) continue;
    if (i.subMenu) {
      // Depth-first: a match inside an earlier submenu wins over a later item of this menu with
      // the same id.
      if (Item* sub = i.subMenu->Find(id)) return sub;
    } else if (i.id == id) {
      return &i;
    }
  }
  return nullptr;
}

OS_Menu::Item const* OS_Menu::FindItem(long id) const {
  // The cast only lets the const lookup share Find; the result is handed back as const.
  return const_cast<OS_Menu*>(this)->Find(id);
}

bool OS_Menu::SetMenuEnable(long id, bool enabled) {
  Item* i = Find(id);
  if (i) i->enabled = enabled;
  return i != nullptr;
}

bool OS_Menu::SetMenuCheck(long id, bool checked) {
  Item* i = Find(id);
  if (i) i->checked = checked;
  return i != nullptr;
}

bool OS_Menu::SetMenuText(long id, std::u16string const& text) {
  Item* i = Find(id);
  if (i) i->text = text;
  return i != nullptr;
}

bool OS_Menu::IsChoosable(long id) const {
  // Id 0 is never choosable, even when an item carries it.
  if (id == 0) return false;
  Item const* i = FindItem(id);
  return i && i->enabled;
}

OS_Menu::Item const* OS_Menu::GetItem(long index) const {
  return index >= 0 && index < GetNumberMenuItems() ? &mItems[static_cast<size_t>(index)] : nullptr;
}

OS_Menu::Item* OS_Menu::GetItem(long index) {
  return index >= 0 && index < GetNumberMenuItems() ? &mItems[static_cast<size_t>(index)] : nullptr;
}

std::unique_ptr<OS_Menu> CreateOSMenu() {
  return std::make_unique<OS_Menu>();
}

}  // namespace moxui::utility
