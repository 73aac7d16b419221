#pragma once

#include <memory>
#include <string>
#include <vector>

namespace moxui::utility {

// A native menu: items with text, a command id, enabled and checked states, separators and
// sub-menus. Popup menus, context menus and the menu bar are built from it.
class OS_Menu {
 public:
  struct Item {
    std::u16string text;
    long id = 0;  // 0 is no command: a dismissed menu answers it
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    std::shared_ptr<OS_Menu> subMenu;
  };

  OS_Menu() = default;

  void AppendItem(std::u16string const& text, long id, bool enabled = true, bool checked = false);
  void AppendSeparator();
  void AppendSubMenu(std::u16string const& text, std::shared_ptr<OS_Menu> subMenu);
  // Inserts before index (clamped to the end).
  void InsertItem(long index, std::u16string const& text, long id);
  void RemoveItemAt(long index);
  // Removes the first item with the id; answers whether there was one.
  bool RemoveItem(long id);
  void Clear() { mItems.clear(); }

  // State by command id (the first item with it, searching sub-menus too); false when absent.
  bool SetMenuEnable(long id, bool enabled);
  bool SetMenuCheck(long id, bool checked);
  bool SetMenuText(long id, std::u16string const& text);
  Item const* FindItem(long id) const;
  // Whether id names an enabled command item of this menu or a sub-menu.
  bool IsChoosable(long id) const;

  long GetNumberMenuItems() const { return static_cast<long>(mItems.size()); }
  // Null for an index out of range.
  Item const* GetItem(long index) const;
  Item* GetItem(long index);
  std::vector<Item> const& Items() const { return mItems; }

 private:
  Item* Find(long id);
  std::vector<Item> mItems;
};

std::unique_ptr<OS_Menu> CreateOSMenu();

}  // namespace moxui::utility
