/*
 * Ties one start of the framework on a platform to this object's lifetime, and ends it at
 * destruction only while the running framework is still that one.
 */
#include "moxui/ui/OS_NodeManager.h"

#include "moxui/ui/UI_NodeManager.h"

namespace moxui::ui {

OS_NodeManager::OS_NodeManager(std::shared_ptr<platform::Platform> platform)
    : mPlatform(std::move(platform)), mStarted(UI_NodeManager::Initialize(mPlatform)) {}

OS_NodeManager::~OS_NodeManager() {
  if (GetNodeManager() != nullptr) UI_NodeManager::Terminate();
}

// Both the address and the platform must match, so a later framework at the same address is not
// taken for this one.
UI_NodeManager* OS_NodeManager::GetNodeManager() const {
  UI_NodeManager* running = UI_NodeManager::Get(false);
  return running != nullptr && running == mStarted && &running->GetPlatform() == mPlatform.get() ? running
                                                                                                 : nullptr;
}

}  // namespace moxui::ui
