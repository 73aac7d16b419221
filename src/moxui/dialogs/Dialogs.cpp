/*
 * Turns simple dialog calls into platform DialogRequest values and runs them through the
 * platform's RunDialog. A dialog is owned by the native window of the parent node's top-level
 * window, or by none (0). Button index 0 is always the first, accepting button.
 */
#include "moxui/dialogs/Dialogs.h"

#include "moxui/ui/OS_Window.h"
#include "moxui/ui/UI_NodeManager.h"

#include <cstdlib>

#include "moxcore/utility/TextConversion.h"

namespace moxui::dialogs {

// A null parent, or a node with no top-level window, gives 0: the dialog has no owner.
ui::PlatformWindow OwnerOf(ui::UI_Node* parent) {
  ui::OS_Window* w = parent ? parent->UI_GetTopLevelWindow() : nullptr;
  return w ? w->GetPlatformWindow() : 0;
}

platform::DialogAnswer RunPlatformDialog(platform::DialogRequest const& request) {
  return ui::UI_NodeManager::Get()->GetPlatform().RunDialog(request);
}

bool SimpleInputBox(std::u16string const& title, std::u16string const& label, std::u16string& text,
                    ui::UI_Node* parent) {
  platform::DialogRequest req;
  req.kind = platform::DialogKind::kInputBox;
  req.title = title;
  req.text = label;
  req.initialText = text;
  req.buttons = {u"OK", u"Cancel"};
  req.owner = OwnerOf(parent);
  platform::DialogAnswer a = RunPlatformDialog(req);
  // Any answer other than the first button leaves text untouched.
  if (a.button != 0) return false;
  text = a.text;
  return true;
}

bool SimpleConfirmationBox(std::u16string const& title, std::u16string const& text,
                           std::u16string const& okText, std::u16string const& cancelText,
                           ui::UI_Node* parent) {
  platform::DialogRequest req;
  req.kind = platform::DialogKind::kConfirmation;
  req.title = title;
  req.text = text;
  // Empty captions fall back to OK and Cancel one by one, so only one of them may be replaced.
  req.buttons = {okText.empty() ? u"OK" : okText, cancelText.empty() ? u"Cancel" : cancelText};
  req.owner = OwnerOf(parent);
  return RunPlatformDialog(req).button == 0;
}

std::u16string ExpandHome(std::u16string const& path) {
  // "~/docs" becomes HOME + "/docs" and "~" alone becomes HOME. "~x" and paths not starting with
  // "~" come back unchanged.
  if (path.empty() || path[0] != u'~' || (path.size() > 1 && path[1] != u'/')) return path;
  char const* home = std::getenv("HOME");
  // An unset or empty HOME leaves the path as typed.
  if (!home || !*home) return path;
  return moxcore::PathToUTF16(home) + path.substr(1);
}

}  // namespace moxui::dialogs

namespace moxui::messagebox {

void ShowNote(std::u16string const& text, std::u16string const& title, ui::UI_Node* parent) {
  platform::DialogRequest req;
  req.kind = platform::DialogKind::kNote;
  req.title = title;
  req.text = text;
  req.buttons = {u"OK"};
  req.owner = dialogs::OwnerOf(parent);
  dialogs::RunPlatformDialog(req);
}

}  // namespace moxui::messagebox
