#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace moxworkspace::workspace {
class Workspace;
}

namespace moxworkspace::sharedui {

// Publishes a workspace to the debug monitor while this object lives: the category "Workspace" (windows,
// panel groups, panels, the focused panel) and "Workspace Restore" (how many restores ran, when the
// last one ended and how long it took). The host tells it of restores from its workspace's
// NotifyRestoreWorkspaceBegin and NotifyRestoreWorkspaceEnd. Information is gathered on the main thread
// (the debug monitor asks from there); destroy this object before the workspace.
class WorkspaceDebugCategories {
 public:
  static constexpr char kWorkspaceCategory[] = "Workspace";
  static constexpr char kRestoreCategory[] = "Workspace Restore";

  explicit WorkspaceDebugCategories(workspace::Workspace& workspace);
  ~WorkspaceDebugCategories();
  WorkspaceDebugCategories(WorkspaceDebugCategories const&) = delete;
  WorkspaceDebugCategories& operator=(WorkspaceDebugCategories const&) = delete;

  void NoteRestoreBegin();
  void NoteRestoreEnd();

  std::string WorkspaceInformation() const;
  std::string RestoreInformation() const;

 private:
  workspace::Workspace& mWorkspace;
  std::uint64_t mRestores = 0;
  std::chrono::steady_clock::time_point mRestoreStart;
  double mLastRestoreMillis = -1;
  std::chrono::system_clock::time_point mLastRestoreEnd;
};

}  // namespace moxworkspace::sharedui
