#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "moxui/utility/OS_Menu.h"
#include "moxworkspace/manager/MenuHelperBase.h"

namespace moxworkspace::workspace {

class ManagerBase;

// A native menu whose top part lists the named workspaces, above the application's own items, with the
// current workspace checked. Every listed workspace gets a command id from a pool; the application
// passes the commands it receives to HandleCommand. Register it with the manager (AddMenuHelper) after
// Init, which records how many items the application put into the menu.
class PlatformMenuHelperBase : public MenuHelperBase {
 public:
  using MenuHandle = std::shared_ptr<moxui::utility::OS_Menu>;
  // Given a number of further ids wanted, the first of that many consecutive ids; 0 for none.
  using IdSource = boost::shared_ptr<boost::function<unsigned long(unsigned long)>>;

  // Every id comes from the source, asked when the workspaces are listed.
  PlatformMenuHelperBase(MenuHandle menu, ManagerBase& manager, IdSource idSource);
  // ids: the first command id and how many there are.
  PlatformMenuHelperBase(MenuHandle menu, ManagerBase& manager, std::pair<unsigned long, unsigned long> ids,
                         bool flag);
  ~PlatformMenuHelperBase() override;

  // The platform form over an OS_Menu, as an owning pointer.
  static std::unique_ptr<PlatformMenuHelperBase> NewPlatformMenuHelper(MenuHandle menu, ManagerBase& manager,
                                                                       IdSource idSource);
  static std::unique_ptr<PlatformMenuHelperBase> NewPlatformMenuHelper(
      MenuHandle menu, ManagerBase& manager, std::pair<unsigned long, unsigned long> ids, bool flag);

  // Records the application's items: everything the menu holds now stays below the workspaces.
  void Init();
  unsigned long GetInitialMenuItemCount() const { return mInitialItemCount; }
  // Whether a switch from this menu places the main window as the chosen workspace stored it.
  void SetSizeMainFrame(bool sizeMainFrame) { mSizeMainFrame = sizeMainFrame; }
  bool GetFlag() const { return mFlag; }

  // Lists the workspaces again (nothing before Init, so that the application's items stay).
  void RebuildMenu() override;
  // Checks the item of name (none for an empty name).
  void NewActiveWorkspace(std::u16string const& name) override;

  bool IsWorkspaceCommand(unsigned long id) const { return mCommandNames.count(id) != 0; }
  // Makes the workspace of a listed command current; false for another command.
  bool HandleCommand(unsigned long id);
  bool WorkspaceCmdForName(std::u16string const& name, unsigned long& id) const;
  bool WorkspaceNameForCmd(unsigned long id, std::u16string& name) const;
  unsigned long GetCheckedId() const { return mCheckedId; }

 protected:
  virtual unsigned long GetNumberMenuItems() = 0;
  // Inserts at the top of the menu.
  virtual void InsertMenuW(std::u16string const& label, unsigned long id) = 0;
  virtual void InsertSeparator() = 0;
  virtual void DeleteFirstItem() = 0;
  virtual void SetMenuCheck(unsigned long id, bool check) = 0;

  MenuHandle const& GetMenu() const { return mMenu; }

 private:
  MenuHandle mMenu;
  bool mFlag = false;
  ManagerBase* mManager;
  unsigned long mInitialItemCount = 0;
  std::map<unsigned long, std::u16string> mCommandNames;
  std::vector<unsigned long> mCommandIds;
  bool mInitialized = false;
  IdSource mIdSource;
  unsigned long mCheckedId = 0;
  bool mSizeMainFrame = false;
};

// The menu helper over the framework's OS_Menu.
class PlatformMenuHelper : public PlatformMenuHelperBase {
 public:
  using PlatformMenuHelperBase::PlatformMenuHelperBase;

  // Whether any menu helper of the process handed out id for a workspace.
  static bool IsAnyWorkspaceCommand(unsigned long id);

 protected:
  unsigned long GetNumberMenuItems() override;
  void InsertMenuW(std::u16string const& label, unsigned long id) override;
  void InsertSeparator() override;
  void DeleteFirstItem() override;
  void SetMenuCheck(unsigned long id, bool check) override;
};

}  // namespace moxworkspace::workspace
