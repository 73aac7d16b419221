#pragma once

#include <functional>
#include <string>
#include <vector>

#include "moxui/controls/UI_InteractiveControlView.h"

namespace moxui::controls {

// A popup button: it shows the text of its chosen item and, on a left press, opens a menu of its
// items (separators, disabled and checked items included) below itself. Choosing an item other than
// the current one makes it the value and calls the changed function; so do Up and Down while the
// popup has keyboard focus. Setting the value from code does not notify.
class UI_Popup : public UI_InteractiveControlView {
 public:
  struct Item {
    std::u16string text;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
  };
  using ChangedFunction = std::function<void(UI_Popup&)>;

  UI_Popup();

  void SetItems(std::vector<Item> items);
  // Plain items, one per text, enabled and unchecked.
  void SetItems(std::vector<std::u16string> const& texts);
  void AppendItem(std::u16string text);
  void AppendSeparator();
  void RemoveAllItems();
  long GetItemCount() const { return static_cast<long>(mItems.size()); }
  // Null for an index out of range.
  Item const* GetItem(long index) const;

  void EnableItem(long index, bool enable);
  void EnableAllItems();
  void CheckItem(long index, bool check);
  void UncheckAllItems();
  // The index of the first item with that text, -1 when none.
  long FindItem(std::u16string const& text) const;

  // -1 shows nothing. An index out of range, of a separator, is refused (answers false).
  bool SetValue(long index);
  long GetValue() const { return mValue; }
  // The text of the chosen item; empty without one.
  std::u16string GetValueString() const;

  void SetChangedFunction(ChangedFunction f) { mChanged = std::move(f); }

  // Opens the menu as a left press does; answers whether the value changed.
  bool RunMenu();
  // Makes an item the value as if the user chose it: ignored for separators, disabled items,
  // indices out of range and the current value; otherwise notifies. Answers whether it changed.
  bool ChooseItem(long index);

  void UI_Draw(drawbot::DrawContext& dc) override;
  bool UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) override;
  bool UI_WantsKeyboardFocus() const override { return UI_IsEnabled(); }

 protected:
  bool OnPress(ui::MouseEvent const& event) override;

 private:
  long NextChoosable(long from, int step) const;

  std::vector<Item> mItems;
  long mValue = -1;
  ChangedFunction mChanged;
};

}  // namespace moxui::controls
