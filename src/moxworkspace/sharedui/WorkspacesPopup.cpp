/*
 * Fills a popup with the manager's workspaces in display order, then a separator and the New,
 * Delete and Reset commands, and keeps the current workspace's item checked and selected.
 * RebuildMenu and NewActiveWorkspace, the menu-helper hooks registered with the manager in the
 * constructor, both go through Rebuild, which refills mNames; every index lookup depends on that
 * list. PopupChanged maps a chosen index back either to a workspace name, which it asks the
 * manager to make current, or to a command item, which it hands to the workspace. The mox_v1 form
 * only swaps the text of the reset item.
 */
#include "moxworkspace/sharedui/WorkspacesPopup.h"

#include "moxcore/config/Error.h"
#include "moxcore/config/Localizer.h"
#include "moxcore/utility/ReplaceInString.h"
#include "moxui/dialogs/Dialogs.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxworkspace/manager/ManagerBase.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/sharedui/WorkspaceDialogs.h"

namespace moxworkspace::sharedui {

namespace {
constexpr char kNewItem[] = "$$$/moxworkspace/sharedui/WorkspacesPopup/WorkspaceNew=New Workspace...";
constexpr char kDeleteItem[] =
    "$$$/moxworkspace/sharedui/WorkspacesPopup/WorkspaceDelete=Delete Workspace...";
constexpr char kResetItem[] = "$$$/moxworkspace/sharedui/WorkspacesPopup/ResetWorkspace=Reset \"@0\"...";
constexpr char kResetItemDefault[] =
    "$$$/moxworkspace/sharedui/WorkspacesPopup/ResetWorkspaceDefault=Reset Workspace...";
constexpr char kResetItemV1[] = "$$$/moxworkspace/sharedui/WorkspacesPopup/WorkspaceReset=Reset \"@0\"...";

// Item texts are looked up afresh on every rebuild, so they follow the Localizer's current texts.
std::u16string Text(char const* key) {
  return moxcore::config::Localizer::Get().Localize(key);
}
}  // namespace

WorkspacesPopup::WorkspacesPopup(workspace::ManagerBase& manager, workspace::Workspace& workspace)
    : mWorkspace(workspace) {
  UI_SetNodeID("WorkspacesPopup");
  // Every choice the person makes in the popup ends up in PopupChanged.
  SetChangedFunction([this](moxui::controls::UI_Popup&) { PopupChanged(); });
  // The registration is undone in the destructor, which finds the manager again through
  // GetRegisteredManager.
  manager.AddMenuHelper(this);
}

WorkspacesPopup::~WorkspacesPopup() {
  // The manager may have gone first (a palette's popup lives as long as its panel); then there is
  // nothing to leave.
  if (workspace::ManagerBase* manager = GetRegisteredManager()) manager->RemoveMenuHelper(this);
}

void WorkspacesPopup::RebuildMenu() {
  workspace::ManagerBase* manager = GetRegisteredManager();
  // Without a registered manager the list has no workspaces and no current name, so Rebuild leaves
  // Reset and Delete disabled.
  Rebuild(manager != nullptr ? manager->GetCurrentWorkspace() : std::u16string());
}

void WorkspacesPopup::NewActiveWorkspace(std::u16string const& name) {
  // The reset item names the current workspace, so the whole list follows.
  Rebuild(name);
}

void WorkspacesPopup::Rebuild(std::u16string const& current) {
  // Check marks of the previous list are cleared before its items are replaced.
  UncheckAllItems();
  mNames.clear();
  workspace::ManagerBase* manager = GetRegisteredManager();
  // An uninitialised manager gives no workspace items; the popup then holds only the separator and
  // the three commands.
  if (manager != nullptr && manager->IsInitialized()) manager->GetUISortedWorkspaceNames(mNames);
  mCurrent = current;

  std::vector<Item> items;
  // Items 0 to n-1 are the workspaces in mNames order; n is the separator, n+1 New, n+2 Delete,
  // n+3 Reset, which is what the Get…ItemIndex accessors compute. With three workspaces, New is 4,
  // Delete 5 and Reset 6.
  for (std::u16string const& name : mNames) items.push_back(Item{workspaceutils::ShortWorkspaceName(name)});
  items.push_back(Item{{}, true});
  items.push_back(Item{Text(kNewItem)});
  items.push_back(Item{Text(kDeleteItem)});
  std::u16string const shortCurrent = workspaceutils::ShortWorkspaceName(current);
  // With no current name the reset item gets the generic text; otherwise the virtual ResetItemText
  // puts in the shortened name.
  items.push_back(Item{shortCurrent.empty() ? Text(kResetItemDefault) : ResetItemText(shortCurrent)});
  SetItems(std::move(items));
  // Everything is enabled first so that the selective disabling below starts from a known state.
  EnableAllItems();

  long const currentItem = ItemOfWorkspace(current);
  if (currentItem >= 0) {
    CheckItem(currentItem, true);
    SetValue(currentItem);
  } else {
    // A current name that is not listed leaves no item selected and nothing to reset.
    SetValue(-1);
    EnableItem(GetResetItemIndex(), false);
  }
  // Delete needs a listed current workspace plus at least one other, since the current one cannot
  // be deleted; with just one workspace listed it stays disabled.
  EnableItem(GetDeleteItemIndex(), currentItem >= 0 && mNames.size() >= 2);
  UI_Invalidate();
}

std::u16string WorkspacesPopup::ResetItemText(std::u16string const& shortName) const {
  return moxcore::utility::ReplaceInString(Text(kResetItem), shortName);
}

std::u16string WorkspacesPopup::WorkspaceNameOfItem(long index) const {
  // The separator and the command items fall outside mNames and give an empty name.
  return index >= 0 && index < static_cast<long>(mNames.size()) ? mNames[static_cast<size_t>(index)]
                                                                : std::u16string();
}

long WorkspacesPopup::ItemOfWorkspace(std::u16string const& name) const {
  // An empty name never matches an item.
  if (name.empty()) return -1;
  for (size_t i = 0; i < mNames.size(); ++i)
    if (mNames[i] == name) return static_cast<long>(i);
  return -1;
}

void WorkspacesPopup::ShowCurrent() {
  // Uses mCurrent as the last Rebuild stored it.
  long const currentItem = ItemOfWorkspace(mCurrent);
  UncheckAllItems();
  if (currentItem >= 0) CheckItem(currentItem, true);
  SetValue(currentItem);
}

void WorkspacesPopup::PopupChanged() {
  // A switch may rebuild the window this popup sits in.
  auto keep = moxui::ui::KeepAlive(this);
  long const chosen = GetValue();
  if (chosen >= 0 && chosen < static_cast<long>(mNames.size())) {
    // Copied, because the switch can rebuild the popup and clear mNames while the name is still in
    // use.
    std::u16string const name = mNames[static_cast<size_t>(chosen)];
    try {
      workspace::ManagerBase* manager = GetRegisteredManager();
      // A missing manager or a refused switch puts the selection back on the current workspace.
      if (manager == nullptr || !manager->SetCurrentWorkspace(name)) ShowCurrent();
    } catch (moxcore::config::Error const& error) {
      // On an error the selection is restored first, then its message is shown as a note over the
      // popup.
      ShowCurrent();
      moxui::messagebox::ShowNote(error.Message(), {}, this);
    }
    return;
  }
  // The popup shows the current workspace again before a command runs, so a command item never
  // stays selected; a separator choice only restores.
  ShowCurrent();
  if (chosen == GetNewItemIndex()) {
    mWorkspace.DoWorkspaceCmdNew();
  } else if (chosen == GetDeleteItemIndex()) {
    mWorkspace.DoWorkspaceCmdDelete();
  } else if (chosen == GetResetItemIndex()) {
    mWorkspace.DoWorkspaceCmdReset();
  }
}

namespace mox_v1 {

WorkspacesPopup::WorkspacesPopup(workspace::ManagerBase& manager, workspace::Workspace& workspace)
    : sharedui::WorkspacesPopup(manager, workspace) {
  // The base listed the workspaces before this form's reset text was in place.
  RebuildMenu();
}

std::u16string WorkspacesPopup::ResetItemText(std::u16string const& shortName) const {
  return moxcore::utility::ReplaceInString(Text(kResetItemV1), shortName);
}

}  // namespace mox_v1

}  // namespace moxworkspace::sharedui
