/*
 * Sends Return and the Up and Down keys to the console's callbacks, leaving every other key to the
 * base editor.
 */
#include "moxui/sharedui/ConsoleInputLine.h"

namespace moxui::sharedui {

ConsoleInputLine::ConsoleInputLine() {
  UI_SetNodeID("ConsoleInputLine");
}

bool ConsoleInputLine::UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) {
  if (event.GetAction() == ui::KeyAction::kDown && UI_IsEnabled()) {
    switch (event.GetKey()) {
      case ui::Keys::kReturn:
        if (mEnter) {
          boost::intrusive_ptr<ConsoleInputLine> self = ui::KeepAlive(this);  // the line may close its panel
          // The text is copied and the field cleared before the callback runs, so anything the
          // callback writes into the field stays.
          std::u16string line = GetText();
          SetText(u"");
          mEnter(line);
        }
        // Return is consumed even when no callback is set.
        return true;
      case ui::Keys::kUp:
      case ui::Keys::kDown:
        if (mHistory) mHistory(event.GetKey() == ui::Keys::kUp ? -1 : 1);
        return true;
      default:
        break;
    }
  }
  // Key releases, a disabled field and all other keys get ordinary editing.
  return UI_TextEdit::UI_DoKeyboardEvent(target, event);
}

}  // namespace moxui::sharedui
