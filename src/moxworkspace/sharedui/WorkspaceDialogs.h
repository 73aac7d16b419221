#pragma once

#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/ui/UI_Node.h"

namespace moxworkspace::workspace {
class ManagerBase;
class Workspace;
}  // namespace moxworkspace::workspace

// The dialogs behind the workspace commands New, Delete and Reset. Every flow is modal, shows only
// localised texts and workspace names shortened for display, and lets errors raised by the manager pass
// to the caller without showing them. A cancelled dialog changes nothing.
namespace moxworkspace::workspaceutils {

// A workspace name as menus, popups and messages show it: shortened in the middle to a width of 100.
std::u16string ShortWorkspaceName(std::u16string const& name);

// Asks for the name of a new workspace and stores the live arrangement under it, making it current.
// When the name is taken, asks whether to replace that workspace; "yes" gives it the live arrangement
// in one step, so that a failure leaves the old workspace as it was. False only when the name dialog
// was cancelled.
bool RequestCreateNewWorkspace(moxui::drawbot::SupplierInterface const* supplier,
                               boost::intrusive_ptr<moxui::ui::UI_Node> parent,
                               workspace::ManagerBase& manager);

// The workspaces a delete removes for good: the user's own (those with an archived copy) other than the
// current one, in display order. Built-in and system workspaces are not among them: a deleted built-in
// comes back when the workspaces are reset, and a system workspace comes back at the next start.
std::vector<std::u16string> DeletableWorkspaceNames(workspace::ManagerBase const& manager);

// Offers the deletable workspaces and deletes the one chosen. With none, shows a note and answers false;
// otherwise answers whether a workspace was chosen.
bool ChooseDeleteWorkspace(moxui::drawbot::SupplierInterface const* supplier,
                           boost::intrusive_ptr<moxui::ui::UI_Node> parent, workspace::ManagerBase& manager);

// Asks whether to return the current workspace to its original layout and does so on "yes". False
// without a current workspace or when the person said no.
bool ConfirmRevertCurrWorkspace(moxui::drawbot::SupplierInterface const* supplier,
                                boost::intrusive_ptr<moxui::ui::UI_Node> parent,
                                workspace::ManagerBase& manager);

// Lets the person choose one of names (shown shortened, in the given order) in a message box with a
// popup; name receives the full name of the chosen entry. False when cancelled or names is empty.
bool GetWorkspaceNameForDelete(moxui::drawbot::SupplierInterface const* supplier,
                               boost::intrusive_ptr<moxui::ui::UI_Node> parent,
                               std::vector<std::u16string> const& names, std::u16string& name);
// The same over the workspace's main window.
bool GetWorkspaceNameForDelete(workspace::Workspace& workspace, std::vector<std::u16string> const& names,
                               std::u16string& name);

}  // namespace moxworkspace::workspaceutils
