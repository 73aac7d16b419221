#pragma once

#include <memory>

#include "moxui/ui/OS_NodeManager.h"

namespace moxworkspace::workspace {

// The framework as a host of the workspace starts it: made before the workspace and its main window,
// destroyed after the workspace. It adds nothing to the framework's node manager; hosts may derive from it.
class WorkspaceUIManager : public moxui::ui::OS_NodeManager {
 public:
  explicit WorkspaceUIManager(std::shared_ptr<moxui::platform::Platform> platform);
  ~WorkspaceUIManager() override;
};

}  // namespace moxworkspace::workspace
