#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/ui/OS_Event.h"

namespace moxui::drawbot {
class Surface;
}
namespace moxui::utility {
class OS_Menu;
}

namespace moxui::platform {

using moxui::ui::PlatformWindow;

// Native window styles and extended styles, with the numeric values the window layer stores.
namespace style {
inline constexpr unsigned long kPopup = 0x80000000;
inline constexpr unsigned long kChild = 0x40000000;
inline constexpr unsigned long kMinimize = 0x20000000;
inline constexpr unsigned long kVisible = 0x10000000;
inline constexpr unsigned long kDisabled = 0x08000000;
inline constexpr unsigned long kMaximize = 0x01000000;
inline constexpr unsigned long kCaption = 0x00C00000;
inline constexpr unsigned long kSysMenu = 0x00080000;
inline constexpr unsigned long kThickFrame = 0x00040000;
}  // namespace style
namespace exstyle {
inline constexpr unsigned long kTopmost = 0x00000008;
inline constexpr unsigned long kTransparent = 0x00000020;
inline constexpr unsigned long kToolWindow = 0x00000080;
inline constexpr unsigned long kLayered = 0x00080000;
inline constexpr unsigned long kNoActivate = 0x08000000;
}  // namespace exstyle

// Show commands of a window placement.
namespace showcmd {
inline constexpr long kHide = 0;
inline constexpr long kShowNormal = 1;
inline constexpr long kShowMinimized = 2;
inline constexpr long kShowMaximized = 3;
inline constexpr long kShowNoActivate = 4;
inline constexpr long kShow = 5;
inline constexpr long kMinimize = 6;
inline constexpr long kShowMinNoActive = 7;
inline constexpr long kShowNA = 8;
inline constexpr long kRestore = 9;
}  // namespace showcmd

// Edges of a native rectangle (left, top, right, bottom), as placements hold them.
struct NativeRect {
  long left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(NativeRect const&) const = default;
};

// A window's placement: its show state, the positions of its minimised and maximised forms and the
// rectangle it has in the normal state (global structure rectangle as native edges).
// Flags of a window placement.
namespace placementflag {
// A minimized window comes back maximized.
inline constexpr unsigned kRestoreToMaximized = 2;
}  // namespace placementflag

struct WindowPlacement {
  unsigned flags = 0;  // placementflag values
  long showCmd = showcmd::kShowNormal;
  moxcore::geom::Point minPosition{-1, -1};
  moxcore::geom::Point maxPosition{-1, -1};
  NativeRect normalPosition;
};

struct MonitorDesc {
  moxcore::geom::Rect bounds;
  moxcore::geom::Rect workArea;
  float scale = 1.0f;
};

struct NativeWindowParams {
  std::u16string title;
  moxcore::geom::Rect
      rect;  // global structure rectangle; relative to the parent's client area for child windows
  unsigned long style = 0;
  unsigned long exStyle = 0;
  PlatformWindow parent = 0;  // the owner of a top-level window, the parent of a child window
};

// Space the window decoration takes on each side of the client area.
struct ChromeInsets {
  long left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(ChromeInsets const&) const = default;
};

// Standard cursors; images registered by the resource manager get ids from kFirstCustomCursor on.
namespace cursor {
inline constexpr long kArrow = 0;
inline constexpr long kIBeam = 1;
inline constexpr long kWait = 2;
inline constexpr long kCross = 3;
inline constexpr long kHand = 4;
inline constexpr long kSizeWE = 5;
inline constexpr long kSizeNS = 6;
inline constexpr long kSizeAll = 7;
inline constexpr long kNo = 8;
inline constexpr long kFirstCustomCursor = 1000;
}  // namespace cursor

// Modal questions the framework puts to the user through the platform.
struct PopupMenuRequest {
  utility::OS_Menu const* menu = nullptr;
  moxcore::geom::Rect anchor;  // global rectangle the menu opens beside (empty for a context menu)
  moxcore::geom::Point point;  // global point it opens at
  bool contextMenu = false;
  PlatformWindow owner = 0;
};

enum class DialogKind { kInputBox, kConfirmation, kMessageBox, kNote, kFileOpen };

struct DialogRequest {
  DialogKind kind = DialogKind::kNote;
  std::u16string title;
  std::u16string text;                  // message or label
  std::u16string initialText;           // input boxes
  std::vector<std::u16string> buttons;  // button captions, default first
  std::vector<std::u16string> choices;  // choices offered (popup entries, file filters)
  PlatformWindow owner = 0;
};

struct DialogAnswer {
  long button = -1;     // index of the button pressed; -1 when dismissed (cancel, Escape, closing)
  std::u16string text;  // text entered in an input box
  long choice = -1;     // index of the choice made
  std::vector<std::u16string> paths;  // files chosen
};

// What a native window sends back to the framework.
using EventSink = std::function<void(ui::OS_Event&)>;

// The operating system as the framework sees it. One implementation drives a deterministic virtual
// desktop (headless), another real windows on screen. Everything runs on the UI thread.
class Platform {
 public:
  virtual ~Platform() = default;

  // Every message for every native window goes to the sink.
  virtual void SetEventSink(EventSink sink) = 0;

