#pragma once

#include <string>
#include <vector>

#include "moxui/platform/Platform.h"
#include "moxui/ui/UI_SubView.h"

namespace moxui::ui {
class UI_Node;
}

namespace moxui::dialogs {

// Asks for a line of text. text holds the initial text and receives the answer; false when the
// user cancelled (text unchanged).
bool SimpleInputBox(std::u16string const& title, std::u16string const& label, std::u16string& text,
                    ui::UI_Node* parent = nullptr);
// Asks a yes/no question; true for the first (default) button. Empty captions mean OK and Cancel.
bool SimpleConfirmationBox(std::u16string const& title, std::u16string const& text,
                           std::u16string const& okText = {}, std::u16string const& cancelText = {},
                           ui::UI_Node* parent = nullptr);

// Every dialog goes through the platform: a window's native handle for a parent node, and the
// platform's modal dialog.
ui::PlatformWindow OwnerOf(ui::UI_Node* parent);
// A file name as typed by a person: a leading "~" (alone or before "/") stands for the home folder
// (HOME); anything else is left as it is.
std::u16string ExpandHome(std::u16string const& path);
platform::DialogAnswer RunPlatformDialog(platform::DialogRequest const& request);

}  // namespace moxui::dialogs

namespace moxui::messagebox {

// A note with a single OK button.
void ShowNote(std::u16string const& text, std::u16string const& title = {}, ui::UI_Node* parent = nullptr);

}  // namespace moxui::messagebox
