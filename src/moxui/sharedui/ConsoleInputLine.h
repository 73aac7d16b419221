#pragma once

#include <functional>

#include "moxui/controls/UI_TextEdit.h"

namespace moxui::sharedui {

// The one-line entry field of the console and its views: Return hands the line over (and only
// Return: leaving the field runs nothing), Up and Down ask for the previous and next history entry.
class ConsoleInputLine : public controls::UI_TextEdit {
 public:
  using LineFunction = std::function<void(std::u16string const& line)>;
  using StepFunction = std::function<void(int direction)>;  // -1 previous, +1 next

  ConsoleInputLine();

  void SetEnterFunction(LineFunction f) { mEnter = std::move(f); }
  void SetHistoryFunction(StepFunction f) { mHistory = std::move(f); }

  bool UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) override;

 private:
  LineFunction mEnter;
  StepFunction mHistory;
};

}  // namespace moxui::sharedui