  // Native windows.
  virtual PlatformWindow CreateNativeWindow(NativeWindowParams const& params) = 0;
  virtual void DestroyNativeWindow(PlatformWindow w) = 0;
  virtual bool IsWindow(PlatformWindow w) const = 0;
  virtual unsigned long GetStyle(PlatformWindow w) const = 0;
  virtual unsigned long GetExStyle(PlatformWindow w) const = 0;
  virtual PlatformWindow GetParent(PlatformWindow w) const = 0;  // owner or parent
  virtual void SetOwner(PlatformWindow w, PlatformWindow owner) = 0;
  virtual std::u16string GetTitle(PlatformWindow w) const = 0;
  virtual void SetTitle(PlatformWindow w, std::u16string const& title) = 0;
  virtual void ShowWindow(PlatformWindow w, long showCmd) = 0;
  virtual bool IsVisible(PlatformWindow w) const = 0;
  // Global structure rectangle (for child windows: relative to the parent's client area).
  virtual moxcore::geom::Rect GetWindowRect(PlatformWindow w) const = 0;
  virtual void SetWindowRect(PlatformWindow w, moxcore::geom::Rect const& r) = 0;
  virtual ChromeInsets GetChromeInsets(PlatformWindow w) const = 0;
  // The smallest client area the person may size a top-level window to; a window smaller than that
  // grows to it. Platforms without sizing frames ignore it.
  virtual void SetMinimumClientSize(PlatformWindow /*w*/, long /*width*/, long /*height*/) {}
  virtual void SetOpacity(PlatformWindow w, float opacity) = 0;
  virtual float GetOpacity(PlatformWindow w) const = 0;
  // Brings the window (and the windows it owns) to the top of the z-order.
  virtual void BringToTop(PlatformWindow w) = 0;
  // Top-level windows, topmost first.
  virtual std::vector<PlatformWindow> GetZOrder() const = 0;
  virtual void Activate(PlatformWindow w) = 0;
  virtual PlatformWindow GetActiveWindow() const = 0;
  virtual void EnableWindow(PlatformWindow w, bool enable) = 0;
  virtual bool IsWindowEnabled(PlatformWindow w) const = 0;
  virtual WindowPlacement GetPlacement(PlatformWindow w) const = 0;
  virtual void SetPlacement(PlatformWindow w, WindowPlacement const& p) = 0;
  virtual void InvalidateWindow(PlatformWindow w, moxcore::geom::Rect const* clientRect) = 0;
  // Paints the window now when part of it is invalid.
  virtual void UpdateWindow(PlatformWindow w) = 0;
  // The image a window's client area is painted into.
  virtual drawbot::Surface* GetWindowSurface(PlatformWindow w) = 0;
  // While a window paints: the part of its client area that is invalid, when that is less than all of
  // it; the rest of the image is kept as it was. False: the whole client area is painted.
  virtual bool GetPaintRect(PlatformWindow w, moxcore::geom::Rect& clientRect) const {
    (void)w, (void)clientRect;
    return false;
  }
  // The same as a list of rectangles (each damaged part of the window by itself, so that parts far
  // apart do not repaint everything between them). False: the whole client area is painted.
  virtual bool GetPaintRects(PlatformWindow w, std::vector<moxcore::geom::Rect>& clientRects) const {
    moxcore::geom::Rect r;
    if (!GetPaintRect(w, r)) return false;
    clientRects.assign(1, r);
    return true;
  }
  // The visible top-level window under a global point that takes mouse input; 0 when none.
  virtual PlatformWindow WindowFromPoint(moxcore::geom::Point const& p) const = 0;

  // Mouse and keyboard state.
  virtual void SetCapture(PlatformWindow w) = 0;
  virtual void ReleaseCapture() = 0;
  virtual PlatformWindow GetCapture() const = 0;
  virtual moxcore::geom::Point GetMousePosition() const = 0;
  virtual unsigned GetModifierKeys() const = 0;
  virtual bool IsApplicationFrontmost() const = 0;
  virtual void BringApplicationToFront() = 0;

  // Monitors.
  virtual std::vector<MonitorDesc> GetMonitors() const = 0;

  // Time, timers and the event loop. Time is in seconds.
  virtual double CurrentTime() const = 0;
  virtual void SetTimer(unsigned long id, double interval, std::function<void()> fire) = 0;
  virtual void KillTimer(unsigned long id) = 0;
  // Runs a job on the UI thread after a delay (0: at the next turn of the event loop).
  virtual void PostJob(std::function<void()> job, double delay = 0) = 0;
  // Handles what is due now; answers whether anything was done.
  virtual bool ProcessEvents() = 0;
  virtual void RunEventLoop() = 0;
  virtual void QuitEventLoop() = 0;

  // Feedback.
  virtual void Beep(unsigned type) = 0;
  virtual long RegisterCursor(std::string const& name, drawbot::Surface const* image,
                              moxcore::geom::Point hotSpot) = 0;
  virtual void SetCursor(long cursorId) = 0;
  virtual void SetTaskbarProgress(PlatformWindow w, int state, unsigned long long done,
                                  unsigned long long total) = 0;
  virtual long GetMenuBarHeight() const = 0;

  // Sends a message to a window now and answers the result its handlers gave.
  virtual std::intptr_t SendWindowMessage(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
    (void)w, (void)message, (void)wParam, (void)lParam;
    return 0;
  }
  // The system's own handling of a message no handler took (for caption activation: draws the
  // caption active or inactive and answers 1).
  virtual std::intptr_t DefaultWindowProc(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
    (void)w, (void)wParam, (void)lParam;
    return message == ui::msg::kNCActivate ? 1 : 0;
  }

  // Modal menus and dialogs.
  virtual long DoPopupMenu(PopupMenuRequest const& request) = 0;
  virtual DialogAnswer RunDialog(DialogRequest const& request) = 0;
};

}  // namespace moxui::platform
