#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "moxui/drawbot/Surface.h"
#include "moxui/platform/Platform.h"
#include "moxui/platform/desktop/Desktop.h"
#include "moxui/platform/sdl/SdlChrome.h"

namespace moxui::platform::sdl {

// Receives the events of a modal menu or dialog while it runs its own loop.
class ModalClient {
 public:
  virtual ~ModalClient() = default;
  // Answers true when the event was the client's; input it does not take is dropped.
  virtual bool OnEvent(SDL_Event const& event) = 0;
  virtual bool Done() const = 0;
};

// The platform on screen: every top-level native window is an SDL window without system decoration,
// drawn by us (caption, frame, menu bar) around the client image that the framework paints with cairo.
// Child windows only lend handles to views; popups and overlays are windows of their own, except that
// layered windows are composited into the windows below them, which works without a compositing
// display server (plain X, Xvfb). Input is routed by our own z-order, with capture across windows.
// Timers, delayed jobs and the core main-thread queue share one loop that sleeps when idle.
class SdlPlatform : public Platform, private desktop::DesktopHostInterface {
 public:
  // Raises an error when no display can be opened.
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(SdlPlatform const&) = delete;
  SdlPlatform& operator=(SdlPlatform const&) = delete;

  // Whether a display server is reachable (DISPLAY or WAYLAND_DISPLAY set).
  static bool IsDisplayConfigured();

