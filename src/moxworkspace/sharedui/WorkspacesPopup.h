#pragma once

#include <string>
#include <vector>

#include "moxui/controls/UI_Popup.h"
#include "moxworkspace/manager/MenuHelperBase.h"

namespace moxworkspace::workspace {
class ManagerBase;
class Workspace;
}  // namespace moxworkspace::workspace

namespace moxworkspace::sharedui {

// A popup button inside the application's own UI that shows the current workspace and lists every named
// workspace (shortened for display, the current one checked), then the commands New, Delete and Reset.
// Choosing a workspace makes it current; a command runs the workspace's DoWorkspaceCmd… hook. Items are
// told apart by their place in the list, never by their text. It registers itself with the manager for
// its lifetime; the manager must outlive it.
class WorkspacesPopup : public moxui::controls::UI_Popup, public workspace::MenuHelperBase {
 public:
  WorkspacesPopup(workspace::ManagerBase& manager, workspace::Workspace& workspace);
  ~WorkspacesPopup() override;

  void RebuildMenu() override;
  void NewActiveWorkspace(std::u16string const& name) override;

  // The full name of the workspace an item lists; empty for the other items.
  std::u16string WorkspaceNameOfItem(long index) const;
  // The item of a workspace by its full name; -1 when it is not listed.
  long ItemOfWorkspace(std::u16string const& name) const;
  long GetNewItemIndex() const { return static_cast<long>(mNames.size()) + 1; }
  long GetDeleteItemIndex() const { return static_cast<long>(mNames.size()) + 2; }
  long GetResetItemIndex() const { return static_cast<long>(mNames.size()) + 3; }

 protected:
  // The text of the reset item for the shortened name of the current workspace.
  virtual std::u16string ResetItemText(std::u16string const& shortName) const;
  // The person chose an item.
  virtual void PopupChanged();

 private:
  void Rebuild(std::u16string const& current);
  // Puts the value and the check mark back on the current workspace's item.
  void ShowCurrent();

  workspace::Workspace& mWorkspace;
  // The full names of the workspace items, in item order.
  std::vector<std::u16string> mNames;
  std::u16string mCurrent;
};

namespace mox_v1 {

// The earlier popup of the same kind, which names its reset item differently.
class WorkspacesPopup : public sharedui::WorkspacesPopup {
 public:
  WorkspacesPopup(workspace::ManagerBase& manager, workspace::Workspace& workspace);

 protected:
  std::u16string ResetItemText(std::u16string const& shortName) const override;
};

}  // namespace mox_v1

}  // namespace moxworkspace::sharedui
