#pragma once

#include <map>
#include <memory>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/platform/Platform.h"
#include "moxui/platform/desktop/DesktopHostInterface.h"

namespace moxui::platform::desktop {

// Adds r to a window's list of damaged parts (client coordinates). Two parts merge into the rectangle
// around them when that covers no more than the two cover apart; parts that would bring undamaged area
// between them stay apart. Beyond a small number of parts the two whose merge adds least are merged.
void AddDamage(std::vector<moxcore::geom::Rect>& damage, moxcore::geom::Rect r);

enum class WindowState { kNormal, kMinimized, kMaximized };

// One native window as the desktop keeps it. A platform derives its own record from this one for what it
// keeps beside (the client image, the real window).
struct DesktopWindow {
  virtual ~DesktopWindow() = default;
  bool IsChild() const { return (params.style & style::kChild) != 0; }
  // A top-level layered window is drawn into the windows below it, never on its own.
  bool IsLayered() const { return !IsChild() && (params.exStyle & exstyle::kLayered) != 0; }
  bool HasCaption() const { return (params.style & style::kCaption) == style::kCaption; }

  NativeWindowParams params;
  moxcore::geom::Rect rect;        // global structure rectangle (child windows: in the parent's client area)
  moxcore::geom::Rect normalRect;  // the rectangle of the normal state
  moxcore::geom::Point minPos{-1, -1};
  moxcore::geom::Point maxPos{-1, -1};
  WindowState state = WindowState::kNormal;
  bool restoreToMaximized = false;
  bool visible = false;
  bool enabled = true;
  float opacity = 1.0f;
  float scale = 1.0f;
  bool captionActive = false;  // the caption activation last drawn
  bool everShown = false;
  long minClientWidth = 0, minClientHeight = 0;
};

// The windows of one desktop as the user meets them, the same on a virtual desktop and on screen: show
// states and placements, the stacking order (owned windows above their owner, topmost windows above all),
// activation and what takes over when the active window goes, enabling, capture, monitors, the smallest
// size a frame allows, and where a window may be put so that its caption stays in view. Messages go to
// the windows through the host, which also keeps the real windows in step (DesktopHostInterface).
// Child windows are kept too, but only top-level windows are stacked and activated.
class Desktop {
 public:
  // The decoration drawn around top-level windows: a caption inside a one-pixel border, and a sizing frame.
  static constexpr long kCaptionHeight = 22;
  static constexpr long kBorder = 1;
  static constexpr long kThickFrame = 4;
  // The smallest structure size a frame lets a window be sized to, whatever its content.
  static constexpr long kMinTrackWidth = 120;
  static constexpr long kMinTrackHeight = 60;
  // How much of a caption's length stays on a monitor when a window is let go at a screen edge.
  static constexpr long kReachableCaption = 160;
  // How far a new window steps down and right from a captioned window at the same place.
  static constexpr long kCascadeStep = kCaptionHeight + 2 * kThickFrame;

  // Without monitors there is one of 1280 x 800.
  Desktop(DesktopHostInterface& host, std::vector<MonitorDesc> monitors);
  Desktop(Desktop const&) = delete;
  Desktop& operator=(Desktop const&) = delete;

  // ---- Records ----
  DesktopWindow* Find(PlatformWindow w);
  DesktopWindow const* Find(PlatformWindow w) const;
  std::map<PlatformWindow, std::unique_ptr<DesktopWindow>> const& Records() const { return mWindows; }
  // Every window that exists, top-level and child, in creation order.
  std::vector<PlatformWindow> AllWindows() const;
  // Top-level windows, topmost first.
  std::vector<PlatformWindow> const& ZOrder() const { return mZ; }
  PlatformWindow Active() const { return mActive; }
  PlatformWindow Capture() const { return mCapture; }
  // The top-level window a window belongs to (itself for a top-level one); 0 when there is none.
  PlatformWindow TopLevelOf(PlatformWindow w) const;

  // ---- Life ----
  // Fills a new record from what the window is created with: an owner that does not exist is none,
  // sizes below zero are zero.
  void InitRecord(DesktopWindow& win, NativeWindowParams const& params) const;
  // Takes a record in and answers the window's handle. A top-level window opens above its owner's other
  // windows (but below topmost ones) and becomes active when it is visible and may be activated.
  PlatformWindow Add(std::unique_ptr<DesktopWindow> win);
  // Destroys the window with its child and owned windows. The capture is lost; when it was active its
  // owner, else the topmost window that can be, becomes active. Nothing for an unknown window.
  void Destroy(PlatformWindow w);

  // ---- Styles, owner, title ----
  // The style with the bits of the present state (visible, disabled, minimised, maximised).
  unsigned long GetStyle(PlatformWindow w) const;
  unsigned long GetExStyle(PlatformWindow w) const;
  PlatformWindow GetParent(PlatformWindow w) const;
  // Refuses child windows, itself and loops of owners; the owned window goes above its owner.
  void SetOwner(PlatformWindow w, PlatformWindow owner);
  std::u16string GetTitle(PlatformWindow w) const;
  // Answers whether the title changed.
  bool SetTitle(PlatformWindow w, std::u16string const& title);

