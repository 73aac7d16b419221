#pragma once

#include "moxcore/geom/Point.h"
#include "moxui/ui/OS_Event.h"
#include "moxui/ui/UI_Container.h"
#include "moxworkspace/model/native/TopLevelWindowHostInterface.h"

namespace moxworkspace::workspace {

class OS_TopLevelWindow;
class OS_Tracker;

// The platform side of the workspace: the host application's handles and main window, the sync of
// caption activation across the application's windows, and hit-testing windows by screen point.
class OS_Workspace : public moxui::ui::UI_Container, public TopLevelWindowHostInterface {
 public:
  // An opaque handle of the host's module or of the module holding its resources.
  using AppInstance = void*;

  OS_Workspace();
  ~OS_Workspace() override;

  // How the host hands its own main window to the library; creates the main top-level window around it.
  void AttachToClientApp(AppInstance appInst, AppInstance resInst, moxui::ui::PlatformWindow appWindow,
                         void (*osEventFunc)(moxui::ui::OS_Event*), bool initialize);
  AppInstance GetAppInst() const { return mAppInst; }
  AppInstance GetResInst() const { return mResInst; }
  moxui::ui::PlatformWindow GetAppWindow() const override { return mAppWindow; }
  bool SyncsWindowActivation() const override { return IsSyncWindowActivationEnabled(); }

  // The application's top-level window under a global point; null over other windows or none.
  OS_TopLevelWindow* GetTopLevelWindowFromPos(moxcore::geom::PointT<long> const& screenPoint) const;

  static bool IsSyncWindowActivationEnabled();
  static void SetIsSyncWindowActivationEnabled(bool enabled);

  virtual void CreateMainTopLevelWindow(void (*osEventFunc)(moxui::ui::OS_Event*)) = 0;
  virtual OS_Tracker* GetTracker() const = 0;
  virtual void ReleaseTracker(bool cancel) = 0;

 private:
  AppInstance mAppInst = nullptr;
  AppInstance mResInst = nullptr;
  moxui::ui::PlatformWindow mAppWindow = 0;
};

}  // namespace moxworkspace::workspace
