/*
 * Builds the studio's tools palette and answers questions about it from anywhere in the studio.
 * The constructor turns a table of tool stacks into picture buttons: each stack's first entry
 * makes the button and later entries become sub-tools in its popup. Every button is registered in
 * mMap, which later lookups by tool ID go through. Describe prints the active tool, each button
 * and any open tool menu as text lines. The static helpers find the workspace's first palette by
 * type and read its active tool or its icon, or pass a bare letter key to its shortcut handling.
 */
#include "panels/ToolsPanel.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "moxcore/utility/TextConversion.h"
#include "moxui/controls/UI_TextEdit.h"
#include "moxui/ui/UI_Node.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/sharedui/ToolPopupMenu.h"

namespace studio {

namespace ws = moxworkspace::workspace;
namespace sui = moxworkspace::sharedui;

namespace {
// Formats a rectangle as its left, top, width and height separated by single spaces, e.g. "10 20
// 30 40".
std::string R(moxcore::geom::Rect const& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height);
}
}  // namespace

ToolsPanel::ToolsPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
    : ToolsTab(workspace, frame, false, kType, u"Tools") {
  using Entry = std::tuple<long, std::u16string, std::string, std::u16string, std::u16string>;
  // Each inner vector is one button. A tuple holds the tool ID, display name, image name, shortcut
  // letter and tooltip hint; Vertical Type's shortcut string is empty.
  std::vector<std::vector<Entry>> const buttons = {
      {{kSelection, u"Selection", "tool_selection", u"V", u"Selects and moves clips"}},
      {{kRazor, u"Razor", "tool_razor", u"C", u"Cuts clips in two"}},
      {{kSlip, u"Slip", "tool_slip", u"Y", u"Moves a clip's content inside it"},
       {kSlide, u"Slide", "tool_slide", u"U", u"Moves a clip between its neighbours"}},
      {{kPen, u"Pen", "tool_pen", u"P", u"Sets keyframes"}},
      {{kHand, u"Hand", "tool_hand", u"H", u"Scrolls the timeline"}},
      {{kZoom, u"Zoom", "tool_zoom", u"Z", u"Zooms the timeline"}},
      {{kTypeTool, u"Type", "tool_type", u"T", u"Adds a title"},
       {kVerticalTypeTool, u"Vertical Type", "tool_vtype", u"", u"Adds a vertical title"}},
  };
  // Dividers set the cutting tools apart from the keyframe pen and the viewing and title tools.
  std::vector<size_t> const dividersAfter = {1, 3};
  // Button IDs are separate from tool IDs and count up from 1 in table order, so the seven stacks
  // get button IDs 1 to 7.
  long buttonID = 1;
  for (size_t b = 0; b < buttons.size(); ++b) {
    auto const& stack = buttons[b];
    sui::ToolPictureButtonPtr button;
    // The first entry of a stack creates the button with that tool; each later entry joins that
    // button as a sub-tool.
    for (auto const& [id, name, png, shortcut, hint] : stack) {
      sui::ToolPtr tool(new sui::Tool(id, name, png));
      tool->SetShortcutString(shortcut);
      tool->SetToolTipHintString(hint);
      if (button) {
        button->AddSubTool(tool);
      } else {
        button = new sui::ToolPictureButton(buttonID++, tool, GetResources(), GetImageCache());
      }
    }
    // Runs once per button, after its whole stack has been added.
    button->UpdateToolTip();
    mMap.AddButtonToToolTab(this, button);
    // Compared against the stack index b, so separators follow the Razor button (b = 1) and the
    // Pen button (b = 3), which gives the groups Selection and Razor, then Slip/Slide and Pen,
    // then Hand, Zoom and Type.
    if (std::find(dividersAfter.begin(), dividersAfter.end(), b) != dividersAfter.end()) AddSeparator();
  }
  // A new palette therefore starts with Selection active.
  mMap.GetToolButtonFromToolID(kSelection)->ActivateButton(0);
}