  // ---- Show state and placement ----
  // A window shown for the first time comes up on top of its level; a floating window shown for the first
  // time where another already is steps aside (CascadePlacement). Hiding or minimising the active window
  // hands activation on.
  void Show(PlatformWindow w, long showCmd);
  bool IsVisible(PlatformWindow w) const;
  bool IsMinimized(PlatformWindow w) const;
  bool IsMaximized(PlatformWindow w) const;
  moxcore::geom::Rect GetRect(PlatformWindow w) const;
  // Sizes below zero are zero; a maximised window moved is a normal window at its new place.
  void SetRect(PlatformWindow w, moxcore::geom::Rect const& r);
  WindowPlacement GetPlacement(PlatformWindow w) const;
  void SetPlacement(PlatformWindow w, WindowPlacement const& p);
  // Global position of the client area's top left corner.
  moxcore::geom::Point ClientOrigin(PlatformWindow w) const;
  // Answers whether the opacity changed (it is kept within 0 to 1).
  bool SetOpacity(PlatformWindow w, float opacity);
  float GetOpacity(PlatformWindow w) const;
  // Where a floating tool window (captioned) first shown at r goes so that it hides no other one at the
  // same place: down and right by kCascadeStep until the place is free, starting again at the top of the
  // work area when it would leave it. Any other window stays at r.
  moxcore::geom::Rect CascadePlacement(PlatformWindow w, moxcore::geom::Rect r) const;
  // A window let go at release (moved by its caption or carried by a drag) near the edge of the screen is
  // pulled in so that all of its caption's height and kReachableCaption of its length are on the monitor
  // under release; anywhere else it stays. Only normal, visible, captioned windows.
  void KeepCaptionReachable(PlatformWindow w, moxcore::geom::Point release);

  // ---- Sizes ----
  // The smallest structure size the frame lets the window be sized to: its minimum client size with the
  // decoration, at least kMinTrackWidth x kMinTrackHeight, never more than its monitor's work area.
  moxcore::geom::Point MinimumTrackSize(PlatformWindow w) const;
  // Sets the smallest client size of a top-level window; with growNow a normal window smaller than
  // that grows to it now.
  void SetMinimumClientSize(PlatformWindow w, long width, long height, bool growNow = true);

  // ---- Stacking, activation, enabling ----
  // The window goes to the top, the windows it owns (recursively) above it in their order, and topmost
  // windows stay above all.
  void BringToTop(PlatformWindow w);
  // Activates a top-level window (byClick: a press on it did): the old one hears that it lost activation,
  // then the new one that it has it. The active window is only brought to the top.
  void Activate(PlatformWindow w, bool byClick);
  // Another application took the front: nothing of ours is active and the capture is gone.
  void DeactivateAll();
  // The system's handling of a caption activation message: the caption is drawn as wParam says; answers 1.
  std::intptr_t DefaultCaptionActivation(PlatformWindow w, std::uintptr_t wParam);
  bool IsCaptionActive(PlatformWindow w) const;
  // A disabled window takes no input; the window hears the change.
  void Enable(PlatformWindow w, bool enable);
  bool IsEnabled(PlatformWindow w) const;
  // The topmost visible, not minimised, not transparent top-level window at a global point; 0 when none.
  PlatformWindow WindowFromPoint(moxcore::geom::Point const& p) const;

  // ---- Capture ----
  // The window that held the capture hears that it lost it.
  void SetCapture(PlatformWindow w);
  void ReleaseCapture();

  // ---- Monitors ----
  std::vector<MonitorDesc> const& Monitors() const { return mMonitors; }
  // Windows whose monitor's scale changes hear it. An empty list changes nothing.
  void SetMonitors(std::vector<MonitorDesc> monitors);
  // The work area of the monitor that holds most of r (the first monitor when none does).
  moxcore::geom::Rect WorkAreaFor(moxcore::geom::Rect const& r) const;
  // The scale of the monitor that holds most of r (the first monitor's when none does).
  float ScaleFor(moxcore::geom::Rect const& r) const;

 private:
  std::intptr_t Send(PlatformWindow w, unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  void ApplyRect(PlatformWindow w, moxcore::geom::Rect const& r);
  void UpdateScale(PlatformWindow w);
  // gone: the window that stopped being active; owner: its owner (a destroyed window's record is gone).
  void ActivateNextAfter(PlatformWindow gone, PlatformWindow owner);

  DesktopHostInterface& mHost;
  std::vector<MonitorDesc> mMonitors;
  std::map<PlatformWindow, std::unique_ptr<DesktopWindow>> mWindows;
  std::vector<PlatformWindow> mZ;  // top-level windows, topmost first
  PlatformWindow mNextHandle = 0x100;
  PlatformWindow mActive = 0;
  PlatformWindow mCapture = 0;
};

}  // namespace moxui::platform::desktop
