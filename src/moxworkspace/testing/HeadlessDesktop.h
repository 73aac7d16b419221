#pragma once

#include <memory>
#include <string>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/OS_Window.h"

namespace moxworkspace::workspace {
class Workspace;
}

namespace moxworkspace::testkit {

// Starts the UI framework on a fresh headless desktop for as long as it lives and ends it after: a
// deterministic virtual desktop (monitors, z-order, virtual clock) on which a test injects input.
//   HeadlessDesktop desk;                                   // one 1920 x 1080 monitor
//   boost::intrusive_ptr<MyWorkspace> workspace(new MyWorkspace);
//   workspace->RegisterTabCreator(new TimelineCreator);
//   desk.AttachWorkspace(*workspace);                       // a host main window handed to the workspace
//   desk->AdvanceTime(1.0);                                 // the platform itself, for anything else
// Declare the desktop before the workspace, so that the workspace goes first.
class HeadlessDesktop {
 public:
  using Platform = moxui::platform::headless::HeadlessPlatform;

  // 1920 x 1080 with a 40-pixel task bar at the bottom.
  static std::vector<moxui::platform::MonitorDesc> OneMonitor();
  // The first monitor, and a 1280 x 1024 monitor at scale 2 to its right (x from 1920).
  static std::vector<moxui::platform::MonitorDesc> TwoMonitors();

  explicit HeadlessDesktop(std::vector<moxui::platform::MonitorDesc> monitors = OneMonitor());
  ~HeadlessDesktop();
  HeadlessDesktop(HeadlessDesktop const&) = delete;
  HeadlessDesktop& operator=(HeadlessDesktop const&) = delete;

  Platform& platform() { return *mPlatform; }
  Platform* operator->() { return mPlatform.get(); }
  std::shared_ptr<Platform> const& shared() const { return mPlatform; }

  // A shown, captioned, resizable top-level window at a global structure rectangle.
  static constexpr unsigned long kFrameStyle = 0x80CC0000 | 0x10000000;
  moxui::ui::OS_WindowPtr MakeWindow(moxcore::geom::Rect const& rect, std::u16string const& title = u"",
                                     unsigned long style = kFrameStyle, unsigned long exStyle = 0,
                                     moxui::ui::OS_Window* owner = nullptr);

  // A shown native window as a host's own main window; it is destroyed with the desktop.
  static constexpr moxcore::geom::Rect kHostWindowRect{100, 80, 1000, 700};
  moxui::ui::PlatformWindow MakeHostWindow(moxcore::geom::Rect const& rect = kHostWindowRect,
                                           std::u16string const& title = u"Host");
  // Makes a host main window, hands it to the workspace (AttachToClientApp) and activates it, as a
  // host does at start-up. Answers the host window.
  moxui::ui::PlatformWindow AttachWorkspace(workspace::Workspace& workspace,
                                            moxcore::geom::Rect const& rect = kHostWindowRect);

 private:
  std::shared_ptr<Platform> mPlatform;
  std::vector<moxui::ui::PlatformWindow> mHostWindows;
};

}  // namespace moxworkspace::testkit
