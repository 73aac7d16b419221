/*
 * Simulates a desktop window system without a screen, for driving the UI from code: a virtual
 * clock, timers and posted jobs, synthetic mouse and keyboard input, painting into in-memory
 * surfaces, and queued answers for popup menus and dialogs. Stacking, activation, capture and
 * placement are left to the Desktop member, for which this platform is the host. Every message
 * leaves through Send, which hands it to the sink when one is set and to the default window
 * procedure otherwise. Time moves only in AdvanceTime; it and ProcessEvents run due jobs, timers
 * and main-thread queue items one at a time, then paint each visible top-level window that is
 * invalid.
 */
#include "moxui/platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "moxcore/threads/MainThread.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/NativeRect.h"
#include "moxui/utility/OS_Menu.h"

namespace moxui::platform::headless {

using moxcore::geom::Point;
using moxcore::geom::Rect;
namespace msg = ui::msg;
namespace mk = ui::mk;

// The work area is the bounds with the taskbar height taken off the bottom; for example, bounds of
// 1920 x 1080 with a taskbar height of 40 leave a 1920 x 1040 work area at the same top left.
MonitorDesc HeadlessPlatform::MakeMonitor(Rect bounds, float scale, long taskBarHeight) {
  Rect work = bounds;
  work.height -= taskBarHeight;
  return MonitorDesc{bounds, work, scale};
}

// An empty list becomes one 1920 x 1080 monitor at the origin, so the Desktop's own 1280 x 800
// fallback never applies here.
HeadlessPlatform::HeadlessPlatform(std::vector<MonitorDesc> monitors)
    : mDesktop(*this, monitors.empty() ? std::vector<MonitorDesc>{MakeMonitor(Rect(0, 0, 1920, 1080))}
                                       : std::move(monitors)) {
  // Jobs queued for the main thread run on the virtual clock too.
  if (moxcore::threads::GetRegisteredMainThread() == std::thread::id())
    moxcore::threads::RegisterMainThread();
  // The clock captures this; the destructor clears it so that the main-thread queue never reads a
  // destroyed platform.
  moxcore::threads::SetMainThreadClock([this] { return Millis(mNow); });
}

HeadlessPlatform::~HeadlessPlatform() {
  moxcore::threads::SetMainThreadClock({});
}

// Rounds to the nearest millisecond, so 2.25 s gives 2250 and 0.0004 s gives 0.
std::uint64_t HeadlessPlatform::Millis(double seconds) {
  return static_cast<std::uint64_t>(std::llround(seconds * 1000.0));
}

std::intptr_t HeadlessPlatform::Send(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
  // A message to a window that has no record is dropped and answers 0.
  if (!Find(w)) return 0;
  ui::OS_Event e;
  e.window = w;
  e.message = message;
  e.wParam = wParam;
  e.lParam = lParam;
  if (mSink) mSink(e);
  // A window the framework does not know gets the system's handling.
  else
    e.result = DefaultWindowProc(w, message, wParam, lParam);
  return e.result;
}

std::intptr_t HeadlessPlatform::SendWindowMessage(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                                  std::intptr_t lParam) {
  return Send(w, message, wParam, lParam);
}

std::intptr_t HeadlessPlatform::DefaultWindowProc(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                                  std::intptr_t lParam) {
  // Caption activation goes to the Desktop so that the caption state it draws is recorded; every
  // other message gets the base handling.
  if (message == msg::kNCActivate) return mDesktop.DefaultCaptionActivation(w, wParam);
  return Platform::DefaultWindowProc(w, message, wParam, lParam);
}

// ---- windows ----

PlatformWindow HeadlessPlatform::CreateNativeWindow(NativeWindowParams const& params) {
  // InitRecord clamps the parameters, and Add hands out the handle and puts a top-level window
  // into the stacking order.
  auto win = std::make_unique<Win>();
  mDesktop.InitRecord(*win, params);
  return mDesktop.Add(std::move(win));
}

void HeadlessPlatform::DestroyNativeWindow(PlatformWindow w) {
  mDesktop.Destroy(w);
}

// Child windows have no decoration. A caption style gives the one-pixel border plus the caption
// height, and a thick frame adds kThickFrame to all four sides, with or without a caption.
ChromeInsets HeadlessPlatform::GetChromeInsets(PlatformWindow w) const {
  Win const* win = Find(w);
  if (!win || win->IsChild()) return {};
  ChromeInsets in;
  unsigned long s = win->params.style;
  if ((s & style::kCaption) == style::kCaption) in = {kBorder, kCaptionHeight, kBorder, kBorder};
  if (s & style::kThickFrame) {
    in.left += kThickFrame;
    in.right += kThickFrame;
    in.bottom += kThickFrame;
    in.top += kThickFrame;
  }
  return in;
}

// An empty intersection with the client area leaves the window valid. Once damageAll is set, later
// partial rectangles are ignored until the next paint.
void HeadlessPlatform::InvalidateWindow(PlatformWindow w, Rect const* clientRect) {
  Win* win = Find(w);
  if (!win) return;
  // A part of a top-level window's client area is remembered as such, so that only what changed is
  // painted again; anything else invalidates all of it.
  if (clientRect && !win->IsChild() && !win->damageAll) {
    ChromeInsets in = GetChromeInsets(w);
    Rect const client(0, 0, win->rect.width - in.left - in.right, win->rect.height - in.top - in.bottom);
    Rect const r = clientRect->Intersection(client);
    if (r.IsEmpty()) return;
    desktop::AddDamage(win->damage, r);
    win->invalid = true;
    return;
  }
  win->damageAll = true;
  win->damage.clear();
  win->invalid = true;
}

bool HeadlessPlatform::GetPaintRects(PlatformWindow w, std::vector<Rect>& clientRects) const {
  // Answers only during this window's own paint and only for a partial paint. A full paint leaves
  // mPaintRects empty, so false means the whole client area is painted.
  if (w == 0 || w != mPaintingWindow || mPaintRects.empty()) return false;
  clientRects = mPaintRects;
  return true;
}

bool HeadlessPlatform::GetPaintRect(PlatformWindow w, Rect& clientRect) const {
  if (w == 0 || w != mPaintingWindow || mPaintRects.empty()) return false;
  clientRect = mPaintRects.front();
  // Answers the bounding rectangle of all the damaged parts.
  for (Rect const& r : mPaintRects) clientRect = clientRect.Union(r);
  return true;
}

void HeadlessPlatform::UpdateWindow(PlatformWindow w) {
  Win* win = Find(w);
  if (!win || !win->invalid) return;
  // The invalid flag is cleared before kPaint is sent, so an invalidation made while painting
  // schedules one more paint.
  win->invalid = false;
  ++win->paints;
  // A partial paint needs the image of the last paint, of the size the window has now.
  ChromeInsets in = GetChromeInsets(w);
  // Both sides are at least 1, matching GetWindowSurface, so that the size check below compares
  // like with like.
  Rect const client(0, 0, std::max(1L, win->rect.width - in.left - in.right),
                    std::max(1L, win->rect.height - in.top - in.bottom));
  bool const sameImage = win->surface && win->surface->Width() == client.width &&
                         win->surface->Height() == client.height;
  std::vector<Rect> parts;
  // A partial paint is used only when the kept image still has the current size; a resized window
  // is painted whole. The clear below leaves the moved-from vector empty in every case.
  if (!win->damageAll && sameImage) parts = std::move(win->damage);
  win->damage.clear();
  win->damageAll = false;
  win->lastPaint = parts.empty() ? std::vector<Rect>{client} : parts;
  // The outer paint state is saved and restored so that an UpdateWindow nested inside a paint
  // handler does not clobber it.
  PlatformWindow const outerWindow = mPaintingWindow;
  std::vector<Rect> outerRects = std::move(mPaintRects);
  mPaintingWindow = w;
  mPaintRects = std::move(parts);
  Send(w, msg::kPaint);
  mPaintingWindow = outerWindow;
  mPaintRects = std::move(outerRects);
}

std::vector<Rect> HeadlessPlatform::LastPaintRects(PlatformWindow w) const {
  Win const* win = Find(w);
  return win ? win->lastPaint : std::vector<Rect>{};
}

drawbot::Surface* HeadlessPlatform::GetWindowSurface(PlatformWindow w) {
  Win* win = Find(w);
  if (!win) return nullptr;
  ChromeInsets in = GetChromeInsets(w);
  int cw = static_cast<int>(std::max(1L, win->rect.width - in.left - in.right));
  int ch = static_cast<int>(std::max(1L, win->rect.height - in.top - in.bottom));
  // A change of size replaces the surface and loses its contents, which is why UpdateWindow falls
  // back to a full paint then.
  if (!win->surface || win->surface->Width() != cw || win->surface->Height() != ch)
    win->surface = std::make_unique<drawbot::Surface>(cw, ch);
  return win->surface.get();
}

void HeadlessPlatform::StealCapture() {
  // Stands in for another program taking the capture: the holder hears that it lost it.
  ReleaseCapture();
}

void HeadlessPlatform::UserResize(PlatformWindow w, Rect const& r) {
  // The frame stops at the smallest size it allows, as on screen.
  Point const min = mDesktop.MinimumTrackSize(w);
  Send(w, msg::kEnterSizeMove);
  // The edge that was not dragged stays where it is.
  Rect const before = mDesktop.GetRect(w);
  Rect sized = r;
  // Example: minimum 120 x 60, window at left 100 and width 300, dragged to left 350 with width
  // 50. The left edge moved, so left becomes 400 - 120 = 280 with width 120, and the right edge
  // stays at 400.
  if (sized.width < min.x) {
    if (r.left != before.left) sized.left = r.Right() - min.x;
    sized.width = min.x;
  }
  if (sized.height < min.y) {
    if (r.top != before.top) sized.top = r.Bottom() - min.y;
    sized.height = min.y;
  }
  SetWindowRect(w, sized);
  Send(w, msg::kExitSizeMove);
}

// ---- input ----

std::uintptr_t HeadlessPlatform::MouseFlags() const {
  // The held-button bits are combined with the modifier bits in the mouse flags layout.
  std::uintptr_t f = mButtons;
  if (mModKeys & ui::ModKeys::kShift) f |= mk::kShift;
  if (mModKeys & ui::ModKeys::kControl) f |= mk::kControl;
  if (mModKeys & ui::ModKeys::kAlt) f |= mk::kAlt;
  return f;
}

void HeadlessPlatform::SendMouse(unsigned message, Point p, std::uintptr_t extra) {
  // The capture holder takes all mouse input. Otherwise the window under the point takes it.
  // Coordinates are made client-relative: a point (150, 200) on a window whose client origin is
  // (105, 126) arrives as (45, 74).
  PlatformWindow target = GetCapture() ? GetCapture() : WindowFromPoint(p);
  if (!target || !Find(target)->enabled) return;  // a disabled window takes no mouse input
  Point o = mDesktop.ClientOrigin(target);
  Send(target, message, MouseFlags() | extra, ui::OS_Event::MakePointParam(p.x - o.x, p.y - o.y));
}

void HeadlessPlatform::MouseMove(Point p, unsigned modKeys) {
  mModKeys = modKeys;
  // The previous target is looked up at the old mouse position before mMouse changes, so
  // kMouseLeave reaches the window the pointer really left.
  PlatformWindow before = GetCapture() ? GetCapture() : WindowFromPoint(mMouse);
  mMouse = p;
  PlatformWindow now = GetCapture() ? GetCapture() : WindowFromPoint(p);
  if (before && before != now) Send(before, msg::kMouseLeave);
  SendMouse(msg::kMouseMove, p);
}

void HeadlessPlatform::MouseDown(Point p, ui::MouseButton button, unsigned modKeys) {
  // The pointer first moves to the press point, so leave and move messages come before the press.
  if (mMouse != p) MouseMove(p, modKeys);
  mModKeys = modKeys;
  PlatformWindow target = GetCapture() ? GetCapture() : WindowFromPoint(p);
  if (!target) return;
  Win* win = Find(target);
  if (!win->enabled) return;  // a disabled window takes no clicks
  // A click activates the window only when no capture is held, the window is not already active,
  // and it has no kNoActivate style.
  if (!GetCapture() && target != GetActiveWindow() && !(win->params.exStyle & exstyle::kNoActivate))
    mDesktop.Activate(target, true);
  // Activation handlers may destroy the window, so its record is checked again.
  if (!Find(target)) return;
  unsigned down = button == ui::MouseButton::kRight    ? msg::kRButtonDown
                  : button == ui::MouseButton::kMiddle ? msg::kMButtonDown
                                                       : msg::kLButtonDown;
  // A double click needs the same button on the same window within kDoubleClickTime on the virtual
  // clock and within kDoubleClickDistance on each axis; its message is sent as the press message
  // plus 2.
  bool dbl = mLastDownMessage == down && mLastDownWindow == target &&
             mNow - mLastDownTime <= kDoubleClickTime &&
             std::abs(p.x - mLastDownPoint.x) <= kDoubleClickDistance &&
             std::abs(p.y - mLastDownPoint.y) <= kDoubleClickDistance;
  mLastDownMessage = dbl ? 0 : down;  // a third press starts over
  mLastDownTime = mNow;
  mLastDownPoint = p;
  mLastDownWindow = target;
  mButtons |= button == ui::MouseButton::kRight    ? mk::kRButton
              : button == ui::MouseButton::kMiddle ? mk::kMButton
                                                   : mk::kLButton;
  SendMouse(dbl ? down + 2 : down, p);
}

void HeadlessPlatform::MouseUp(Point p, ui::MouseButton button, unsigned modKeys) {
  if (mMouse != p) MouseMove(p, modKeys);
  mModKeys = modKeys;
  // The button bit is cleared before the release is sent, so the flags show the button as up.
  mButtons &= ~(button == ui::MouseButton::kRight    ? mk::kRButton
                : button == ui::MouseButton::kMiddle ? mk::kMButton
                                                     : mk::kLButton);
  unsigned up = button == ui::MouseButton::kRight    ? msg::kRButtonUp
                : button == ui::MouseButton::kMiddle ? msg::kMButtonUp
                                                     : msg::kLButtonUp;
  SendMouse(up, p);
}

void HeadlessPlatform::Click(Point p, ui::MouseButton button, unsigned modKeys) {
  MouseDown(p, button, modKeys);
  MouseUp(p, button, modKeys);
}

void HeadlessPlatform::Drag(Point from, Point to, int steps, unsigned modKeys) {
  MouseDown(from, ui::MouseButton::kLeft, modKeys);
  // Points are interpolated in integers. From (0,0) to (10,5) in 3 steps, the moves go to (3,1),
  // (6,3) and (10,5); the last move ends at to, so MouseUp adds no extra move.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i)
    MouseMove(Point(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps), modKeys);
  MouseUp(to, ui::MouseButton::kLeft, modKeys);
}

void HeadlessPlatform::Wheel(Point p, int delta, unsigned modKeys) {
  if (mMouse != p) MouseMove(p, modKeys);
  mModKeys = modKeys;
  // The delta goes into the high 16 bits of wParam as a 16-bit two's complement value; -120
  // becomes 0xFF88 there.
  SendMouse(msg::kMouseWheel, p, static_cast<std::uintptr_t>(static_cast<std::uint16_t>(delta)) << 16);
}

void HeadlessPlatform::KeyDown(long key, unsigned modKeys) {
  mModKeys = modKeys;
  // Keys go only to the active window, with the modifiers in lParam; with no active window nothing
  // is sent.
  if (GetActiveWindow()) Send(GetActiveWindow(), msg::kKeyDown, static_cast<std::uintptr_t>(key), modKeys);
}

void HeadlessPlatform::KeyUp(long key, unsigned modKeys) {
  mModKeys = modKeys;
  if (GetActiveWindow()) Send(GetActiveWindow(), msg::kKeyUp, static_cast<std::uintptr_t>(key), modKeys);
}

void HeadlessPlatform::Key(long key, unsigned modKeys) {
  KeyDown(key, modKeys);
  KeyUp(key, modKeys);
}

void HeadlessPlatform::TypeText(std::u16string const& text) {
  for (char16_t c : text) {
    // Lowercase letters are sent as the uppercase key code, so 'b' gives key 'B'; kChar carries
    // the original character.
    long key = (c >= u'a' && c <= u'z') ? c - u'a' + 'A' : c;
    KeyDown(key, mModKeys);
    if (GetActiveWindow()) Send(GetActiveWindow(), msg::kChar, c, mModKeys);
    KeyUp(key, mModKeys);
  }
}

void HeadlessPlatform::SetApplicationFrontmost(bool frontmost) {
  if (frontmost == mFrontmost) return;
  mFrontmost = frontmost;
  // The order is copied because kActivateApp handlers may restack or destroy windows. Every
  // top-level window hears the change before activation and capture are dropped.
  std::vector<PlatformWindow> tops = mDesktop.ZOrder();
  for (PlatformWindow h : tops) Send(h, msg::kActivateApp, frontmost ? 1 : 0, 0);
  if (!frontmost) mDesktop.DeactivateAll();
}

// ---- time ----

void HeadlessPlatform::SetTimer(unsigned long id, double interval, std::function<void()> fire) {
  // A negative interval counts as zero. Setting an existing id replaces that timer and its
  // schedule.
  mTimers[id] = Timer{mNow + std::max(interval, 0.0), std::max(interval, 0.0), std::move(fire)};
}

void HeadlessPlatform::KillTimer(unsigned long id) {
  mTimers.erase(id);
}

void HeadlessPlatform::PostJob(std::function<void()> job, double delay) {
  // The sequence number keeps jobs with the same due time in the order they were posted.
  mJobs.push_back(Job{mNow + std::max(delay, 0.0), ++mJobSeq, std::move(job)});
}

bool HeadlessPlatform::RunDue(double until) {
  // One due item at a time, earliest first (jobs before timers at the same moment), so that what a
  // callback schedules takes its proper place.
  auto job = std::min_element(mJobs.begin(), mJobs.end(), [](Job const& a, Job const& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  auto timer = std::min_element(mTimers.begin(), mTimers.end(),
                                [](auto const& a, auto const& b) { return a.second.due < b.second.due; });
  double jobDue = job != mJobs.end() ? job->due : std::numeric_limits<double>::infinity();
  double timerDue = timer != mTimers.end() ? timer->second.due : std::numeric_limits<double>::infinity();
  std::uint64_t queueMillis = 0;
  double queueDue = moxcore::threads::NextMainThreadDeadline(queueMillis)
                        ? queueMillis / 1000.0
                        : std::numeric_limits<double>::infinity();
  // Nothing is due by until, so the clock is left alone for the caller to set.
  if (std::min({jobDue, timerDue, queueDue}) > until) return false;
  // On ties a job runs before a queue item, and a queue item runs before a timer. The clock never
  // moves backwards.
  if (queueDue < jobDue && queueDue <= timerDue) {
    mNow = std::max(mNow.load(), queueDue);
    moxcore::threads::PumpMainThreadQueue(Millis(mNow));
  } else if (jobDue <= timerDue) {
    mNow = std::max(mNow.load(), jobDue);
    // The job is taken out before it runs, so it may post more jobs without invalidating the
    // iterator.
    auto fn = std::move(job->job);
    mJobs.erase(job);
    fn();
  } else {
    mNow = std::max(mNow.load(), timerDue);
    unsigned long id = timer->first;
    // A zero interval would fire forever within one instant.
    timer->second.due = mNow + std::max(timer->second.interval, 1e-3);
    auto fn = timer->second.fire;
    fn();
    (void)id;
  }
  return true;
}

void HeadlessPlatform::AdvanceTime(double seconds) {
  // Runs everything due by the target time, each item at its own moment, then sets the clock to
  // the target and paints.
  double until = mNow + std::max(seconds, 0.0);
  while (RunDue(until)) {
  }
  mNow = until;
  PaintAll();
}

void HeadlessPlatform::PaintAll() {
  std::vector<PlatformWindow> tops = mDesktop.ZOrder();
  for (PlatformWindow h : tops) {
    Win* win = Find(h);
    if (win && win->visible && win->invalid) UpdateWindow(h);
  }
}

bool HeadlessPlatform::ProcessEvents() {
  // Runs only what is due at the present time, without advancing the clock; answers whether
  // anything ran.
  bool any = false;
  while (RunDue(mNow)) any = true;
  PaintAll();
  return any;
}

void HeadlessPlatform::RunEventLoop() {
  mQuit = false;
  // Nothing outside the program makes events here: the loop ends when nothing is due.
  while (!mQuit && ProcessEvents()) {
  }
}

// ---- feedback ----

long HeadlessPlatform::RegisterCursor(std::string const& name, drawbot::Surface const*, Point) {
  // A name already registered answers its earlier id. The image and hotspot are not kept.
  for (auto const& [id, n] : mCursorNames)
    if (n == name) return id;
  long id = mNextCursor++;
  mCursorNames[id] = name;
  return id;
}

void HeadlessPlatform::SetCursor(long cursorId) {
  // Only changes are recorded: setting the same cursor twice in a row adds one entry.
  if (mCursors.empty() || mCursors.back() != cursorId) mCursors.push_back(cursorId);
}

std::string HeadlessPlatform::CursorName(long id) const {
  // Registered names are looked up first. Otherwise ids 0 to cursor::kNo index the standard table,
  // and any other id gives an empty string.
  auto it = mCursorNames.find(id);
  if (it != mCursorNames.end()) return it->second;
  static char const* const kStandard[] = {"arrow",  "ibeam",  "wait",    "cross", "hand",
                                          "sizewe", "sizens", "sizeall", "no"};
  return id >= 0 && id <= cursor::kNo ? kStandard[id] : std::string();
}

void HeadlessPlatform::SetTaskbarProgress(PlatformWindow w, int state, unsigned long long done,
                                          unsigned long long total) {
  // Every call is appended to the record, including repeats.
  mTaskbar.push_back(TaskbarProgress{w, state, done, total});
}

// ---- modal answers ----

void HeadlessPlatform::QueueMenuAnswer(long id) {
  mMenuAnswers.push_back(MenuAnswer{false, id, {}});
}
void HeadlessPlatform::QueueMenuAnswer(std::u16string const& itemText) {
  mMenuAnswers.push_back(MenuAnswer{true, 0, itemText});
}
void HeadlessPlatform::QueueDialogAnswer(DialogAnswer answer) {
  mDialogAnswers.push_back(std::move(answer));
}
void HeadlessPlatform::QueueDialogButton(long button, std::u16string const& text) {
  DialogAnswer a;
  a.button = button;
  a.text = text;
  mDialogAnswers.push_back(a);
}

namespace {
// Searches depth-first, with each submenu searched before the items after it; the first item whose
// text matches wins, and 0 means none did.
long FindByText(utility::OS_Menu const& menu, std::u16string const& text) {
  for (auto const& item : menu.Items()) {
    if (item.separator) continue;
    if (item.subMenu) {
      if (long id = FindByText(*item.subMenu, text)) return id;
    } else if (item.text == text) {
      return item.id;
    }
  }
  return 0;
}
}  // namespace

long HeadlessPlatform::DoPopupMenu(PopupMenuRequest const& request) {
  ShownMenu shown;
  if (request.menu)
    for (auto const& item : request.menu->Items()) shown.items.push_back(item.separator ? u"-" : item.text);
  shown.anchor = request.anchor;
  shown.point = request.point;
  shown.contextMenu = request.contextMenu;
  shown.owner = request.owner;
  long answer = 0;
  // Each menu consumes one queued answer, or answers 0 when the queue is empty. An answer by text
  // is looked up in the menu actually shown.
  if (!mMenuAnswers.empty()) {
    MenuAnswer a = mMenuAnswers.front();
    mMenuAnswers.pop_front();
    answer = !a.byText ? a.id : (request.menu ? FindByText(*request.menu, a.text) : 0);
  }
  shown.answer = answer;
  mShownMenus.push_back(shown);
  // A menu tracks the mouse itself: whatever capture there was is gone afterwards.
  if (GetCapture()) ReleaseCapture();
  mButtons = 0;
  return answer;
}

DialogAnswer HeadlessPlatform::RunDialog(DialogRequest const& request) {
  mShownDialogs.push_back(request);
  if (GetCapture()) ReleaseCapture();
  mButtons = 0;
  // With no queued answer the dialog returns a default-constructed DialogAnswer.
  if (mDialogAnswers.empty()) return DialogAnswer{};
  DialogAnswer a = mDialogAnswers.front();
  mDialogAnswers.pop_front();
  return a;
}

// ---- records ----

int HeadlessPlatform::PaintCount(PlatformWindow w) const {
  Win const* win = Find(w);
  return win ? win->paints : 0;
}

bool HeadlessPlatform::InjectExternalDrop(ui::DropData const& data) {
  PlatformWindow const w = WindowFromPoint(data.global);
  if (!w) return false;
  // The drop data is passed by address, so it is valid only during the call; the answer is whether
  // the handler returned nonzero.
  return Send(w, ui::msg::kDropFiles, 0, reinterpret_cast<std::intptr_t>(&data)) != 0;
}

}  // namespace moxui::platform::headless
