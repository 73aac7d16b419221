/*
 * Holds the dialog flows behind the workspace commands. Each asks the person through a modal box
 * over parent and then calls the workspace manager. New asks for a name and, if that name is
 * taken, asks whether to replace it. Delete offers only stored user workspaces other than the
 * current one, and Reset confirms before reverting the current workspace. A flow answers false
 * when the person cancels or nothing can be done, and names shown in dialogs are shortened in the
 * middle.
 */
#include "moxworkspace/sharedui/WorkspaceDialogs.h"

#include <algorithm>

#include "moxcore/config/Localizer.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/ReplaceInString.h"
#include "moxcore/utility/TruncateUIStringInMiddle.h"
#include "moxui/controls/UI_Popup.h"
#include "moxui/controls/UI_StaticText.h"
#include "moxui/dialogs/Dialogs.h"
#include "moxui/dialogs/UI_MessageBox.h"
#include "moxworkspace/manager/ManagerBase.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/persistence/WorkspaceErrors.h"

namespace moxworkspace::workspaceutils {

namespace {

constexpr char kNewTitle[] = "$$$/moxworkspace/workspaceutils/NewWSTitle=New Workspace";
constexpr char kNewLabel[] = "$$$/moxworkspace/workspaceutils/NewWSLabel=Name:";
constexpr char kNewDefaultName[] = "$$$/moxworkspace/workspaceutils/NewWSDefName=Untitled Workspace";
constexpr char kReplacePrompt[] =
    "$$$/moxworkspace/workspaceutils/ReplaceWSPrompt=A workspace called \"@0\" already exists.  Would you "
    "like to replace \"@1\"?";
constexpr char kReplaceTitle[] = "$$$/moxworkspace/workspaceutils/ReplaceWSTitle=New Workspace";
constexpr char kNothingToDelete[] = "$$$/moxworkspace/workspaceutils/NewWSNoWS=No User workspaces Defined";
constexpr char kNothingToDeleteTitle[] = "$$$/moxworkspace/workspaceutils/NewWSError=Error";
constexpr char kResetText[] =
    "$$$/moxworkspace/workspaceutils/RestoreWSText=Are you sure you want to reset '@0' to its original "
    "layout?";
constexpr char kResetTitle[] = "$$$/moxworkspace/workspaceutils/RestoreWSTitle=Reset Workspace";
constexpr char kResetYes[] = "$$$/moxworkspace/workspaceutils/ResetWSConfirmBtn=&Yes";
constexpr char kResetNo[] = "$$$/moxworkspace/workspaceutils/ResetWSCancelBtn=&No";
constexpr char kDeleteTitle[] = "$$$/moxworkspace/workspaceutils/DeleteWSTitle=Delete Workspace";
constexpr char kDeleteLabel[] = "$$$/moxworkspace/workspaceutils/DeleteWSLabel=Name:";

// The localized text for a "$$$/…=default" key.
std::u16string Text(char const* key) {
  return moxcore::config::Localizer::Get().Localize(key);
}

// Gives the workspace name the live arrangement and makes it current, without a moment in which the
// old workspace is gone and the new one not yet stored: the document is replaced in place.
void ReplaceWorkspace(workspace::ManagerBase& manager, std::u16string const& name) {
  // When the name is already current, saving under it is enough.
  if (name == manager.GetCurrentWorkspace()) {
    manager.SaveWorkspace(name);
    return;
  }
  moxcore::proplist::PropList live;
  // The live arrangement is read into a property list to be stored under the name.
  manager.GetCurrentWorkspace(live);
  if (manager.AddWorkspace(name, live, true)) return;
  // A system workspace not used yet has no storage of its own: it is copied first, then replaced.
  if (manager.IsSystemWorkspace(name) && manager.SetCurrentWorkspace(name) &&
      manager.AddWorkspace(name, live, true))
    return;
  // Reached only when both attempts to add failed; the error is raised to the caller of the flow.
  workspace::errors::RaiseWorkspaceError(workspace::errors::kCannotCreateWorkspace,
                                         workspace::errors::kCannotCreateWorkspaceCode);
}

}  // namespace

std::u16string ShortWorkspaceName(std::u16string const& name) {
  // Every dialog uses the same shortening, so a name reads alike wherever it is shown.
  return moxcore::utility::TruncateUIStringInMiddle(name, 100, 0.25f);
}

bool RequestCreateNewWorkspace(moxui::drawbot::SupplierInterface const*,
                               boost::intrusive_ptr<moxui::ui::UI_Node> parent,
                               workspace::ManagerBase& manager) {
  // The field starts with the localized default name, and the edited text comes back in name.
  std::u16string name = Text(kNewDefaultName);
  // Cancelling changes nothing and answers false.
  if (!moxui::dialogs::SimpleInputBox(Text(kNewTitle), Text(kNewLabel), name, parent.get())) return false;
  if (!manager.HasNamedWorkspace(name)) {
    manager.CreateUserWorkspace(name);
    // A name not yet used becomes a new user workspace straight away.
    return true;
  }
  std::u16string const shown = ShortWorkspaceName(name);
  // Both placeholders, @0 and @1, get the shortened name.
  std::u16string const prompt = moxcore::utility::ReplaceInString(Text(kReplacePrompt), shown, shown);
  // Answering no leaves the existing workspace untouched.
  if (moxui::dialogs::SimpleConfirmationBox(Text(kReplaceTitle), prompt, {}, {}, parent.get()))
    ReplaceWorkspace(manager, name);
  return true;
}

std::vector<std::u16string> DeletableWorkspaceNames(workspace::ManagerBase const& manager) {
  std::vector<std::u16string> names;
  manager.GetWorkspaces(names);
  std::u16string const current = manager.GetCurrentWorkspace();
  // Removes the current workspace, system workspaces, and names without an archived copy.
  std::erase_if(names, [&](std::u16string const& name) {
    return name == current || manager.IsSystemWorkspace(name) || !manager.HasArchivedWorkspace(name);
  });
  return names;
}

bool ChooseDeleteWorkspace(moxui::drawbot::SupplierInterface const* supplier,
                           boost::intrusive_ptr<moxui::ui::UI_Node> parent, workspace::ManagerBase& manager) {
  std::vector<std::u16string> const names = DeletableWorkspaceNames(manager);
  // With nothing left to offer, a note says so instead of showing an empty chooser.
  if (names.empty()) {
    moxui::messagebox::ShowNote(Text(kNothingToDelete), Text(kNothingToDeleteTitle), parent.get());
    return false;
  }
  std::u16string name;
  // The chooser hands back the full name, not the shortened one shown.
  if (!GetWorkspaceNameForDelete(supplier, parent, names, name)) return false;
  manager.DeleteUserWorkspace(name);
  return true;
}

bool ConfirmRevertCurrWorkspace(moxui::drawbot::SupplierInterface const*,
                                boost::intrusive_ptr<moxui::ui::UI_Node> parent,
                                workspace::ManagerBase& manager) {
  // Without a current workspace nothing is asked and the answer is false.
  if (!manager.HasCurrentWorkspace()) return false;
  std::u16string const name = manager.GetCurrentWorkspace();
  // The @0 placeholder gets the shortened current name.
  std::u16string const text = moxcore::utility::ReplaceInString(Text(kResetText), ShortWorkspaceName(name));
  if (!moxui::dialogs::SimpleConfirmationBox(Text(kResetTitle), text, Text(kResetYes), Text(kResetNo),
                                             parent.get()))
    return false;
  // Runs only after the person confirms with Yes.
  manager.RevertWorkspace(name);
  return true;
}

bool GetWorkspaceNameForDelete(moxui::drawbot::SupplierInterface const*,
                               boost::intrusive_ptr<moxui::ui::UI_Node> parent,
                               std::vector<std::u16string> const& names, std::u16string& name) {
  // An empty list answers false before any dialog is built.
  if (names.empty()) return false;
  std::vector<std::u16string> shown;
  for (std::u16string const& n : names) shown.push_back(ShortWorkspaceName(n));

  moxui::dialogs::UI_MessageBox box(Text(kDeleteTitle), Text(kDeleteLabel), {}, parent.get());
  boost::intrusive_ptr<moxui::controls::UI_StaticText> label(
      new moxui::controls::UI_StaticText(Text(kDeleteLabel)));
  // The label and popup are placed at fixed rectangles inside the box body.
  label->UI_SetLocalRectF(moxcore::geom::RectF(10, 12, 60, 20));
  boost::intrusive_ptr<moxui::controls::UI_Popup> popup(new moxui::controls::UI_Popup());
  popup->UI_SetNodeID("Workspaces Popup");
  popup->UI_SetLocalRectF(moxcore::geom::RectF(70, 10, 220, 22));
  popup->SetItems(shown);
  // The first entry starts selected.
  popup->SetValue(0);
  box.GetBody()->ChildPushBack(label);
  box.GetBody()->ChildPushBack(popup);
  box.SetChoices(shown);
  // Any result other than 0 counts as cancelled.
  if (box.RunModal() != 0) return false;
  // The entry is taken by its place in the list: shortened names may read alike.
  long const chosen = box.ChosenIndex() >= 0 ? box.ChosenIndex() : popup->GetValue();
  // Keeps the index inside names before it is used.
  if (chosen < 0 || chosen >= static_cast<long>(names.size())) return false;
  name = names[static_cast<size_t>(chosen)];
  return true;
}

bool GetWorkspaceNameForDelete(workspace::Workspace& workspace, std::vector<std::u16string> const& names,
                               std::u16string& name) {
  // Uses the workspace's main window as parent and its draw supplier.
  boost::intrusive_ptr<moxui::ui::UI_Node> parent(workspace.GetMainTopLevelWindow());
  return GetWorkspaceNameForDelete(workspace.GetDrawSupplier(), parent, names, name);
}

}  // namespace moxworkspace::workspaceutils
