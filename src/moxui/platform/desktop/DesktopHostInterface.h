#pragma once

#include <cstdint>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/platform/Platform.h"

namespace moxui::platform::desktop {

// What the desktop's window bookkeeping needs of the real window system: delivering messages, the
// decoration's size, painting, and keeping real windows, keyboard and pointer in step with the records.
// A virtual desktop answers the last five by doing nothing.
class DesktopHostInterface {
 public:
  virtual ~DesktopHostInterface() = default;
  // Delivers a message to the window now; the answer its handler gave.
  virtual std::intptr_t Deliver(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam) = 0;
  // Space the decoration takes on each side of the window's client area.
  virtual ChromeInsets DecorationInsets(PlatformWindow w) const = 0;
  // All of the window's client area must be painted again.
  virtual void InvalidateAll(PlatformWindow w) = 0;

  // The window's rectangle or show state changed (it was at old): the real window follows the record.
  virtual void SyncWindow(PlatformWindow w, moxcore::geom::Rect const& old) { (void)w, (void)old; }
  // The window was shown or hidden (the record says which); called before it hears so.
  virtual void ShownChanged(PlatformWindow w) { (void)w; }
  // The stacking order changed; raised: the windows that went to the top.
  virtual void Restacked(std::vector<PlatformWindow> const& raised) { (void)raised; }
  // The window is the active one now, or stays so after another went away: the keyboard goes to it.
  virtual void FocusWindow(PlatformWindow w) { (void)w; }
  // Capture on or off: pointer input keeps coming while the pointer is over no window of ours.
  virtual void CapturePointer(bool on) { (void)on; }
  // The window is about to be destroyed; its record is still there.
  virtual void WindowGoing(PlatformWindow w) { (void)w; }
};

}  // namespace moxui::platform::desktop
