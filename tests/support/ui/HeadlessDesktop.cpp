/*
 * Builds headless desktops of one or two monitors and native windows on them. Creating a desktop
 * initialises the UI node manager with its platform, and destroying it terminates the manager.
 */
#include "support/ui/HeadlessDesktop.h"

#include "moxui/ui/UI_NodeManager.h"

namespace moxtest {

using moxcore::geom::Rect;
using moxui::platform::MonitorDesc;

std::vector<MonitorDesc> HeadlessDesktop::OneMonitor() {
  // One 1920 x 1080 monitor at scale 1.0.
  return {Platform::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f, 40)};
}

std::vector<MonitorDesc> HeadlessDesktop::TwoMonitors() {
  // A second 1280 x 1024 monitor at scale 2.0 lies to the right, starting at x 1920, for tests
  // that move across monitors with different scales.
  return {Platform::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f, 40),
          Platform::MakeMonitor(Rect(1920, 0, 1280, 1024), 2.0f)};
}

HeadlessDesktop::HeadlessDesktop(std::vector<MonitorDesc> monitors)
    : mPlatform(std::make_shared<Platform>(std::move(monitors))) {
  // mPlatform has already been made in the initializer list, so Initialize receives a live
  // platform.
  moxui::ui::UI_NodeManager::Initialize(mPlatform);
}

HeadlessDesktop::~HeadlessDesktop() {
  moxui::ui::UI_NodeManager::Terminate();
}

moxui::ui::OS_WindowPtr HeadlessDesktop::MakeWindow(Rect const& rect, std::u16string const& title,
                                                    unsigned long style, unsigned long exStyle,
                                                    moxui::ui::OS_Window* owner) {
  moxui::ui::OS_WindowPtr w(new moxui::ui::OS_Window);
  // The owner's platform window is passed as the parent handle, or 0 when there is none; SetOwner
  // then also links the two windows.
  w->UI_CreateWindow(title, owner ? owner->GetPlatformWindow() : 0, rect, style, exStyle);
  if (owner) w->SetOwner(owner);
  return w;
}

}  // namespace moxtest
