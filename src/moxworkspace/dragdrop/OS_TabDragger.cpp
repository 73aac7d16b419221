/*
 * Keeps the native windows taken from groups and top-level windows during a tab drag, and destroys
 * them when the drag object is destroyed. Both remove hooks pass what they detach to
 * RememberHandle, which stores each nonzero handle in order. The destructor walks that list
 * backwards.
 */
#include "moxworkspace/dragdrop/OS_TabDragger.h"

#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;

OS_TabDragger::~OS_TabDragger() {
  // When no manager is found, no handle is destroyed, but the list is still cleared.
  ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false);
  for (auto it = mHandles.rbegin(); it != mHandles.rend(); ++it) {
    // A handle the platform no longer reports as a window is skipped rather than destroyed.
    if (manager != nullptr && manager->GetPlatform().IsWindow(*it))
      manager->GetPlatform().DestroyNativeWindow(*it);
  }
  mHandles.clear();
}

void OS_TabDragger::RemoveGroupHook(TopLevelWindow*, WorkspaceFrame* group) {
  if (group == nullptr) return;
  group->UI_Show(false);
  RememberHandle(group->UI_DetachOSWindow());
}

void OS_TabDragger::RemoveWindowHook(TopLevelWindow* window) {
  if (window == nullptr) return;
  ui::PlatformWindow handle = window->UI_DetachOSWindow();
  if (handle == 0) return;
  if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false)) {
    manager->GetPlatform().ShowWindow(handle, moxui::platform::showcmd::kHide);
  }
  RememberHandle(handle);
}

void OS_TabDragger::RememberHandle(ui::PlatformWindow handle) {
  if (handle != 0) mHandles.push_back(handle);
}

}  // namespace moxworkspace::workspace