  // Platform.
  void SetEventSink(EventSink sink) override { mSink = std::move(sink); }
  PlatformWindow CreateNativeWindow(NativeWindowParams const& params) override;
  void DestroyNativeWindow(PlatformWindow w) override;
  bool IsWindow(PlatformWindow w) const override { return mDesktop.Find(w) != nullptr; }
  unsigned long GetStyle(PlatformWindow w) const override { return mDesktop.GetStyle(w); }
  unsigned long GetExStyle(PlatformWindow w) const override { return mDesktop.GetExStyle(w); }
  PlatformWindow GetParent(PlatformWindow w) const override { return mDesktop.GetParent(w); }
  void SetOwner(PlatformWindow w, PlatformWindow owner) override { mDesktop.SetOwner(w, owner); }
  std::u16string GetTitle(PlatformWindow w) const override { return mDesktop.GetTitle(w); }
  void SetTitle(PlatformWindow w, std::u16string const& title) override;
  void ShowWindow(PlatformWindow w, long showCmd) override { mDesktop.Show(w, showCmd); }
  bool IsVisible(PlatformWindow w) const override { return mDesktop.IsVisible(w); }
  moxcore::geom::Rect GetWindowRect(PlatformWindow w) const override { return mDesktop.GetRect(w); }
  void SetWindowRect(PlatformWindow w, moxcore::geom::Rect const& r) override;
  ChromeInsets GetChromeInsets(PlatformWindow w) const override;
  void SetOpacity(PlatformWindow w, float opacity) override;
  float GetOpacity(PlatformWindow w) const override { return mDesktop.GetOpacity(w); }
  void BringToTop(PlatformWindow w) override { mDesktop.BringToTop(w); }
  std::vector<PlatformWindow> GetZOrder() const override { return mZ; }
  void Activate(PlatformWindow w) override { mDesktop.Activate(w, false); }
  PlatformWindow GetActiveWindow() const override { return mDesktop.Active(); }
  void EnableWindow(PlatformWindow w, bool enable) override;
  bool IsWindowEnabled(PlatformWindow w) const override { return mDesktop.IsEnabled(w); }
  WindowPlacement GetPlacement(PlatformWindow w) const override { return mDesktop.GetPlacement(w); }
  void SetPlacement(PlatformWindow w, WindowPlacement const& p) override { mDesktop.SetPlacement(w, p); }
  void InvalidateWindow(PlatformWindow w, moxcore::geom::Rect const* clientRect) override;
  void UpdateWindow(PlatformWindow w) override;
  drawbot::Surface* GetWindowSurface(PlatformWindow w) override;
  bool GetPaintRect(PlatformWindow w, moxcore::geom::Rect& clientRect) const override;
  bool GetPaintRects(PlatformWindow w, std::vector<moxcore::geom::Rect>& clientRects) const override;
  PlatformWindow WindowFromPoint(moxcore::geom::Point const& p) const override {
    return mDesktop.WindowFromPoint(p);
  }
  void SetCapture(PlatformWindow w) override { mDesktop.SetCapture(w); }
  void ReleaseCapture() override { mDesktop.ReleaseCapture(); }
  PlatformWindow GetCapture() const override { return mDesktop.Capture(); }
  moxcore::geom::Point GetMousePosition() const override { return mMouse; }
  unsigned GetModifierKeys() const override;
  bool IsApplicationFrontmost() const override { return mFrontmost; }
  void BringApplicationToFront() override;
  std::vector<MonitorDesc> GetMonitors() const override { return mDesktop.Monitors(); }
  double CurrentTime() const override;
  void SetTimer(unsigned long id, double interval, std::function<void()> fire) override;
  void KillTimer(unsigned long id) override;
  void PostJob(std::function<void()> job, double delay = 0) override;
  bool ProcessEvents() override;
  void RunEventLoop() override;
  void QuitEventLoop() override { mQuit = true; }
  void Beep(unsigned type) override;
  long RegisterCursor(std::string const& name, drawbot::Surface const* image,
                      moxcore::geom::Point hotSpot) override;
  void SetCursor(long cursorId) override;
  void SetTaskbarProgress(PlatformWindow w, int state, unsigned long long done,
                          unsigned long long total) override;
  long GetMenuBarHeight() const override { return SdlChrome::kMenuBarHeight; }
  std::intptr_t DefaultWindowProc(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;
  long DoPopupMenu(PopupMenuRequest const& request) override;
  DialogAnswer RunDialog(DialogRequest const& request) override;

  // ---- On-screen extras ----
  // A menu bar along the top of a top-level window's client area (part of its decoration, as
  // native menu bars are); commands chosen in it go to the handler. A null menu removes it.
  using MenuCommandHandler = std::function<void(unsigned long id)>;
  void SetMenuBar(PlatformWindow w, std::shared_ptr<utility::OS_Menu const> menu, MenuCommandHandler handler);
  // The smallest client area a top-level window may be sized to by its frame (what its layout needs;
  // never more than its monitor's work area). A window smaller than that now grows to it.
  void SetMinimumClientSize(PlatformWindow w, long width, long height) override {
    mDesktop.SetMinimumClientSize(w, width, height, /*growNow=*/!mChromeDrag.window);
  }
  // Global rectangles of the menu-bar titles of a window, in menu order (empty without a menu bar).
  std::vector<moxcore::geom::Rect> MenuBarItemRects(PlatformWindow w) const;
  // The window's picture as it is on screen (decoration, client image and composited overlays).
  std::unique_ptr<drawbot::Surface> CaptureWindow(PlatformWindow w);
  // Opacity is blended by the display server only when it composites; otherwise layered windows are
  // always drawn into the windows below.
  bool CompositesLayeredWindows() const { return true; }
  // Statistics of the last presentation, for benchmarks and diagnostics.
  double LastPaintSeconds() const { return mLastPaintSeconds; }

  // ---- For modal sessions (menus, dialogs) ----
  // Runs the loop until the client is done: timers, jobs and painting go on, input goes to the client.
  void RunModal(ModalClient& client);
  // Global position of an SDL event's pointer, from the window it names.
  moxcore::geom::Point GlobalFromWindowEvent(Uint32 windowID, int x, int y) const;
  std::vector<MonitorDesc> const& Monitors() const { return mDesktop.Monitors(); }
  // The work area of the monitor that holds most of a rectangle.
  moxcore::geom::Rect WorkAreaFor(moxcore::geom::Rect const& r) const { return mDesktop.WorkAreaFor(r); }
  // Paints and presents everything that is invalid now.
  void PaintAll();
  // Draws into an SDL window's surface with cairo and shows the result.
  // With parts, only those parts of the window (structure coordinates) are drawn and shown again.
  static void DrawInto(SDL_Window* window, std::function<void(cairo_t*)> const& draw,
                       std::vector<moxcore::geom::Rect> const* parts = nullptr);

 private:
  using State = desktop::WindowState;
  // What is kept of a window on screen beside the shared record.
  struct Win : desktop::DesktopWindow {
    bool invalid = true;
    bool needsPresent = true;
    SDL_Window* sdl = nullptr;  // null for child windows and composited layered windows
    bool sdlShown = false;
    moxcore::geom::Rect pushed{0, 0, -1, -1};   // the rectangle last given to the SDL window
    std::unique_ptr<drawbot::Surface> surface;  // the client image
    std::shared_ptr<utility::OS_Menu const> menuBar;
    MenuCommandHandler menuHandler;
    SdlChrome::Part hotPart = SdlChrome::Part::kNone;
    long openMenu = -1;    // menu-bar title whose menu is open
    double checkDue = -1;  // when the X window's place is next compared with rect (-1: not at all)
    int checkTries = 0;
    double movedAt = -1e9;  // when the X window was last moved
    // What is invalid when not all of the client area is (client coordinates; empty: nothing), and
    // what of the structure rectangle must be shown again when not all of it is: each damaged part by
    // itself, so that parts far apart do not paint and upload everything between them.
    std::vector<moxcore::geom::Rect> damage;
    bool damageAll = true;
    std::vector<moxcore::geom::Rect> presentParts;
    moxcore::geom::Point presentedSize{-1, -1};  // the size the window was last shown at in full
  };
  struct Timer {
    double due;
    double interval;
    std::function<void()> fire;
  };
  struct Job {
    double due;
    unsigned long seq;
    std::function<void()> job;
  };
  // A move or resize of a window by its decoration, run by the platform itself.
  struct ChromeDrag {
    PlatformWindow window = 0;
    SdlChrome::Part part = SdlChrome::Part::kNone;
    moxcore::geom::Point start;
    moxcore::geom::Rect startRect;
  };

  Win* Find(PlatformWindow w) { return static_cast<Win*>(mDesktop.Find(w)); }
  Win const* Find(PlatformWindow w) const { return static_cast<Win const*>(mDesktop.Find(w)); }
  static Win& Of(std::unique_ptr<desktop::DesktopWindow> const& record) { return static_cast<Win&>(*record); }
  PlatformWindow FindBySdl(Uint32 windowID) const;
  bool IsChild(Win const& win) const { return win.IsChild(); }
  bool IsComposited(Win const& win) const { return win.IsLayered(); }
  PlatformWindow TopLevelOf(PlatformWindow w) const { return mDesktop.TopLevelOf(w); }
  void Send(PlatformWindow w, unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  // DesktopHostInterface.
  std::intptr_t Deliver(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                        std::intptr_t lParam) override;
  ChromeInsets DecorationInsets(PlatformWindow w) const override { return GetChromeInsets(w); }
  void InvalidateAll(PlatformWindow w) override { InvalidateWindow(w, nullptr); }
  void SyncWindow(PlatformWindow w, moxcore::geom::Rect const& old) override;
  void ShownChanged(PlatformWindow w) override;
  void Restacked(std::vector<PlatformWindow> const& raised) override;
  void FocusWindow(PlatformWindow w) override;
  void CapturePointer(bool on) override { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }
  void WindowGoing(PlatformWindow w) override;
  // The monitors the display server reports, at the given scale.
  static std::vector<MonitorDesc> DisplayMonitors(float scale);
  void SyncSdlWindow(PlatformWindow w);
  void RestackSdlWindows();
  // With MOX_SDL_CHECK_GEOMETRY=1 (the on-screen tests set it), compares each X window moved, sized or
  // shown since the last look with the rectangle the platform holds, and writes every difference to
  // stderr as "sdl: geometry check failed: ...".
  void CheckGeometry();
  // Gives the keyboard back to the active window: the display server leaves it nowhere when the window
  // holding it goes away.
  void RefocusActive() { FocusWindow(mDesktop.Active()); }
  moxcore::geom::Point ClientOrigin(PlatformWindow w) const { return mDesktop.ClientOrigin(w); }
  SdlChrome::Frame ChromeFrameOf(Win const& win) const;
  void MarkBelowForPresent(PlatformWindow layered);
  void Present(PlatformWindow w);
  bool WantsPresent(Win const& win) const { return win.needsPresent || !win.presentParts.empty(); }
  void ComposeWindow(PlatformWindow w, cairo_t* cr);

  // Input.
  void HandleEvent(SDL_Event const& e);
  void HandleWindowEvent(SDL_Event const& e);
  void HandleMouseMotion(moxcore::geom::Point global);
  void HandleMouseButton(moxcore::geom::Point global, Uint8 button, bool down, int clicks);
  void HandleWheel(int dy);
  moxcore::geom::Point PointerFromEvent(Uint32 windowID, int x, int y, bool button) const;
  void PollPointer();
  void KeepDraggedWindowsReachable(moxcore::geom::Point release);
  SDL_Window* AnySdlWindow() const;
  void HandleKey(SDL_KeyboardEvent const& e);
  void HandleText(char const* utf8);
  bool HandleChromeMouse(PlatformWindow w, moxcore::geom::Point global, bool down, int clicks);
  void UpdateChromeHover(PlatformWindow w, SdlChrome::Part part);
  void RunMenuBar(PlatformWindow w, long index, bool keyboard);
  bool HandleMenuKey(SDL_KeyboardEvent const& e);
  PlatformWindow MenuBarWindowFor(PlatformWindow w) const;
  void SendMouse(unsigned message, moxcore::geom::Point p, std::uintptr_t extra = 0);
  std::uintptr_t MouseFlags() const;
  bool RunDue();
  int MillisUntilNextDue() const;
  void Wake();

  EventSink mSink;
  desktop::Desktop mDesktop;
  std::vector<PlatformWindow> const& mZ = mDesktop.ZOrder();  // top-level windows, topmost first
  PlatformWindow mLastMouseTarget = 0;
  PlatformWindow mChromeHover = 0;
  moxcore::geom::Point mMouse;
  unsigned mButtons = 0;
  double mLastPressAt = 0;
  bool mFrontmost = true;
  bool mQuit = false;
  int mModalDepth = 0;
  ModalClient* mModal = nullptr;
  ChromeDrag mChromeDrag;
  std::vector<PlatformWindow> mDraggedWindows;  // top-level windows moved while the left button is held
  unsigned long mJobSeq = 0;
  std::map<unsigned long, Timer> mTimers;
  std::vector<Job> mJobs;
  Uint32 mWakeEvent = 0;
  Uint64 mStartCounter = 0;
  std::map<long, SDL_Cursor*> mCursors;
  std::map<std::string, long> mCursorByName;
  long mNextCursor = cursor::kFirstCustomCursor;
  long mCurrentCursor = -1;
  double mLastPaintSeconds = 0;
  // With MOX_PAINT_TIMES set, each event that painted and each paint outside events prints its CPU
  // and wall time and the pixels painted to stderr ("mox-paint: ..." lines, read by
  // scripts/onscreen-paint-speed.sh).
  bool mPrintPaintTimes = false;
  bool mTimingEvent = false;
  long mPaintedPixels = 0;
  void HandleTimedEvent(SDL_Event const& e);
  bool mPainting = false;
  PlatformWindow mPaintingWindow = 0;
  std::vector<moxcore::geom::Rect> mPaintRects;
  bool mCheckGeometry = false;
  bool mWindowManager = false;
  bool mWindowManagerKnown = false;
};

}  // namespace moxui::platform::sdl
