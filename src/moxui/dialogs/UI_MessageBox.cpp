/*
 * Turns the box's title, message, buttons and choices into a platform dialog request owned by the
 * parent's window. It runs that request and keeps only the parts of the answer that are in range.
 */
#include "moxui/dialogs/UI_MessageBox.h"

#include "moxui/dialogs/Dialogs.h"

namespace moxui::dialogs {

UI_MessageBox::UI_MessageBox(std::u16string title, std::u16string message,
                             std::vector<std::u16string> buttons, ui::UI_Node* parent)
    : mTitle(std::move(title)),
      mMessage(std::move(message)),
      mButtons(std::move(buttons)),
      mParent(parent),
      mBody(new ui::UI_SubView(moxcore::geom::RectF(0, 0, 300, 80))) {
  // When no buttons are given, the box uses OK and Cancel, so it is never without a button.
  if (mButtons.empty()) mButtons = {u"OK", u"Cancel"};
  mBody->UI_SetNodeID("UI_MessageBox body");
}

long UI_MessageBox::RunModal() {
  platform::DialogRequest req;
  req.kind = platform::DialogKind::kMessageBox;
  req.title = mTitle;
  req.text = mMessage;
  req.buttons = mButtons;
  req.choices = mChoices;
  req.owner = OwnerOf(mParent);
  platform::DialogAnswer a = RunPlatformDialog(req);
  // A button index outside mButtons becomes -1, meaning the box was dismissed. The choice counts
  // only when a button was pressed and the index is valid in mChoices; otherwise ChosenIndex gives
  // -1.
  long button = a.button >= 0 && a.button < static_cast<long>(mButtons.size()) ? a.button : -1;
  mChosen = button >= 0 && a.choice >= 0 && a.choice < static_cast<long>(mChoices.size()) ? a.choice : -1;
  return button;
}

}  // namespace moxui::dialogs
