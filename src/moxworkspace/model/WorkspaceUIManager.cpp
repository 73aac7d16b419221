/*
 * Passes the platform on to the framework's node manager; construction and destruction add nothing
 * of their own.
 */
#include "moxworkspace/model/WorkspaceUIManager.h"

namespace moxworkspace::workspace {

WorkspaceUIManager::WorkspaceUIManager(std::shared_ptr<moxui::platform::Platform> platform)
    : OS_NodeManager(std::move(platform)) {}

WorkspaceUIManager::~WorkspaceUIManager() = default;

}  // namespace moxworkspace::workspace
