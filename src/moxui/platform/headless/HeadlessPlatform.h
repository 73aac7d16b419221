#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "moxui/drawbot/Surface.h"
#include "moxui/platform/Platform.h"
#include "moxui/platform/desktop/Desktop.h"
#include "moxui/ui/MouseEvent.h"
#include "moxui/ui/UI_DragDropHandler.h"

namespace moxui::platform::headless {

// A deterministic virtual desktop: configurable monitors, z-ordered windows with decoration of a
// fixed size, input injected in global coordinates and delivered through the normal event path, a
// virtual clock that only the caller advances, and modal menus and dialogs answered from queues
// (an empty queue dismisses). Everything shown and signalled is recorded for inspection.
class HeadlessPlatform : public Platform, private desktop::DesktopHostInterface {
 public:
  // Decoration of a captioned window and of a resizable frame.
  static constexpr long kCaptionHeight = desktop::Desktop::kCaptionHeight;
  static constexpr long kBorder = desktop::Desktop::kBorder;
  static constexpr long kThickFrame = desktop::Desktop::kThickFrame;
  static constexpr double kDoubleClickTime = 0.5;
  static constexpr long kDoubleClickDistance = 4;

  static MonitorDesc MakeMonitor(moxcore::geom::Rect bounds, float scale = 1.0f, long taskBarHeight = 0);

