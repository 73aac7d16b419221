#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "moxworkspace/manager/Manager.h"
#include "moxworkspace/manager/WorkspaceProviderBase.h"
#include "moxworkspace/persistence/WorkspaceBuilder.h"
#include "moxworkspace/sharedui/WorkspaceCommands.h"
#include "support/model/ManagerFoldersFixture.h"

namespace moxworkspace::test {

// Built-ins "Editing" (one group) and "Color" (two groups).
class UiBuiltIns : public ws::BuiltInWorkspaceProviderBase {
 public:
  void GetWorkspaces(std::vector<std::u16string>& names) const override;
  std::unique_ptr<ws::WorkspaceBuilder> CreateWorkspaceBuilder(std::u16string const& name,
                                                               ws::Workspace& workspace) const override;
};

// A file manager whose saves of chosen workspaces fail, as a full disk would make them.
class UiManager : public ws::Manager {
 public:
  using ws::Manager::Manager;
  std::set<std::u16string> failingSaves;

 protected:
  void DoSaveWorkspace(std::u16string const& name, ws::WorkspaceEntryImplData* entry) override;
};

// A recording workspace whose workspace commands run the dialogs over the fixture's manager.
class CommandsWorkspace : public PersistenceWorkspace {
 public:
  CommandsWorkspace() : commands(*this) {}
  sharedui::WorkspaceCommands commands;
  void DoWorkspaceCmdNew() override { commands.New(); }
  void DoWorkspaceCmdDelete() override { commands.Delete(); }
  void DoWorkspaceCmdReset() override { commands.Reset(); }
};

// A headless workspace with a file manager over fresh folders (user, archive, settings and a system
// folder), initialized, with the built-ins Editing and Color. Dialogs are answered from the desktop's
// queues.
class WorkspaceUiFixture : public ManagerFoldersFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  RecordingWorkspace* MakeWorkspace() override { return new CommandsWorkspace(); }

  UiManager& Mgr() { return *mManager; }
  CommandsWorkspace& Cws() { return static_cast<CommandsWorkspace&>(Ws()); }
  // Arranges and stores it as the user workspace name, which becomes current.
  void CreateWorkspace(std::u16string const& name, std::vector<std::list<std::string>> const& groups);
  // Puts a workspace document named name with one group of types into the system folder.
  void AddSystemWorkspace(std::u16string const& name, std::list<std::string> const& types);
  std::vector<std::string> Names();
  // The dialogs shown since the last call.
  std::vector<moxui::platform::DialogRequest> NewDialogs();

  UiBuiltIns mBuiltIns;
  std::unique_ptr<UiManager> mManager;
  size_t mDialogsSeen = 0;
};

}  // namespace moxworkspace::test
