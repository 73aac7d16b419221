/*
 * Holds the host application's module handles and main window, and finds the application's
 * top-level window under a screen point by asking the platform. AttachToClientApp must run before
 * the main top-level window exists, since it stores the handles and then calls the subclass's
 * CreateMainTopLevelWindow. The caption-sync flag is one static value shared by every workspace.
 */
#include "moxworkspace/model/native/OS_Workspace.h"

#include "moxui/ui/OS_Window.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/native/OS_TopLevelWindow.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;

namespace {
// One flag for the process, read through the host interface by each window's native half.
bool gSyncWindowActivation = false;
}

OS_Workspace::OS_Workspace() {
  UI_SetNodeID("OS_Workspace");
}

OS_Workspace::~OS_Workspace() = default;

void OS_Workspace::AttachToClientApp(AppInstance appInst, AppInstance resInst, ui::PlatformWindow appWindow,
                                     void (*osEventFunc)(ui::OS_Event*), bool initialize) {
  mAppInst = appInst;
  mResInst = resInst;
  mAppWindow = appWindow;
  // Starting the framework is the host's choice; a running framework is kept as it is.
  if (initialize) ui::UI_NodeManager::Get(true);
  // Runs last, so the subclass's creation already sees the host's handles and main window through
  // the getters.
  CreateMainTopLevelWindow(osEventFunc);
}

OS_TopLevelWindow* OS_Workspace::GetTopLevelWindowFromPos(
    moxcore::geom::PointT<long> const& screenPoint) const {
  ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false);
  if (manager == nullptr) return nullptr;
  moxui::platform::Platform& platform = manager->GetPlatform();
  ui::PlatformWindow window = platform.WindowFromPoint(screenPoint);
  // Climbs from the child window under the point to its first non-child ancestor; a chain with no
  // such ancestor ends at 0.
  while (window != 0 && (platform.GetStyle(window) & moxui::platform::style::kChild) != 0) {
    window = platform.GetParent(window);
  }
  if (window == 0) return nullptr;
  // Windows that the framework does not know belong to someone else.
  return dynamic_cast<OS_TopLevelWindow*>(ui::OS_Window::FromPlatformWindow(window));
}

bool OS_Workspace::IsSyncWindowActivationEnabled() {
  return gSyncWindowActivation;
}

void OS_Workspace::SetIsSyncWindowActivationEnabled(bool enabled) {
  gSyncWindowActivation = enabled;
}

}  // namespace moxworkspace::workspace