  explicit HeadlessPlatform(std::vector<MonitorDesc> monitors = {});
  ~HeadlessPlatform() override;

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
  void SetTitle(PlatformWindow w, std::u16string const& title) override { mDesktop.SetTitle(w, title); }
  void ShowWindow(PlatformWindow w, long showCmd) override { mDesktop.Show(w, showCmd); }
  bool IsVisible(PlatformWindow w) const override { return mDesktop.IsVisible(w); }
  moxcore::geom::Rect GetWindowRect(PlatformWindow w) const override { return mDesktop.GetRect(w); }
  void SetWindowRect(PlatformWindow w, moxcore::geom::Rect const& r) override { mDesktop.SetRect(w, r); }
  ChromeInsets GetChromeInsets(PlatformWindow w) const override;
  void SetOpacity(PlatformWindow w, float opacity) override { mDesktop.SetOpacity(w, opacity); }
  float GetOpacity(PlatformWindow w) const override { return mDesktop.GetOpacity(w); }
  void BringToTop(PlatformWindow w) override { mDesktop.BringToTop(w); }
  std::vector<PlatformWindow> GetZOrder() const override { return mDesktop.ZOrder(); }
  void Activate(PlatformWindow w) override { mDesktop.Activate(w, false); }
  PlatformWindow GetActiveWindow() const override { return mDesktop.Active(); }
  void EnableWindow(PlatformWindow w, bool enable) override { mDesktop.Enable(w, enable); }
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
  unsigned GetModifierKeys() const override { return mModKeys; }
  bool IsApplicationFrontmost() const override { return mFrontmost; }
  void BringApplicationToFront() override { SetApplicationFrontmost(true); }
  std::vector<MonitorDesc> GetMonitors() const override { return mDesktop.Monitors(); }
  double CurrentTime() const override { return mNow; }
  void SetTimer(unsigned long id, double interval, std::function<void()> fire) override;
  void KillTimer(unsigned long id) override;
  void PostJob(std::function<void()> job, double delay = 0) override;
  bool ProcessEvents() override;
  void RunEventLoop() override;
  void QuitEventLoop() override { mQuit = true; }
  void Beep(unsigned type) override { mBeeps.push_back(type); }
  long RegisterCursor(std::string const& name, drawbot::Surface const* image,
                      moxcore::geom::Point hotSpot) override;
  void SetCursor(long cursorId) override;
  void SetTaskbarProgress(PlatformWindow w, int state, unsigned long long done,
                          unsigned long long total) override;
  long GetMenuBarHeight() const override { return mMenuBarHeight; }
  std::intptr_t SendWindowMessage(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;
  std::intptr_t DefaultWindowProc(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;
  long DoPopupMenu(PopupMenuRequest const& request) override;
  DialogAnswer RunDialog(DialogRequest const& request) override;

  // Input, in global coordinates. Buttons are held between down and up; the modifier keys given
  // stay held until the next input call.
  void MouseMove(moxcore::geom::Point p, unsigned modKeys = 0);
  void MouseDown(moxcore::geom::Point p, ui::MouseButton button = ui::MouseButton::kLeft,
                 unsigned modKeys = 0);
  void MouseUp(moxcore::geom::Point p, ui::MouseButton button = ui::MouseButton::kLeft, unsigned modKeys = 0);
  void Click(moxcore::geom::Point p, ui::MouseButton button = ui::MouseButton::kLeft, unsigned modKeys = 0);
  // Presses at from, moves in steps to to, releases there.
  void Drag(moxcore::geom::Point from, moxcore::geom::Point to, int steps = 4, unsigned modKeys = 0);
  void Wheel(moxcore::geom::Point p, int delta, unsigned modKeys = 0);
  // Goes to the active window: down then up; KeyDown/KeyUp alone for held keys.
  void Key(long key, unsigned modKeys = 0);
  void KeyDown(long key, unsigned modKeys = 0);
  void KeyUp(long key, unsigned modKeys = 0);
  void TypeText(std::u16string const& text);
  void SetModifierKeys(unsigned modKeys) { mModKeys = modKeys; }
  // Another application takes the front (false) or this one comes back.
  void SetApplicationFrontmost(bool frontmost);
  // Takes the capture away as another application would.
  void StealCapture();
  // The user drags the window's frame to a new structure rectangle.
  void UserResize(PlatformWindow w, moxcore::geom::Rect const& r);
  // The user clicks the window's close box.
  void RequestClose(PlatformWindow w) { Send(w, ui::msg::kClose); }
  // Another application drops files or text at data.global: the window there hears it (kDropFiles).
  // Answers whether a view of that window took the drop.
  bool InjectExternalDrop(ui::DropData const& data);

  // Time: fires timers and delayed jobs in order as the clock passes them, then paints.
  void AdvanceTime(double seconds);
  // Paints every window with an invalid part.
  void PaintAll();

  void SetMonitors(std::vector<MonitorDesc> monitors) { mDesktop.SetMonitors(std::move(monitors)); }
  // The smallest client area the window's frame lets the user size it to (what its layout needs); a
  // window smaller than that grows to it now.
  void SetMinimumClientSize(PlatformWindow w, long width, long height) override {
    mDesktop.SetMinimumClientSize(w, width, height);
  }
  // The window bookkeeping this desktop shares with the on-screen one.
  desktop::Desktop& Windows() { return mDesktop; }
  void SetMenuBarHeight(long h) { mMenuBarHeight = h; }

  // Answers for modal menus (a command id, or the text of the item to choose; 0 dismisses) and
  // dialogs, taken first in, first out.
  void QueueMenuAnswer(long id);
  void QueueMenuAnswer(std::u16string const& itemText);
  void QueueDialogAnswer(DialogAnswer answer);
  void QueueDialogButton(long button, std::u16string const& text = {});
  size_t PendingMenuAnswers() const { return mMenuAnswers.size(); }
  size_t PendingDialogAnswers() const { return mDialogAnswers.size(); }

  // Records.
  struct ShownMenu {
    std::vector<std::u16string> items;  // texts of the top level ("-" for separators)
    moxcore::geom::Rect anchor;
    moxcore::geom::Point point;
    bool contextMenu = false;
    PlatformWindow owner = 0;
    long answer = 0;
  };
  struct TaskbarProgress {
    PlatformWindow window = 0;
    int state = 0;
    unsigned long long done = 0, total = 0;
  };
  std::vector<ShownMenu> const& ShownMenus() const { return mShownMenus; }
  std::vector<DialogRequest> const& ShownDialogs() const { return mShownDialogs; }
  std::vector<unsigned> const& Beeps() const { return mBeeps; }
  std::vector<long> const& CursorsSet() const { return mCursors; }
  long CurrentCursor() const { return mCursors.empty() ? cursor::kArrow : mCursors.back(); }
  std::string CursorName(long id) const;
  std::vector<TaskbarProgress> const& TaskbarRecords() const { return mTaskbar; }
  int PaintCount(PlatformWindow w) const;
  // The parts of the client area the window's last paint painted (the whole client area for a full
  // paint); empty before its first paint.
  std::vector<moxcore::geom::Rect> LastPaintRects(PlatformWindow w) const;
  // Whether the window's caption is drawn active (the last caption activation it took).
  bool IsCaptionActive(PlatformWindow w) const { return mDesktop.IsCaptionActive(w); }
  bool IsMinimized(PlatformWindow w) const { return mDesktop.IsMinimized(w); }
  bool IsMaximized(PlatformWindow w) const { return mDesktop.IsMaximized(w); }
  // Every window that exists, top-level and child, in creation order.
  std::vector<PlatformWindow> AllWindows() const { return mDesktop.AllWindows(); }

 private:
  using State = desktop::WindowState;
  // What the virtual desktop keeps of a window beside the shared record: its client image and paints.
  struct Win : desktop::DesktopWindow {
    bool invalid = false;
    // What is invalid: parts of the client area, or all of it.
    std::vector<moxcore::geom::Rect> damage;
    bool damageAll = false;
    std::vector<moxcore::geom::Rect> lastPaint;
    int paints = 0;
    std::unique_ptr<drawbot::Surface> surface;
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

  Win* Find(PlatformWindow w) { return static_cast<Win*>(mDesktop.Find(w)); }
  Win const* Find(PlatformWindow w) const { return static_cast<Win const*>(mDesktop.Find(w)); }
  // The window painting now and the parts it paints (empty: all of it).
  PlatformWindow mPaintingWindow = 0;
  std::vector<moxcore::geom::Rect> mPaintRects;
  std::intptr_t Send(PlatformWindow w, unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  void SendMouse(unsigned message, moxcore::geom::Point p, std::uintptr_t extra = 0);
  std::uintptr_t MouseFlags() const;
  // DesktopHostInterface.
  std::intptr_t Deliver(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                        std::intptr_t lParam) override {
    return Send(w, message, wParam, lParam);
  }
  ChromeInsets DecorationInsets(PlatformWindow w) const override { return GetChromeInsets(w); }
  void InvalidateAll(PlatformWindow w) override { InvalidateWindow(w, nullptr); }
  bool RunDue(double until);
  static std::uint64_t Millis(double seconds);

  EventSink mSink;
  desktop::Desktop mDesktop;
  moxcore::geom::Point mMouse;
  unsigned mModKeys = 0;
  unsigned mButtons = 0;  // mk:: flags of held buttons
  bool mFrontmost = true;
  // Read by other threads too: jobs they queue for the main thread are stamped with this clock.
  std::atomic<double> mNow{0};
  bool mQuit = false;
  long mMenuBarHeight = 20;
  unsigned long mJobSeq = 0;
  std::map<unsigned long, Timer> mTimers;
  std::vector<Job> mJobs;
  // Last press, for double clicks.
  double mLastDownTime = -1;
  moxcore::geom::Point mLastDownPoint;
  unsigned mLastDownMessage = 0;
  PlatformWindow mLastDownWindow = 0;
  struct MenuAnswer {
    bool byText;
    long id;
    std::u16string text;
  };
  std::deque<MenuAnswer> mMenuAnswers;
  std::deque<DialogAnswer> mDialogAnswers;
  std::vector<ShownMenu> mShownMenus;
  std::vector<DialogRequest> mShownDialogs;
  std::vector<unsigned> mBeeps;
  std::vector<long> mCursors;
  std::map<long, std::string> mCursorNames;
  long mNextCursor = cursor::kFirstCustomCursor;
  std::vector<TaskbarProgress> mTaskbar;
};

}  // namespace moxui::platform::headless
