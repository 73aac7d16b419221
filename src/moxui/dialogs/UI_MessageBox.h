#pragma once

#include <string>
#include <vector>

#include "moxui/ui/UI_SubView.h"

namespace moxui::dialogs {

// A modal message box: a title, a message, a body view the caller may fill with controls, and
// buttons (default first). RunModal answers the index of the button pressed, -1 when dismissed.
class UI_MessageBox {
 public:
  UI_MessageBox(std::u16string title, std::u16string message, std::vector<std::u16string> buttons = {},
                ui::UI_Node* parent = nullptr);

  ui::UI_SubView* GetBody() const { return mBody.get(); }
  // Entries the user chooses from (a popup in the body); the answer's choice is ChosenIndex.
  void SetChoices(std::vector<std::u16string> choices) { mChoices = std::move(choices); }
  long RunModal();
  long ChosenIndex() const { return mChosen; }
  std::u16string const& GetTitle() const { return mTitle; }

 private:
  std::u16string mTitle;
  std::u16string mMessage;
  std::vector<std::u16string> mButtons;
  std::vector<std::u16string> mChoices;
  ui::UI_Node* mParent;
  ui::UI_SubViewPtr mBody;
  long mChosen = -1;
};

}  // namespace moxui::dialogs
