#pragma once

#include <memory>
#include <string>
#include <vector>

#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/OS_Window.h"

namespace moxtest {

// Starts the UI framework on a fresh headless desktop for the length of a test and ends it after.
//   HeadlessDesktop desk(HeadlessDesktop::TwoMonitors());
//   auto w = desk.MakeWindow({100, 100, 400, 300});
//   desk->Click({150, 150});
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

  // A shown, captioned, resizable top-level window at a global structure rectangle.
  static constexpr unsigned long kFrameStyle = 0x80CC0000 | 0x10000000;
  moxui::ui::OS_WindowPtr MakeWindow(moxcore::geom::Rect const& rect, std::u16string const& title = u"",
                                     unsigned long style = kFrameStyle, unsigned long exStyle = 0,
                                     moxui::ui::OS_Window* owner = nullptr);

 private:
  std::shared_ptr<Platform> mPlatform;
};

}  // namespace moxtest