sui::Tool* ToolsPanel::GetActiveTool() const {
  // The map is asked whether it knows the ID before the tool is fetched, so an active ID with no
  // registered tool gives null.
  if (!mMap.IsToolButtonFromToolID(GetActiveToolID())) return nullptr;
  return mMap.GetToolFromToolID(GetActiveToolID()).get();
}

std::string ToolsPanel::Describe() const {
  sui::Tool* active = GetActiveTool();
  // The header line reads "tools active <name> id <n> column <0|1>", with "none" when no tool is
  // active.
  std::string out = "tools active " + (active ? moxcore::UTF16to8(active->GetName()) : std::string("none")) +
                    " id " + std::to_string(GetActiveToolID()) + " column " + (IsVertical() ? "1" : "0") +
                    "\n";
  for (sui::ToolPictureButton* button : GetToolPictureButtons()) {
    // The rectangle is converted to global coordinates, so it can be compared with rectangles
    // printed by other panels.
    moxcore::geom::Rect r = button->UI_LocalToGlobal(button->UI_GetLocalRect(false));
    out += "toolbutton " + std::to_string(button->GetID()) + " " +
           moxcore::UTF16to8(button->GetSelectedTool()->GetName()) + " rect " + R(r) + " down " +
           (button->IsDown() ? "1" : "0") + " tools " + std::to_string(button->GetSubToolSize()) + "\n";
    // Menu rows are printed only while the button's popup is shown; row i is named by the button's
    // tool i.
    if (sui::ToolPopupMenu* menu = button->GetPopupMenu(); menu && menu->UI_IsShown())
      for (long i = 0; i < menu->GetItemCount(); ++i)
        out += "toolmenu " + std::to_string(button->GetID()) + " " + std::to_string(i) + " " +
               moxcore::UTF16to8(button->GetTool(i)->GetName()) + " rect " + R(menu->GetItemGlobalRect(i)) +
               "\n";
  }
  return out;
}

ToolsPanel* ToolsPanel::Find(ws::Workspace const& workspace) {
  // Looks the tab up by kType; the dynamic_cast yields null when no tab of that type exists or
  // when the tab found is not a ToolsPanel.
  return dynamic_cast<ToolsPanel*>(ws::WorkspaceUtils::FindFirstTabOfType(workspace, kType, nullptr));
}

std::u16string ToolsPanel::ActiveToolName(ws::Workspace const& workspace) {
  ToolsPanel* panel = Find(workspace);
  sui::Tool* tool = panel ? panel->GetActiveTool() : nullptr;
  return tool ? tool->GetName() : std::u16string();
}

moxui::drawbot::FileImageP ToolsPanel::ActiveToolIcon(ws::Workspace const& workspace) {
  ToolsPanel* panel = Find(workspace);
  sui::Tool* tool = panel ? panel->GetActiveTool() : nullptr;
  // The icon comes from the tool's parent button, so a tool without a parent button gives null.
  if (!tool || !tool->GetParentButton()) return nullptr;
  return tool->GetParentButton()->GetToolImage(*tool, 0);
}

bool ToolsPanel::HandleShortcut(ws::Workspace& workspace, long key, unsigned modKeys) {
  // Only key codes 'A' to 'Z' with no modifier pass this test. Codes for lowercase letters and any
  // key with a modifier return false, which leaves those keys to other handlers.
  if (modKeys != 0 || key < 'A' || key > 'Z') return false;
  // While a text field has focus, letters belong to the typing and must not switch tools.
  if (dynamic_cast<moxui::controls::UI_TextEdit*>(moxui::ui::UI_Node::UI_GetKeyboardFocusLeafNode()))
    return false;
  ToolsPanel* panel = Find(workspace);
  // The letter is passed on as a UTF-16 character; the result says whether some tool's shortcut
  // took it.
  return panel && panel->DoToolShortcut(static_cast<char16_t>(key));
}

}  // namespace studio
