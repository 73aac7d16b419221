/*
 * Provides the platform layer on SDL. Top-level windows that are neither child nor layered get SDL
 * windows; these are painted in software with cairo into each window's own surface and composed
 * with drawn chrome and with layered windows above. Window state lives in records kept by
 * mDesktop, and the hooks WindowGoing, SyncWindow, ShownChanged and Restacked carry its changes to
 * SDL. One loop drives everything: ProcessEvents drains SDL events, runs due jobs, timers and
 * main-thread work, then PaintAll paints invalid windows and presents changed ones. RunModal nests
 * a loop that offers each event to a ModalClient, such as a menu session or dialog, before normal
 * handling.
 */
#include "moxui/platform/sdl/SdlPlatform.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "moxcore/config/Error.h"
#include "moxcore/threads/MainThread.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/platform/sdl/SdlDialog.h"
#include "moxui/platform/sdl/SdlMenuSession.h"
#include "moxui/platform/sdl/SdlX11.h"
#include "moxui/ui/NativeRect.h"
#include "moxui/ui/Theme.h"
#include "moxui/utility/OS_Menu.h"

namespace moxui::platform::sdl {

using moxcore::geom::Point;
using moxcore::geom::Rect;
namespace msg = ui::msg;

namespace {
constexpr long kPlatformDomain = 111;
constexpr char kNoDisplay[] = "$$$/moxui/platform/Error/NoDisplay=Unable to open the display: @0";

// An unparsable value reads as 0, so it falls back to 1 like any value outside 0.5 to 4. For
// example, "1.5" gives 1.5 and "8" gives 1.
float ScaleFromEnvironment() {
  if (char const* s = std::getenv("MOX_UI_SCALE")) {
    float v = std::strtof(s, nullptr);
    if (v >= 0.5f && v <= 4.0f) return v;
  }
  return 1.0f;
}
}  // namespace

// True when DISPLAY or WAYLAND_DISPLAY is set to a non-empty value.
bool SdlPlatform::IsDisplayConfigured() {
  auto set = [](char const* name) {
    char const* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

SdlPlatform::SdlPlatform() : mDesktop(*this, {}) {
  // Any value of MOX_PAINT_TIMES that is not empty and does not start with '0' turns on paint
  // timing output.
  if (char const* v = std::getenv("MOX_PAINT_TIMES"); v && v[0] && v[0] != '0') mPrintPaintTimes = true;
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
  // We paint in software; SDL's texture framebuffer would only add a copy, and making its renderer
  // recreates the X window at the position SDL had cached when the window was made, not where we have
  // moved it since: a floating window would then sit elsewhere than where it takes input.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  x11::InstallErrorHandler();
  // A failed video start throws, with SDL's error text as the message argument.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::string why = SDL_GetError();
    moxcore::config::ThrowError(1, kNoDisplay, kPlatformDomain, 20, true, {moxcore::UTF8to16(why)});
  }
  x11::InstallErrorHandler();
  if (char const* check = std::getenv("MOX_SDL_CHECK_GEOMETRY")) mCheckGeometry = *check && *check != '0';
  mStartCounter = SDL_GetPerformanceCounter();
  mWakeEvent = SDL_RegisterEvents(1);
  float scale = ScaleFromEnvironment();
  std::vector<MonitorDesc> monitors = DisplayMonitors(scale);
  // With no displays reported, one 1280x800 monitor is assumed, so placement code always finds a
  // work area.
  if (monitors.empty()) monitors.push_back(MonitorDesc{Rect(0, 0, 1280, 800), Rect(0, 0, 1280, 800), scale});
  mDesktop.SetMonitors(std::move(monitors));
  moxcore::threads::RegisterMainThread();
  Uint32 wake = mWakeEvent;
  // The wake function pushes the registered event type, so a blocked SDL_WaitEventTimeout returns
  // and queued main-thread work gets pumped by RunDue. It captures only the event number.
  moxcore::threads::SetMainThreadWakeFunction([wake] {
    SDL_Event e{};
    e.type = wake;
    SDL_PushEvent(&e);
  });
  SDL_StartTextInput();
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  mMouse = Point(x, y);
}

SdlPlatform::~SdlPlatform() {
  // The wake function is cleared first so it cannot push events once SDL has quit.
  moxcore::threads::SetMainThreadWakeFunction({});
  for (auto const& [h, record] : mDesktop.Records()) {
    Win& win = Of(record);
    if (win.sdl) SDL_DestroyWindow(win.sdl);
    win.sdl = nullptr;
  }
  for (auto& [id, c] : mCursors) SDL_FreeCursor(c);
  SDL_Quit();
  x11::InstallErrorHandler();
}

// Makes one entry for each display whose bounds SDL can read. When the usable bounds fail, the
// full bounds serve as the work area. Every monitor gets the same scale.
std::vector<MonitorDesc> SdlPlatform::DisplayMonitors(float scale) {
  std::vector<MonitorDesc> monitors;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b, u;
    if (SDL_GetDisplayBounds(i, &b) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
    monitors.push_back(MonitorDesc{Rect(b.x, b.y, b.w, b.h), Rect(u.x, u.y, u.w, u.h), scale});
  }
  return monitors;
}

// Linear search over the records; 0 means no window owns that SDL id.
PlatformWindow SdlPlatform::FindBySdl(Uint32 windowID) const {
  for (auto const& [h, record] : mDesktop.Records())
    if (Of(record).sdl && SDL_GetWindowID(Of(record).sdl) == windowID) return h;
  return 0;
}

void SdlPlatform::Send(PlatformWindow w, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  Deliver(w, message, wParam, lParam);
}

// Returns 0 without a sink or for an unknown window. Otherwise it wraps the message as an OS_Event
// and returns the result the sink left in it.
std::intptr_t SdlPlatform::Deliver(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
  if (!mSink || !Find(w)) return 0;
  // MOX_SDL_TRACE=1 writes every message but paints to stderr, for finding out where input went.
  static bool const trace = std::getenv("MOX_SDL_TRACE") != nullptr;
  if (trace && message != msg::kPaint)
    std::fprintf(stderr, "sdl: window %#lx message %#x wParam %#lx lParam %#lx capture %#lx active %#lx\n",
                 static_cast<unsigned long>(w), message, static_cast<unsigned long>(wParam),
                 static_cast<unsigned long>(lParam), static_cast<unsigned long>(GetCapture()),
                 static_cast<unsigned long>(GetActiveWindow()));
  ui::OS_Event e;
  e.window = w;
  e.message = message;
  e.wParam = wParam;
  e.lParam = lParam;
  mSink(e);
  return e.result;
}

std::intptr_t SdlPlatform::DefaultWindowProc(PlatformWindow w, unsigned message, std::uintptr_t wParam,
                                             std::intptr_t lParam) {
  // Only kNCActivate is handled here; the caption's active look changes, so the window must be
  // shown again.
  if (message != msg::kNCActivate) return Platform::DefaultWindowProc(w, message, wParam, lParam);
  std::intptr_t const result = mDesktop.DefaultCaptionActivation(w, wParam);
  if (Win* win = Find(w)) win->needsPresent = true;
  return result;
}

// ---- windows ----

PlatformWindow SdlPlatform::CreateNativeWindow(NativeWindowParams const& params) {
  // The SDL window starts hidden and has a size of at least 1x1. If it cannot be made, 0 is
  // returned and no record is added.
  auto win = std::make_unique<Win>();
  mDesktop.InitRecord(*win, params);
  if (!win->IsChild() && !win->IsLayered()) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (params.exStyle & exstyle::kToolWindow) flags |= SDL_WINDOW_UTILITY;
    if (!(params.style & style::kCaption)) flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (params.exStyle & exstyle::kTopmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    std::string title = moxcore::UTF16to8(params.title);
    win->sdl =
        SDL_CreateWindow(title.c_str(), static_cast<int>(win->rect.left), static_cast<int>(win->rect.top),
                         static_cast<int>(std::max(1L, win->rect.width)),
                         static_cast<int>(std::max(1L, win->rect.height)), flags);
    if (!win->sdl) return 0;
  }
  return mDesktop.Add(std::move(win));
}

void SdlPlatform::DestroyNativeWindow(PlatformWindow w) {
  mDesktop.Destroy(w);
}

// Clears every platform reference to the window before its SDL window goes, so later pointer
// handling and drag tracking never aim at the removed handle. A visible composited window first
// marks the windows below for presenting, so its image is erased from them.
void SdlPlatform::WindowGoing(PlatformWindow w) {
  Win* win = Find(w);
  if (!win) return;
  if (IsComposited(*win) && win->visible) MarkBelowForPresent(w);
  if (mLastMouseTarget == w) mLastMouseTarget = 0;
  if (mChromeHover == w) mChromeHover = 0;
  if (mChromeDrag.window == w) mChromeDrag = {};
  std::erase(mDraggedWindows, w);
  if (win->sdl) SDL_DestroyWindow(win->sdl);
  win->sdl = nullptr;
  win->sdlShown = false;
}

void SdlPlatform::SetTitle(PlatformWindow w, std::u16string const& title) {
  // Nothing happens when the desktop rejects the title. Otherwise the chrome draws the new title,
  // so the window is presented again.
  if (!mDesktop.SetTitle(w, title)) return;
  Win* win = Find(w);
  if (win->sdl) SDL_SetWindowTitle(win->sdl, moxcore::UTF16to8(title).c_str());
  win->needsPresent = true;
}

void SdlPlatform::SyncWindow(PlatformWindow w, Rect const& old) {
  Win* win = Find(w);
  if (!win) return;
  // When a composited window moves, every SDL window is presented again, because its old and new
  // places may lie over any of them.
  if (IsComposited(*win) && win->visible && old != win->rect) {
    // What the overlay covered, and what it covers now, must be shown again.
    for (auto const& [h, record] : mDesktop.Records())
      if (Of(record).sdl) Of(record).needsPresent = true;
  }
  SyncSdlWindow(w);
}

void SdlPlatform::ShownChanged(PlatformWindow w) {
  Win* win = Find(w);
  if (!win) return;
  if (IsComposited(*win)) MarkBelowForPresent(w);
  win->invalid = true;
}

void SdlPlatform::Restacked(std::vector<PlatformWindow> const& raised) {
  RestackSdlWindows();
  for (PlatformWindow h : raised)
    if (Win* g = Find(h); g && IsComposited(*g) && g->visible) MarkBelowForPresent(h);
}

void SdlPlatform::FocusWindow(PlatformWindow w) {
  Win* win = Find(w);
  if (win && win->sdl && win->sdlShown && !mModal) SDL_SetWindowInputFocus(win->sdl);
}

// Compares against pushed, which holds what was last sent to SDL, so only the parts that differ
// are set. For example, a move from 90,50 to 100,50 with the same size calls only
// SDL_SetWindowPosition.
void SdlPlatform::SyncSdlWindow(PlatformWindow w) {
  Win* win = Find(w);
  if (!win || !win->sdl) return;
  bool show = win->visible && win->state != State::kMinimized;
  // SDL's own idea of the position can lag behind the server's, so what we last asked for is compared.
  int tw = static_cast<int>(std::max(1L, win->rect.width));
  int th = static_cast<int>(std::max(1L, win->rect.height));
  if (win->pushed.width != win->rect.width || win->pushed.height != win->rect.height) {
    SDL_SetWindowSize(win->sdl, tw, th);
    win->needsPresent = true;
  }
  if (win->pushed.left != win->rect.left || win->pushed.top != win->rect.top) {
    win->movedAt = CurrentTime();
    SDL_SetWindowPosition(win->sdl, static_cast<int>(win->rect.left), static_cast<int>(win->rect.top));
  }
  // Computed before pushed is updated, because it feeds the geometry check below.
  bool changed = win->pushed != win->rect || show != win->sdlShown;
  win->pushed = win->rect;
  if (show != win->sdlShown) {
    win->sdlShown = show;
    if (show) {
      SDL_ShowWindow(win->sdl);
      // Mapping may place the window anew; it belongs where we keep it.
      SDL_SetWindowPosition(win->sdl, static_cast<int>(win->rect.left), static_cast<int>(win->rect.top));
      // Without a window manager nothing restacks for us: keep the stack in our order.
      RestackSdlWindows();
      win->needsPresent = true;
      // Showing a window hands it the keyboard when no window manager runs.
      if (w != GetActiveWindow()) RefocusActive();
    } else {
      SDL_HideWindow(win->sdl);
      RefocusActive();
    }
  }
  // The record is looked up again after the show or hide calls. The check runs 0.15 s later when a
  // window manager is known to run, and at once otherwise.
  if (mCheckGeometry && changed && (win = Find(w))) {
    win->checkDue = CurrentTime() + (mWindowManager ? 0.15 : 0.0);
    win->checkTries = 0;
  }
}

// Compares each due window's geometry on the X server with the platform's rectangle and reports
// mismatches to stderr. A checkDue of -1 means no check is pending. Whether a window manager runs
// is detected once, at the first check.
void SdlPlatform::CheckGeometry() {
  if (!mCheckGeometry) return;
  double now = CurrentTime();
  for (auto const& [h, record] : mDesktop.Records()) {
    Win& win = Of(record);
    if (!win.sdl || win.checkDue < 0 || win.checkDue > now) continue;
    if (!win.sdlShown) {
      win.checkDue = -1;
      continue;
    }
    if (!mWindowManagerKnown) {
      mWindowManager = x11::WindowManagerRunning(win.sdl);
      mWindowManagerKnown = true;
    }
    Rect onServer;
    if (!x11::ServerGeometry(win.sdl, onServer)) {
      win.checkDue = -1;
      continue;
    }
    Rect want(win.rect.left, win.rect.top, std::max(1L, win.rect.width), std::max(1L, win.rect.height));
    if (onServer == want) {
      win.checkDue = -1;
      continue;
    }
    // A window manager answers a move in its own time: look again a few times before calling it wrong.
    if (mWindowManager && ++win.checkTries < 6) {
      win.checkDue = now + 0.15;
      continue;
    }
    win.checkDue = -1;
    std::fprintf(
        stderr,
        "sdl: geometry check failed: window %#lx \"%s\" is at %ld %ld %ld %ld on the X server, the platform "
        "has it at %ld %ld %ld %ld\n",
        static_cast<unsigned long>(h), moxcore::UTF16to8(win.params.title).c_str(), onServer.left,
        onServer.top, onServer.width, onServer.height, want.left, want.top, want.width, want.height);
  }
}

// mZ lists windows from the topmost down, so it is walked in reverse and the last window raised
// ends up on top.
void SdlPlatform::RestackSdlWindows() {
  // Raising bottom to top leaves the SDL stack in our z-order.
  for (auto it = mZ.rbegin(); it != mZ.rend(); ++it) {
    Win* win = Find(*it);
    if (win && win->sdl && win->sdlShown) SDL_RaiseWindow(win->sdl);
  }
}

// Top-level windows with an SDL window that move while the left button is held, or during a
// caption drag, are remembered once each in mDraggedWindows.
void SdlPlatform::SetWindowRect(PlatformWindow w, Rect const& r) {
  Win* win = Find(w);
  if (!win) return;
  // Windows moved while the button is held are kept reachable when it is let go.
  bool const dragging =
      (mButtons & ui::mk::kLButton) || (mChromeDrag.window && mChromeDrag.part == SdlChrome::Part::kCaption);
  if (dragging && !IsChild(*win) && win->sdl &&
      std::find(mDraggedWindows.begin(), mDraggedWindows.end(), w) == mDraggedWindows.end())
    mDraggedWindows.push_back(w);
  mDesktop.SetRect(w, r);
}

ChromeInsets SdlPlatform::GetChromeInsets(PlatformWindow w) const {
  Win const* win = Find(w);
  if (!win || IsChild(*win)) return {};
  // Child windows have no chrome; the insets depend on the style and on whether there is a menu
  // bar.
  return SdlChrome::Insets(win->params.style, win->menuBar != nullptr);
}

void SdlPlatform::SetOpacity(PlatformWindow w, float opacity) {
  mDesktop.SetOpacity(w, opacity);
  Win* win = Find(w);
  if (!win) return;
  // A compositing display server blends a real window; without one it is shown opaque.
  if (win->sdl) SDL_SetWindowOpacity(win->sdl, win->opacity);
  if (IsComposited(*win)) MarkBelowForPresent(w);
}

void SdlPlatform::EnableWindow(PlatformWindow w, bool enable) {
  // The enabled state changes how the chrome is drawn, so the window is presented again when the
  // state flips.
  if (Win* win = Find(w); win && win->enabled != enable) win->needsPresent = true;
  mDesktop.Enable(w, enable);
}

// Invalidation always lands on the top-level window. For example, a rect of 10,10,50,20 in a
// 400x300 window is added as damage, while a rect entirely outside it is dropped.
void SdlPlatform::InvalidateWindow(PlatformWindow w, Rect const* clientRect) {
  PlatformWindow top = TopLevelOf(w);
  Win* win = Find(top);
  if (!win) return;
  // A part of a top-level window's client area is remembered as such, so that an animated panel costs
  // the painting and showing of its own rectangle only; anything else invalidates all of it.
  if (clientRect && top == w && !win->damageAll) {
    Rect r = clientRect->Intersection(Rect(0, 0, win->rect.width, win->rect.height));
    if (r.IsEmpty()) return;
    desktop::AddDamage(win->damage, r);
    win->invalid = true;
    return;
  }
  win->damageAll = true;
  win->damage.clear();
  win->invalid = true;
}

// Gives the union of the damaged rectangles, but only while w is being painted in part; false
// means the whole client area is being painted.
bool SdlPlatform::GetPaintRect(PlatformWindow w, Rect& clientRect) const {
  if (!mPainting || w != mPaintingWindow || mPaintRects.empty()) return false;
  clientRect = mPaintRects.front();
  for (Rect const& r : mPaintRects) clientRect = clientRect.Union(r);
  return true;
}

bool SdlPlatform::GetPaintRects(PlatformWindow w, std::vector<Rect>& clientRects) const {
  if (!mPainting || w != mPaintingWindow || mPaintRects.empty()) return false;
  clientRects = mPaintRects;
  return true;
}

// Does nothing when the window is valid, hidden, or when a paint is already running. mPainting
// stays set while kPaint is sent, so nested calls return early and GetPaintRect(s) can answer.
void SdlPlatform::UpdateWindow(PlatformWindow w) {
  PlatformWindow top = TopLevelOf(w);
  Win* win = Find(top);
  if (!win || !win->invalid || !win->visible || mPainting) return;
  win->invalid = false;
  // A partial paint needs an image of the right size kept from before.
  ChromeInsets in = GetChromeInsets(top);
  bool const sameImage = win->surface && win->surface->Width() == std::max(1L, win->rect.width - in.left - in.right) &&
                         win->surface->Height() == std::max(1L, win->rect.height - in.top - in.bottom);
  // A partial paint is used only when there is damage and the kept surface still matches the
  // client size; otherwise the whole client area is painted.
  bool const partial = !win->damageAll && !win->damage.empty() && sameImage;
  std::vector<Rect> parts;
  if (partial) parts = std::move(win->damage);
  win->damageAll = false;
  win->damage.clear();
  mPainting = true;
  mPaintingWindow = top;
  mPaintRects = parts;
  if (partial) {
    for (Rect const& r : parts) mPaintedPixels += r.width * r.height;
  } else {
    mPaintedPixels += std::max(1L, win->rect.width - in.left - in.right) * std::max(1L, win->rect.height - in.top - in.bottom);
  }
  Send(top, msg::kPaint);
  mPainting = false;
  mPaintingWindow = 0;
  mPaintRects.clear();
  // Found again because the window may no longer exist after the paint message; in that case
  // nothing is presented.
  if (!(win = Find(top))) return;
  if (partial && !IsComposited(*win)) {
    // Only the painted parts go to the screen.
    for (Rect const& part : parts) desktop::AddDamage(win->presentParts, part.Offset(in.left, in.top));
    Present(top);
    return;
  }
  win->needsPresent = true;
  // A composited window is blended into the windows below it, so those are marked and presented at
  // once in z-order.
  if (IsComposited(*win)) {
    MarkBelowForPresent(top);
    for (PlatformWindow h : mZ)
      if (Win* b = Find(h); b && b->needsPresent && b->sdl) Present(h);
  } else {
    Present(top);
  }
}

// The surface covers the client area, at least 1x1. It is replaced when the size changes, which
// discards what was drawn before.
drawbot::Surface* SdlPlatform::GetWindowSurface(PlatformWindow w) {
  Win* win = Find(w);
  if (!win) return nullptr;
  ChromeInsets in = GetChromeInsets(w);
  int cw = static_cast<int>(std::max(1L, win->rect.width - in.left - in.right));
  int ch = static_cast<int>(std::max(1L, win->rect.height - in.top - in.bottom));
  if (!win->surface || win->surface->Width() != cw || win->surface->Height() != ch)
    win->surface = std::make_unique<drawbot::Surface>(cw, ch);
  return win->surface.get();
}

void SdlPlatform::BringApplicationToFront() {
  if (Win* win = Find(GetActiveWindow()); win && win->sdl) SDL_RaiseWindow(win->sdl);
  mFrontmost = true;
}

double SdlPlatform::CurrentTime() const {
  // Seconds since the platform was created.
  return static_cast<double>(SDL_GetPerformanceCounter() - mStartCounter) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// ---- timers and the loop ----

void SdlPlatform::SetTimer(unsigned long id, double interval, std::function<void()> fire) {
  // A negative interval counts as 0. Setting an existing id replaces its timer.
  interval = std::max(interval, 0.0);
  mTimers[id] = Timer{CurrentTime() + interval, interval, std::move(fire)};
}

void SdlPlatform::KillTimer(unsigned long id) {
  mTimers.erase(id);
}

void SdlPlatform::PostJob(std::function<void()> job, double delay) {
  // seq breaks ties, so jobs with the same due time run in the order they were posted. Wake makes
  // a waiting loop return.
  mJobs.push_back(Job{CurrentTime() + std::max(delay, 0.0), ++mJobSeq, std::move(job)});
  Wake();
}

void SdlPlatform::Wake() {
  SDL_Event e{};
  e.type = mWakeEvent;
  SDL_PushEvent(&e);
}

bool SdlPlatform::RunDue() {
  // Only what was due when the pass began runs, so that a job that posts another cannot starve input.
  double now = CurrentTime();
  bool any = false;
  // Each step runs the earliest job or timer, and a job wins a tie. The guard caps one call at
  // 1000 runs.
  for (int guard = 0; guard < 1000; ++guard) {
    auto job = std::min_element(mJobs.begin(), mJobs.end(), [](Job const& a, Job const& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    auto timer = std::min_element(mTimers.begin(), mTimers.end(),
                                  [](auto const& a, auto const& b) { return a.second.due < b.second.due; });
    double jobDue = job != mJobs.end() ? job->due : std::numeric_limits<double>::infinity();
    double timerDue = timer != mTimers.end() ? timer->second.due : std::numeric_limits<double>::infinity();
    if (std::min(jobDue, timerDue) > now) break;
    any = true;
    if (jobDue <= timerDue) {
      auto fn = std::move(job->job);
      mJobs.erase(job);
      fn();
    } else {
      // A late timer fires once and keeps its rhythm from now on.
      timer->second.due = now + std::max(timer->second.interval, 1e-3);
      auto fn = timer->second.fire;
      fn();
    }
  }
  if (moxcore::threads::PumpMainThreadQueue() > 0) any = true;
  return any;
}

// Returns 0 when any visible top-level window needs painting or presenting. Otherwise it returns
// the milliseconds until the earliest geometry check, job, timer or main-thread deadline, capped
// at 10 ms while a button or chrome drag is held. The result is always clamped to 0..1000 ms.
int SdlPlatform::MillisUntilNextDue() const {
  for (auto const& [h, record] : mDesktop.Records())
    if (Win const& win = Of(record); (win.invalid || WantsPresent(win)) && win.visible && !IsChild(win))
      return 0;
  double next = std::numeric_limits<double>::infinity();
  for (auto const& [h, record] : mDesktop.Records())
    if (Of(record).checkDue >= 0) next = std::min(next, Of(record).checkDue);
  for (auto const& j : mJobs) next = std::min(next, j.due);
  for (auto const& [id, t] : mTimers) next = std::min(next, t.due);
  double now = CurrentTime();
  if (mButtons || mChromeDrag.window) next = std::min(next, now + 0.01);  // PollPointer follows the drag
  // Rounding up keeps the wait from ending just before the due time. For example, 2.3 ms waits 3.
  long ms = std::isinf(next) ? 1000 : static_cast<long>(std::ceil((next - now) * 1000.0));
  std::uint64_t due = 0;
  if (moxcore::threads::NextMainThreadDeadline(due)) {
    std::uint64_t mtNow = moxcore::threads::MainThreadNow();
    ms = std::min<long>(ms, due > mtNow ? static_cast<long>(due - mtNow) : 0);
  }
  return static_cast<int>(std::clamp(ms, 0L, 1000L));
}

// Drains SDL's queue, follows the pointer unless a modal client runs, runs due work, and then
// paints. Returns whether any event or work was handled.
bool SdlPlatform::ProcessEvents() {
  bool any = false;
  SDL_Event e;
  while (!mQuit && SDL_PollEvent(&e)) {
    HandleTimedEvent(e);
    any = true;
  }
  if (!mQuit && !mModal) PollPointer();
  if (RunDue()) any = true;
  PaintAll();
  return any;
}

void SdlPlatform::RunEventLoop() {
  mQuit = false;
  while (!mQuit) {
    ProcessEvents();
    if (mQuit) break;
    SDL_Event e;
    // Blocks for at most the time until the next due item; an event that arrives is handled, and
    // the next pass drains the rest.
    if (SDL_WaitEventTimeout(&e, MillisUntilNextDue())) HandleTimedEvent(e);
  }
}

namespace {
// CPU time used by the calling thread, in seconds.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

void SdlPlatform::HandleTimedEvent(SDL_Event const& e) {
  // Only the outermost event is timed; nested handling runs untimed. A line is printed only when
  // the event caused painting.
  if (!mPrintPaintTimes || mTimingEvent) {
    HandleEvent(e);
    return;
  }
  mTimingEvent = true;
  long const pixels = mPaintedPixels;
  double const cpu = ThreadCpuSeconds();
  Uint64 const start = SDL_GetPerformanceCounter();
  HandleEvent(e);
  double const wall =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  mTimingEvent = false;
  if (mPaintedPixels == pixels) return;
  char const* kind = e.type == SDL_MOUSEMOTION                                      ? "motion"
                     : e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ? "button"
                                                                                    : "other";
  std::fprintf(stderr, "mox-paint: event %s cpu_ms %.3f wall_ms %.3f pixels %ld\n", kind,
               (ThreadCpuSeconds() - cpu) * 1e3, wall * 1e3, mPaintedPixels - pixels);
}

// Runs nested modal loops, restoring the previous client on return. Capture, held buttons and any
// chrome drag are cleared so an ongoing drag does not continue under the modal client. Each event
// goes first to the client, and what it refuses goes to HandleEvent. After one event arrives, the
// queue is drained until the client is done. Quitting also ends the loop.
void SdlPlatform::RunModal(ModalClient& client) {
  ModalClient* previous = mModal;
  mModal = &client;
  ++mModalDepth;
  if (GetCapture()) ReleaseCapture();
  mButtons = 0;
  mChromeDrag = {};
  while (!client.Done() && !mQuit) {
    PaintAll();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, MillisUntilNextDue())) {
      if (!client.OnEvent(e)) HandleEvent(e);
      while (!client.Done() && SDL_PollEvent(&e))
        if (!client.OnEvent(e)) HandleEvent(e);
    }
    RunDue();
  }
  --mModalDepth;
  mModal = previous;
  // The display server may leave the keyboard nowhere once a menu or dialog window goes: give it back.
  RefocusActive();
  PaintAll();
}

// ---- painting ----

SdlChrome::Frame SdlPlatform::ChromeFrameOf(Win const& win) const {
  // Copies the window state that the chrome drawing reads.
  SdlChrome::Frame f;
  f.style = win.params.style;
  f.exStyle = win.params.exStyle;
  f.width = win.rect.width;
  f.height = win.rect.height;
  f.title = win.params.title;
  f.menu = win.menuBar.get();
  f.maximized = win.state == State::kMaximized;
  f.active = win.captionActive;
  f.enabled = win.enabled;
  f.hot = win.hotPart;
  f.openMenu = win.openMenu;
  return f;
}

// Marks every visible SDL window whose rectangle overlaps the given window's for presenting again.
void SdlPlatform::MarkBelowForPresent(PlatformWindow layered) {
  Win const* top = Find(layered);
  if (!top) return;
  for (auto const& [h, record] : mDesktop.Records())
    if (Win& win = Of(record); win.sdl && win.visible && win.rect.Intersection(top->rect).width > 0)
      win.needsPresent = true;
}

// Draws the chrome, fills the client area with the window background, and paints the client
// surface on top, all clipped to the client area.
void SdlPlatform::ComposeWindow(PlatformWindow w, cairo_t* cr) {
  Win* win = Find(w);
  if (!win) return;
  ChromeInsets in = GetChromeInsets(w);
  SdlChrome::Draw(ChromeFrameOf(*win), cr);
  double cw = static_cast<double>(win->rect.width - in.left - in.right);
  double ch = static_cast<double>(win->rect.height - in.top - in.bottom);
  cairo_save(cr);
  cairo_rectangle(cr, in.left, in.top, cw, ch);
  cairo_clip(cr);
  drawbot::Color bg = ui::GetColor(ui::theme::kWindowBackground);
  cairo_set_source_rgb(cr, bg.r, bg.g, bg.b);
  cairo_paint(cr);
  if (win->surface) {
    cairo_set_source_surface(cr, win->surface->Cairo(), in.left, in.top);
    cairo_paint(cr);
  }
  // Layered windows above this one are blended in here: the display server may not composite.
  auto self = std::find(mZ.begin(), mZ.end(), w);
  // Walks from the window just above this one to the topmost, so higher windows are blended last,
  // at their own opacity, shifted into this window's coordinates.
  for (auto it = self; it != mZ.begin();) {
    --it;
    Win const* over = Find(*it);
    if (!over || !IsComposited(*over) || !over->visible || !over->surface || over->state == State::kMinimized) continue;
    Point o = ClientOrigin(*it);
    cairo_set_source_surface(cr, over->surface->Cairo(), static_cast<double>(o.x - win->rect.left),
                             static_cast<double>(o.y - win->rect.top));
    cairo_paint_with_alpha(cr, over->opacity);
  }
  cairo_restore(cr);
}

// Draws straight into the window's pixels when the format is 32-bit RGB888 or ARGB8888, which
// cairo's RGB24 can use. Otherwise it draws into a scratch image and blits it. Given parts,
// drawing is clipped to them and only they are sent to the screen.
void SdlPlatform::DrawInto(SDL_Window* window, std::function<void(cairo_t*)> const& draw,
                           std::vector<Rect> const* parts) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s) return;
  bool direct = s->format->BytesPerPixel == 4 &&
                (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
  // Only the window's own pixels can be drawn in part: a converted copy starts out empty.
  if (parts && (!direct || parts->empty())) parts = nullptr;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  cairo_surface_t* cs = direct ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(s->pixels),
                                                                     CAIRO_FORMAT_RGB24, s->w, s->h, s->pitch)
                               : cairo_image_surface_create(CAIRO_FORMAT_RGB24, s->w, s->h);
  cairo_t* cr = cairo_create(cs);
  if (parts) {
    for (Rect const& part : *parts)
      cairo_rectangle(cr, static_cast<double>(part.left), static_cast<double>(part.top),
                      static_cast<double>(part.width), static_cast<double>(part.height));
    cairo_clip(cr);
  }
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(cs);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (!direct) {
    // Any other window format gets a converted copy.
    SDL_Surface* tmp = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(cs), s->w, s->h, 32,
                                                          cairo_image_surface_get_stride(cs), SDL_PIXELFORMAT_RGB888);
    if (tmp) {
      SDL_BlitSurface(tmp, nullptr, s, nullptr);
      SDL_FreeSurface(tmp);
    }
  }
  cairo_surface_destroy(cs);
  if (parts) {
    std::vector<SDL_Rect> rects;
    rects.reserve(parts->size());
    for (Rect const& part : *parts)
      rects.push_back(SDL_Rect{static_cast<int>(part.left), static_cast<int>(part.top),
                               static_cast<int>(part.width), static_cast<int>(part.height)});
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
  } else {
    SDL_UpdateWindowSurface(window);
  }
}

void SdlPlatform::Present(PlatformWindow w) {
  Win* win = Find(w);
  if (!win || !win->sdl || !win->sdlShown) return;
  std::vector<Rect> parts;
  for (Rect const& p : win->presentParts)
    if (Rect const r = p.Intersection(Rect(0, 0, win->rect.width, win->rect.height)); !r.IsEmpty()) parts.push_back(r);
  // A whole redraw is needed when the window is marked or its size changed since the last present.
  // Otherwise only the recorded parts are drawn, each clipped to the window. For example,
  // 380,0,40,10 in a 400-wide window becomes 380,0,20,10.
  bool const whole = win->needsPresent || win->presentedSize != win->rect.Size();
  win->needsPresent = false;
  win->presentParts.clear();
  if (!whole && parts.empty()) return;
  win->presentedSize = win->rect.Size();
  DrawInto(win->sdl, [this, w](cairo_t* cr) { ComposeWindow(w, cr); }, whole ? nullptr : &parts);
}

void SdlPlatform::PaintAll() {
  Uint64 start = SDL_GetPerformanceCounter();
  double const cpu = mPrintPaintTimes && !mTimingEvent ? ThreadCpuSeconds() : 0;
  long const pixels = mPaintedPixels;
  bool painted = false;
  // Both passes walk a copy, so changes to mZ while painting do not disturb the walk. Every
  // invalid window is painted before any is presented, so windows marked by a composited paint are
  // presented in the same call.
  std::vector<PlatformWindow> tops = mZ;
  for (PlatformWindow h : tops) {
    Win* win = Find(h);
    if (win && win->visible && win->invalid) {
      UpdateWindow(h);
      painted = true;
    }
  }
  for (PlatformWindow h : tops) {
    Win* win = Find(h);
    if (win && WantsPresent(*win) && win->sdl) {
      Present(h);
      painted = true;
    }
  }
  CheckGeometry();
  if (painted)
    mLastPaintSeconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
  if (mPrintPaintTimes && !mTimingEvent && mPaintedPixels != pixels)
    std::fprintf(stderr, "mox-paint: paint cpu_ms %.3f wall_ms %.3f pixels %ld\n", (ThreadCpuSeconds() - cpu) * 1e3,
                 mLastPaintSeconds * 1e3, mPaintedPixels - pixels);
}

// Produces the whole window, chrome included, at least 1x1, after painting it first if it is
// invalid.
std::unique_ptr<drawbot::Surface> SdlPlatform::CaptureWindow(PlatformWindow w) {
  Win* win = Find(w);
  if (!win) return nullptr;
  if (win->invalid && win->visible) UpdateWindow(w);
  auto out = std::make_unique<drawbot::Surface>(static_cast<int>(std::max(1L, win->rect.width)),
                                                static_cast<int>(std::max(1L, win->rect.height)));
  cairo_t* cr = cairo_create(out->Cairo());
  ComposeWindow(w, cr);
  cairo_destroy(cr);
  return out;
}

// ---- feedback ----

void SdlPlatform::Beep(unsigned) {
  // SDL offers no system bell; a cancelled drag shows itself well enough on screen.
}

void SdlPlatform::SetTaskbarProgress(PlatformWindow, int, unsigned long long, unsigned long long) {
  // There is no taskbar button to decorate under a plain X server.
}

// A name maps to one id for good. The id is kept even when there is no image or SDL cannot make
// the cursor, and SetCursor then leaves the cursor unchanged for it.
long SdlPlatform::RegisterCursor(std::string const& name, drawbot::Surface const* image, Point hotSpot) {
  auto known = mCursorByName.find(name);
  if (known != mCursorByName.end()) return known->second;
  long id = mNextCursor++;
  mCursorByName[name] = id;
  if (!image) return id;
  int w = image->Width(), h = image->Height();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return id;
  cairo_surface_flush(image->Cairo());
  unsigned char const* src = cairo_image_surface_get_data(image->Cairo());
  int stride = cairo_image_surface_get_stride(image->Cairo());
  for (int y = 0; y < h; ++y) {
    auto const* in = reinterpret_cast<std::uint32_t const*>(src + y * stride);
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // Cairo keeps premultiplied colour; SDL wants it straight.
      std::uint32_t p = in[x];
      std::uint32_t a = p >> 24;
      // Divides out alpha with rounding. For example, a = 128 and c = 64 gives (16320 + 64) / 128
      // = 128; a fully transparent pixel becomes 0.
      auto un = [a](std::uint32_t c) { return a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
      out[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
  }
  if (SDL_Cursor* c = SDL_CreateColorCursor(s, static_cast<int>(hotSpot.x), static_cast<int>(hotSpot.y)))
    mCursors[id] = c;
  SDL_FreeSurface(s);
  return id;
}

// Built-in ids map to SDL system cursors, which are made on first use and cached in mCursors;
// unknown built-in ids get the arrow. mCurrentCursor changes only after success, so a failed
// attempt is tried again next time.
void SdlPlatform::SetCursor(long cursorId) {
  if (cursorId == mCurrentCursor) return;
  auto it = mCursors.find(cursorId);
  if (it == mCursors.end()) {
    SDL_SystemCursor sys = SDL_SYSTEM_CURSOR_ARROW;
    switch (cursorId) {
      case cursor::kIBeam:
        sys = SDL_SYSTEM_CURSOR_IBEAM;
        break;
      case cursor::kWait:
        sys = SDL_SYSTEM_CURSOR_WAIT;
        break;
      case cursor::kCross:
        sys = SDL_SYSTEM_CURSOR_CROSSHAIR;
        break;
      case cursor::kHand:
        sys = SDL_SYSTEM_CURSOR_HAND;
        break;
      case cursor::kSizeWE:
        sys = SDL_SYSTEM_CURSOR_SIZEWE;
        break;
      case cursor::kSizeNS:
        sys = SDL_SYSTEM_CURSOR_SIZENS;
        break;
      case cursor::kSizeAll:
        sys = SDL_SYSTEM_CURSOR_SIZEALL;
        break;
      case cursor::kNo:
        sys = SDL_SYSTEM_CURSOR_NO;
        break;
      default:
        break;
    }
    if (cursorId >= cursor::kFirstCustomCursor) return;  // a registered image that SDL could not take
    SDL_Cursor* c = SDL_CreateSystemCursor(sys);
    if (!c) return;
    it = mCursors.emplace(cursorId, c).first;
  }
  mCurrentCursor = cursorId;
  SDL_SetCursor(it->second);
}

// ---- modal menus and dialogs ----

long SdlPlatform::DoPopupMenu(PopupMenuRequest const& request) {
  // A missing or empty menu returns 0 without opening anything. Otherwise the call blocks until
  // the session ends and returns the chosen id, or 0.
  if (!request.menu || request.menu->Items().empty()) return 0;
  SdlMenuSession session(*this, *request.menu, request.anchor, request.point, request.contextMenu);
  RunModal(session);
  return session.Result();
}

DialogAnswer SdlPlatform::RunDialog(DialogRequest const& request) {
  // The dialog is placed over its owner's rectangle, or over the first monitor's work area when
  // the owner is unknown.
  Rect over = Monitors().front().workArea;
  if (Win const* owner = Find(request.owner)) over = owner->rect;
  SdlDialog dialog(*this, request, over);
  RunModal(dialog);
  return dialog.Answer();
}

}  // namespace moxui::platform::sdl
