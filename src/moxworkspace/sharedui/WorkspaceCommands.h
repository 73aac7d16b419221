#pragma once

#include "moxworkspace/model/Workspace.h"

namespace moxworkspace::workspace {
class ManagerBase;
}

namespace moxworkspace::sharedui {

// The workspace commands New, Delete and Reset of a workspace, run as their dialogs over its main
// window and a workspace manager. An error the manager raises on the way is shown to the person in a
// note, since a command has no caller that could answer it.
class WorkspaceCommands {
 public:
  explicit WorkspaceCommands(workspace::Workspace& workspace) : mWorkspace(workspace) {}

  // The manager the commands work on (not owned); without one the commands do nothing.
  void SetManager(workspace::ManagerBase* manager) { mManager = manager; }
  workspace::ManagerBase* GetManager() const { return mManager; }

  // Each answers whether the dialog was answered and the manager did what was asked.
  bool New();
  bool Delete();
  bool Reset();

 private:
  template <class Flow>
  bool Run(Flow const& flow);

  workspace::Workspace& mWorkspace;
  workspace::ManagerBase* mManager = nullptr;
};

// A workspace whose workspace commands (from the workspaces popup or the host's menu) run the dialogs
// over its manager.
class ManagedWorkspace : public workspace::Workspace {
 public:
  explicit ManagedWorkspace(moxui::drawbot::SupplierInterface* drawSupplier = nullptr)
      : workspace::Workspace(drawSupplier), mCommands(*this) {}

  void SetWorkspaceManager(workspace::ManagerBase* manager) { mCommands.SetManager(manager); }
  workspace::ManagerBase* GetWorkspaceManager() const { return mCommands.GetManager(); }

  void DoWorkspaceCmdNew() override { mCommands.New(); }
  void DoWorkspaceCmdDelete() override { mCommands.Delete(); }
  void DoWorkspaceCmdReset() override { mCommands.Reset(); }

 private:
  WorkspaceCommands mCommands;
};

}  // namespace moxworkspace::sharedui
