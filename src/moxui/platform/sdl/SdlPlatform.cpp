#include "moxui/platform/sdl/SdlPlatform.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
// The smallest a window may be sized to by its frame, whatever its content.
constexpr long kMinTrackWidth = 120;
constexpr long kMinTrackHeight = 60;
constexpr char kNoDisplay[] = "$$$/moxui/platform/Error/NoDisplay=Unable to open the display: @0";

float ScaleFromEnvironment() {
  if (char const* s = std::getenv("MOX_UI_SCALE")) {
    float v = std::strtof(s, nullptr);
    if (v >= 0.5f && v <= 4.0f) return v;
  }
  return 1.0f;
}
}  // namespace

bool SdlPlatform::IsDisplayConfigured() {
  auto set = [](char const* name) {
    char const* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

SdlPlatform::SdlPlatform() {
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
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::string why = SDL_GetError();
    moxcore::config::ThrowError(1, kNoDisplay, kPlatformDomain, 20, true, {moxcore::UTF8to16(why)});
  }
  x11::InstallErrorHandler();
  if (char const* check = std::getenv("MOX_SDL_CHECK_GEOMETRY")) mCheckGeometry = *check && *check != '0';
  mStartCounter = SDL_GetPerformanceCounter();
  mWakeEvent = SDL_RegisterEvents(1);
  float scale = ScaleFromEnvironment();
  int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect b, u;
    if (SDL_GetDisplayBounds(i, &b) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
    mMonitors.push_back(MonitorDesc{Rect(b.x, b.y, b.w, b.h), Rect(u.x, u.y, u.w, u.h), scale});
  }
  if (mMonitors.empty()) mMonitors.push_back(MonitorDesc{Rect(0, 0, 1280, 800), Rect(0, 0, 1280, 800), scale});
  moxcore::threads::RegisterMainThread();
  Uint32 wake = mWakeEvent;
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
  moxcore::threads::SetMainThreadWakeFunction({});
  for (auto& [h, win] : mWindows)
    if (win.sdl) SDL_DestroyWindow(win.sdl);
  mWindows.clear();
  for (auto& [id, c] : mCursors) SDL_FreeCursor(c);
  SDL_Quit();
  x11::InstallErrorHandler();
}

SdlPlatform::Win* SdlPlatform::Find(PlatformWindow w) {
  auto it = mWindows.find(w);
  return it == mWindows.end() ? nullptr : &it->second;
}

SdlPlatform::Win const* SdlPlatform::Find(PlatformWindow w) const {
  auto it = mWindows.find(w);
  return it == mWindows.end() ? nullptr : &it->second;
}

PlatformWindow SdlPlatform::FindBySdl(Uint32 windowID) const {
  for (auto const& [h, win] : mWindows)
    if (win.sdl && SDL_GetWindowID(win.sdl) == windowID) return h;
  return 0;
}

bool SdlPlatform::IsComposited(Win const& win) const {
  return !IsChild(win) && (win.params.exStyle & exstyle::kLayered) != 0;
}

PlatformWindow SdlPlatform::TopLevelOf(PlatformWindow w) const {
  for (Win const* win = Find(w); win && IsChild(*win); win = Find(w)) w = win->params.parent;
  return Find(w) ? w : 0;
}

void SdlPlatform::Send(PlatformWindow w, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (!mSink || !Find(w)) return;
  // MOX_SDL_TRACE=1 writes every message but paints to stderr, for finding out where input went.
  static bool const trace = std::getenv("MOX_SDL_TRACE") != nullptr;
  if (trace && message != msg::kPaint)
    std::fprintf(stderr, "sdl: window %#lx message %#x wParam %#lx lParam %#lx capture %#lx active %#lx\n",
                 static_cast<unsigned long>(w), message, static_cast<unsigned long>(wParam),
                 static_cast<unsigned long>(lParam), static_cast<unsigned long>(mCapture),
                 static_cast<unsigned long>(mActive));
  ui::OS_Event e;
  e.window = w;
  e.message = message;
  e.wParam = wParam;
  e.lParam = lParam;
  mSink(e);
}

// ---- windows ----

PlatformWindow SdlPlatform::CreateNativeWindow(NativeWindowParams const& params) {
  PlatformWindow h = mNextHandle++;
  Win& win = mWindows[h];
  win.params = params;
  if (params.parent && !Find(params.parent)) win.params.parent = 0;
  win.rect = params.rect;
  win.rect.width = std::max(0L, win.rect.width);
  win.rect.height = std::max(0L, win.rect.height);
  win.normalRect = win.rect;
  win.visible = (params.style & style::kVisible) != 0;
  win.enabled = (params.style & style::kDisabled) == 0;
  win.scale = ScaleFor(win.rect);
  if (IsChild(win)) return h;
  if (!IsComposited(win)) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (params.exStyle & exstyle::kToolWindow) flags |= SDL_WINDOW_UTILITY;
    if (!(params.style & style::kCaption)) flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (params.exStyle & exstyle::kTopmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    std::string title = moxcore::UTF16to8(params.title);
    win.sdl = SDL_CreateWindow(title.c_str(), static_cast<int>(win.rect.left), static_cast<int>(win.rect.top),
                               static_cast<int>(std::max(1L, win.rect.width)),
                               static_cast<int>(std::max(1L, win.rect.height)), flags);
    if (!win.sdl) {
      mWindows.erase(h);
      return 0;
    }
  }
  mZ.insert(mZ.begin(), h);
  BringToTop(h);
  SyncSdlWindow(h);
  if (win.visible && !(params.exStyle & exstyle::kNoActivate)) ActivateWindow(h, false);
  return h;
}

void SdlPlatform::DestroyNativeWindow(PlatformWindow w) {
  Win* win = Find(w);
  if (!win) return;
  std::vector<PlatformWindow> dependents;
  for (auto const& [h, other] : mWindows)
    if (other.params.parent == w) dependents.push_back(h);
  for (PlatformWindow d : dependents) DestroyNativeWindow(d);
  if (!(win = Find(w))) return;
  bool composited = IsComposited(*win) && win->visible;
  if (composited) MarkBelowForPresent(w);
  if (mCapture == w) {
    mCapture = 0;
    SDL_CaptureMouse(SDL_FALSE);
    Send(w, msg::kCaptureChanged, 0, 0);
  }
  if (mLastMouseTarget == w) mLastMouseTarget = 0;
  if (mChromeHover == w) mChromeHover = 0;
  if (mChromeDrag.window == w) mChromeDrag = {};
  bool wasActive = mActive == w;
  if (wasActive) {
    mActive = 0;
    Send(w, msg::kActivate, 0, 0);
  }
  if ((win = Find(w)) && win->sdl) SDL_DestroyWindow(win->sdl);
  std::erase(mZ, w);
  mWindows.erase(w);
  if (wasActive) ActivateNextAfter(w);
  RefocusActive();
}

unsigned long SdlPlatform::GetStyle(PlatformWindow w) const {
  Win const* win = Find(w);
  if (!win) return 0;
  unsigned long s = win->params.style & ~(style::kVisible | style::kDisabled | style::kMinimize | style::kMaximize);
  if (win->visible) s |= style::kVisible;
  if (!win->enabled) s |= style::kDisabled;
  if (win->state == State::kMinimized) s |= style::kMinimize;
  if (win->state == State::kMaximized) s |= style::kMaximize;
  return s;
}

unsigned long SdlPlatform::GetExStyle(PlatformWindow w) const {
  Win const* win = Find(w);
  return win ? win->params.exStyle : 0;
}

PlatformWindow SdlPlatform::GetParent(PlatformWindow w) const {
  Win const* win = Find(w);
  return win ? win->params.parent : 0;
}

void SdlPlatform::SetOwner(PlatformWindow w, PlatformWindow owner) {
  Win* win = Find(w);
  if (!win || IsChild(*win) || owner == w) return;
  for (PlatformWindow o = owner; o; o = GetParent(o))
    if (o == w) return;
  win->params.parent = Find(owner) ? owner : 0;
  if (owner) BringToTop(owner == mActive ? owner : w);
}

std::u16string SdlPlatform::GetTitle(PlatformWindow w) const {
  Win const* win = Find(w);
  return win ? win->params.title : std::u16string();
}

void SdlPlatform::SetTitle(PlatformWindow w, std::u16string const& title) {
  Win* win = Find(w);
  if (!win || win->params.title == title) return;
  win->params.title = title;
  if (win->sdl) SDL_SetWindowTitle(win->sdl, moxcore::UTF16to8(title).c_str());
  win->needsPresent = true;
}

float SdlPlatform::ScaleFor(Rect const& r) const {
  long best = -1, bestArea = 0;
  for (size_t i = 0; i < mMonitors.size(); ++i) {
    Rect x = mMonitors[i].bounds.Intersection(r);
    long a = x.width * x.height;
    if (a > bestArea) bestArea = a, best = static_cast<long>(i);
  }
  return best >= 0 ? mMonitors[static_cast<size_t>(best)].scale : mMonitors.front().scale;
}

Rect SdlPlatform::WorkAreaFor(Rect const& r) const {
  long best = 0, bestArea = -1;
  for (size_t i = 0; i < mMonitors.size(); ++i) {
    Rect x = mMonitors[i].bounds.Intersection(r);
    long a = x.width * x.height;
    if (a > bestArea) bestArea = a, best = static_cast<long>(i);
  }
  return mMonitors[static_cast<size_t>(best)].workArea;
}

void SdlPlatform::ApplyRect(PlatformWindow w, Rect const& r) {
  Win* win = Find(w);
  if (!win) return;
  Rect old = win->rect;
  win->rect = r;
  if (IsComposited(*win) && win->visible && old != r) {
    // What the overlay covered, and what it covers now, must be shown again.
    for (auto& [h, other] : mWindows)
      if (other.sdl) other.needsPresent = true;
  }
  SyncSdlWindow(w);
  if (old.left != r.left || old.top != r.top) Send(w, msg::kMove, 0, ui::OS_Event::MakePointParam(r.left, r.top));
  if (!(win = Find(w))) return;
  if (old.width != r.width || old.height != r.height) {
    std::uintptr_t kind = win->state == State::kMinimized ? 1 : win->state == State::kMaximized ? 2 : 0;
    InvalidateWindow(w, nullptr);
    Send(w, msg::kSize, kind, ui::OS_Event::MakePointParam(r.width, r.height));
  }
  if ((win = Find(w)) && !IsChild(*win)) {
    float s = ScaleFor(r);
    if (s != win->scale) {
      win->scale = s;
      Send(w, msg::kDpiChanged, static_cast<std::uintptr_t>(std::lround(s * 96)), 0);
    }
  }
}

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
      if (w != mActive) RefocusActive();
    } else {
      SDL_HideWindow(win->sdl);
      RefocusActive();
    }
  }
  if (mCheckGeometry && changed && (win = Find(w))) {
    win->checkDue = CurrentTime() + (mWindowManager ? 0.15 : 0.0);
    win->checkTries = 0;
  }
}

void SdlPlatform::CheckGeometry() {
  if (!mCheckGeometry) return;
  double now = CurrentTime();
  for (auto& [h, win] : mWindows) {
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
    std::fprintf(stderr,
                 "sdl: geometry check failed: window %#lx \"%s\" is at %ld %ld %ld %ld on the X server, the platform "
                 "has it at %ld %ld %ld %ld\n",
                 static_cast<unsigned long>(h), moxcore::UTF16to8(win.params.title).c_str(), onServer.left,
                 onServer.top, onServer.width, onServer.height, want.left, want.top, want.width, want.height);
  }
}

void SdlPlatform::RefocusActive() {
  Win* active = Find(mActive);
  if (active && active->sdl && active->sdlShown && !mModal) SDL_SetWindowInputFocus(active->sdl);
}

void SdlPlatform::RestackSdlWindows() {
  // Raising bottom to top leaves the SDL stack in our z-order.
  for (auto it = mZ.rbegin(); it != mZ.rend(); ++it) {
    Win* win = Find(*it);
    if (win && win->sdl && win->sdlShown) SDL_RaiseWindow(win->sdl);
  }
}

void SdlPlatform::ApplyState(PlatformWindow w, long cmd) {
  Win* win = Find(w);
  if (!win) return;
  bool wasVisible = win->visible;
  bool activate = false;
  switch (cmd) {
    case showcmd::kHide: win->visible = false; break;
    case showcmd::kShowNormal:
    case showcmd::kRestore:
    case showcmd::kShowNoActivate:
      if (cmd == showcmd::kRestore && win->state == State::kMinimized && win->restoreToMaximized)
        win->state = State::kMaximized;
      else
        win->state = State::kNormal;
      win->visible = true;
      activate = cmd != showcmd::kShowNoActivate;
      break;
    case showcmd::kShowMinimized:
    case showcmd::kMinimize:
    case showcmd::kShowMinNoActive:
      win->restoreToMaximized = win->state == State::kMaximized;
      win->state = State::kMinimized;
      win->visible = true;
      break;
    case showcmd::kShowMaximized:
      win->state = State::kMaximized;
      win->visible = true;
      activate = true;
      break;
    default:
      win->visible = true;
      activate = cmd == showcmd::kShow;
      break;
  }
  if (!wasVisible && win->visible && !win->everShown && !IsChild(*win)) {
    win->everShown = true;
    if (win->state == State::kNormal) {
      Rect placed = CascadePlacement(w, win->normalRect);
      if (placed != win->normalRect) {
        win->normalRect = placed;
        ApplyRect(w, placed);
        if (!(win = Find(w))) return;
      }
    }
  }
  if (IsComposited(*win) && wasVisible != win->visible) MarkBelowForPresent(w);
  if (wasVisible != win->visible) {
    win->invalid = true;
    Send(w, msg::kShowWindow, win->visible ? 1 : 0, 0);
  }
  if (!(win = Find(w))) return;
  if (IsChild(*win)) {
    InvalidateWindow(w, nullptr);
    return;
  }
  Rect target = win->state == State::kMaximized ? WorkAreaFor(win->normalRect)
                : win->state == State::kNormal   ? win->normalRect
                                                 : win->rect;
  ApplyRect(w, target);
  SyncSdlWindow(w);
  if (!(win = Find(w))) return;
  bool hiddenNow = !win->visible || win->state == State::kMinimized;
  if (hiddenNow && mActive == w) {
    mActive = 0;
    Send(w, msg::kActivate, 0, 0);
    ActivateNextAfter(w);
  } else if (activate && !(win->params.exStyle & exstyle::kNoActivate)) {
    ActivateWindow(w, false);
  }
}

void SdlPlatform::ShowWindow(PlatformWindow w, long showCmd) { ApplyState(w, showCmd); }

Rect SdlPlatform::CascadePlacement(PlatformWindow w, Rect r) const {
  // A window shown for the first time exactly where another captioned window already is would hide
  // it (panels brought back one after another all arrive at the default place): it steps down and to
  // the right until its place is free, starting again at the work area's corner when it would leave it.
  Win const* self = Find(w);
  if (!self || !SdlChrome::HasCaption(self->params.style)) return r;
  long const step = SdlChrome::kCaptionHeight + 2 * SdlChrome::kThickFrame;
  Rect const work = WorkAreaFor(r);
  auto taken = [&](Rect const& at) {
    for (PlatformWindow h : mZ) {
      Win const* other = Find(h);
      if (h != w && other && other->visible && SdlChrome::HasCaption(other->params.style) &&
          other->rect.left == at.left && other->rect.top == at.top)
        return true;
    }
    return false;
  };
  for (int i = 0; i < 64 && taken(r); ++i) {
    r = r.Offset(step, step);
    if (r.Bottom() > work.Bottom() || r.Right() > work.Right())
      r = Rect(work.left + step * (i % 8), work.top, r.width, r.height);
  }
  return r;
}

bool SdlPlatform::IsVisible(PlatformWindow w) const {
  Win const* win = Find(w);
  return win && win->visible;
}

Rect SdlPlatform::GetWindowRect(PlatformWindow w) const {
  Win const* win = Find(w);
  return win ? win->rect : Rect();
}

void SdlPlatform::SetWindowRect(PlatformWindow w, Rect const& r) {
  Win* win = Find(w);
  if (!win) return;
  bool const dragging = (mButtons & ui::mk::kLButton) || (mChromeDrag.window && mChromeDrag.part == SdlChrome::Part::kCaption);
  if (dragging && !IsChild(*win) && win->sdl && std::find(mDraggedWindows.begin(), mDraggedWindows.end(), w) == mDraggedWindows.end())
    mDraggedWindows.push_back(w);
  Rect clean(r.left, r.top, std::max(0L, r.width), std::max(0L, r.height));
  if (win->state == State::kNormal) win->normalRect = clean;
  if (win->state == State::kMaximized) {
    win->state = State::kNormal;
    win->normalRect = clean;
  }
  ApplyRect(w, clean);
}

ChromeInsets SdlPlatform::GetChromeInsets(PlatformWindow w) const {
  Win const* win = Find(w);
  if (!win || IsChild(*win)) return {};
  return SdlChrome::Insets(win->params.style, win->menuBar != nullptr);
}

void SdlPlatform::SetOpacity(PlatformWindow w, float opacity) {
  Win* win = Find(w);
  if (!win) return;
  win->opacity = std::clamp(opacity, 0.0f, 1.0f);
  // A compositing display server blends a real window; without one it is shown opaque.
  if (win->sdl) SDL_SetWindowOpacity(win->sdl, win->opacity);
  if (IsComposited(*win)) MarkBelowForPresent(w);
}

float SdlPlatform::GetOpacity(PlatformWindow w) const {
  Win const* win = Find(w);
  return win ? win->opacity : 1.0f;
}

void SdlPlatform::BringToTop(PlatformWindow w) {
  Win* win = Find(w);
  if (!win || IsChild(*win)) return;
  std::vector<PlatformWindow> group{w};
  for (size_t i = 0; i < group.size(); ++i)
    for (auto it = mZ.rbegin(); it != mZ.rend(); ++it)
      if (GetParent(*it) == group[i] && std::find(group.begin(), group.end(), *it) == group.end()) group.push_back(*it);
  std::vector<PlatformWindow> rest;
  for (PlatformWindow h : mZ)
    if (std::find(group.begin(), group.end(), h) == group.end()) rest.push_back(h);
  std::vector<PlatformWindow> z(group.rbegin(), group.rend());
  z.insert(z.end(), rest.begin(), rest.end());
  std::stable_partition(z.begin(), z.end(), [this](PlatformWindow h) { return (GetExStyle(h) & exstyle::kTopmost) != 0; });
  if (z == mZ) return;
  mZ = z;
  RestackSdlWindows();
  for (PlatformWindow h : group)
    if (Win* g = Find(h); g && IsComposited(*g) && g->visible) MarkBelowForPresent(h);
}

void SdlPlatform::ActivateWindow(PlatformWindow w, bool byClick) {
  Win* win = Find(w);
  if (!win || IsChild(*win) || w == mActive) {
    if (win && w == mActive) BringToTop(w);
    return;
  }
  PlatformWindow old = mActive;
  mActive = w;
  BringToTop(w);
  if (win->sdl && win->sdlShown) SDL_SetWindowInputFocus(win->sdl);
  if (old) {
    if (Win* o = Find(old)) o->captionActive = false, o->needsPresent = true;
    Send(old, msg::kNCActivate, 0, static_cast<std::intptr_t>(w));
    Send(old, msg::kActivate, 0, static_cast<std::intptr_t>(w));
  }
  if (mActive != w) return;
  if ((win = Find(w))) win->captionActive = true, win->needsPresent = true;
  Send(w, msg::kNCActivate, 1, static_cast<std::intptr_t>(old));
  Send(w, msg::kActivate, byClick ? 2 : 1, static_cast<std::intptr_t>(old));
}

void SdlPlatform::ActivateNextAfter(PlatformWindow hidden) {
  PlatformWindow owner = GetParent(hidden);
  auto usable = [this](PlatformWindow h) {
    Win const* win = Find(h);
    return win && win->visible && win->state != State::kMinimized && win->enabled &&
           !(win->params.exStyle & exstyle::kNoActivate) && !IsComposited(*win);
  };
  if (owner && usable(owner)) return ActivateWindow(owner, false);
  for (PlatformWindow h : mZ)
    if (h != hidden && usable(h)) return ActivateWindow(h, false);
}

void SdlPlatform::EnableWindow(PlatformWindow w, bool enable) {
  Win* win = Find(w);
  if (!win || win->enabled == enable) return;
  win->enabled = enable;
  win->needsPresent = true;
  Send(w, msg::kEnable, enable ? 1 : 0, 0);
}

bool SdlPlatform::IsWindowEnabled(PlatformWindow w) const {
  Win const* win = Find(w);
  return win && win->enabled;
}

WindowPlacement SdlPlatform::GetPlacement(PlatformWindow w) const {
  WindowPlacement p;
  Win const* win = Find(w);
  if (!win) return p;
  p.showCmd = win->state == State::kMinimized   ? showcmd::kShowMinimized
              : win->state == State::kMaximized ? showcmd::kShowMaximized
                                                : showcmd::kShowNormal;
  p.flags = win->restoreToMaximized ? 2 : 0;
  p.minPosition = win->minPos;
  p.maxPosition = win->maxPos;
  p.normalPosition = ui::MOXtoWIN(win->normalRect);
  return p;
}

void SdlPlatform::SetPlacement(PlatformWindow w, WindowPlacement const& p) {
  Win* win = Find(w);
  if (!win) return;
  Rect normal = ui::WINtoMOX(p.normalPosition);
  normal.width = std::max(0L, normal.width);
  normal.height = std::max(0L, normal.height);
  win->normalRect = normal;
  win->minPos = p.minPosition;
  win->maxPos = p.maxPosition;
  win->restoreToMaximized = (p.flags & 2) != 0;
  if (p.showCmd == showcmd::kHide) {
    if (win->state == State::kNormal) ApplyRect(w, normal);
    ApplyState(w, showcmd::kHide);
    return;
  }
  if (win->state == State::kNormal && p.showCmd != showcmd::kShowMaximized) ApplyRect(w, normal);
  ApplyState(w, p.showCmd);
}

void SdlPlatform::InvalidateWindow(PlatformWindow w, Rect const* clientRect) {
  PlatformWindow top = TopLevelOf(w);
  Win* win = Find(top);
  if (!win) return;
  // A part of a top-level window's client area is remembered as such, so that an animated panel costs
  // the painting and showing of its own rectangle only; anything else invalidates all of it.
  if (clientRect && top == w && !win->damageAll) {
    Rect r = clientRect->Intersection(Rect(0, 0, win->rect.width, win->rect.height));
    if (!r.IsEmpty()) win->damage = win->damage.IsEmpty() ? r : win->damage.Union(r);
    if (!r.IsEmpty()) win->invalid = true;
    return;
  }
  win->damageAll = true;
  win->invalid = true;
}

bool SdlPlatform::GetPaintRect(PlatformWindow w, Rect& clientRect) const {
  if (!mPainting || w != mPaintingWindow || mPaintRect.IsEmpty()) return false;
  clientRect = mPaintRect;
  return true;
}

void SdlPlatform::UpdateWindow(PlatformWindow w) {
  PlatformWindow top = TopLevelOf(w);
  Win* win = Find(top);
  if (!win || !win->invalid || !win->visible || mPainting) return;
  win->invalid = false;
  // A partial paint needs an image of the right size kept from before.
  ChromeInsets in = GetChromeInsets(top);
  bool const sameImage = win->surface && win->surface->Width() == std::max(1L, win->rect.width - in.left - in.right) &&
                         win->surface->Height() == std::max(1L, win->rect.height - in.top - in.bottom);
  bool const partial = !win->damageAll && !win->damage.IsEmpty() && sameImage;
  Rect const part = win->damage;
  win->damageAll = false;
  win->damage = Rect(0, 0, 0, 0);
  mPainting = true;
  mPaintingWindow = top;
  mPaintRect = partial ? part : Rect(0, 0, 0, 0);
  Send(top, msg::kPaint);
  mPainting = false;
  mPaintingWindow = 0;
  mPaintRect = Rect(0, 0, 0, 0);
  if (!(win = Find(top))) return;
  if (partial && !IsComposited(*win)) {
    Rect shown = part.Offset(in.left, in.top);
    win->presentPart = win->presentPart.IsEmpty() ? shown : win->presentPart.Union(shown);
    Present(top);
    return;
  }
  win->needsPresent = true;
  if (IsComposited(*win)) {
    MarkBelowForPresent(top);
    for (PlatformWindow h : mZ)
      if (Win* b = Find(h); b && b->needsPresent && b->sdl) Present(h);
  } else {
    Present(top);
  }
}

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

PlatformWindow SdlPlatform::WindowFromPoint(Point const& p) const {
  for (PlatformWindow h : mZ) {
    Win const* win = Find(h);
    if (!win || !win->visible || win->state == State::kMinimized) continue;
    if (win->params.exStyle & exstyle::kTransparent) continue;
    if (win->rect.Contains(p)) return h;
  }
  return 0;
}

void SdlPlatform::SetCapture(PlatformWindow w) {
  if (!Find(w) || w == mCapture) return;
  PlatformWindow old = mCapture;
  mCapture = w;
  // Pointer events keep coming while the pointer is outside our windows.
  SDL_CaptureMouse(SDL_TRUE);
  if (old) Send(old, msg::kCaptureChanged, 0, static_cast<std::intptr_t>(w));
}

void SdlPlatform::ReleaseCapture() {
  PlatformWindow old = mCapture;
  mCapture = 0;
  SDL_CaptureMouse(SDL_FALSE);
  if (old) Send(old, msg::kCaptureChanged, 0, 0);
}

void SdlPlatform::BringApplicationToFront() {
  if (mActive) {
    if (Win* win = Find(mActive); win && win->sdl) SDL_RaiseWindow(win->sdl);
  }
  mFrontmost = true;
}

std::vector<MonitorDesc> SdlPlatform::GetMonitors() const { return mMonitors; }

double SdlPlatform::CurrentTime() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - mStartCounter) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// ---- timers and the loop ----

void SdlPlatform::SetTimer(unsigned long id, double interval, std::function<void()> fire) {
  interval = std::max(interval, 0.0);
  mTimers[id] = Timer{CurrentTime() + interval, interval, std::move(fire)};
}

void SdlPlatform::KillTimer(unsigned long id) { mTimers.erase(id); }

void SdlPlatform::PostJob(std::function<void()> job, double delay) {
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

int SdlPlatform::MillisUntilNextDue() const {
  for (auto const& [h, win] : mWindows)
    if ((win.invalid || WantsPresent(win)) && win.visible && !IsChild(win)) return 0;
  double next = std::numeric_limits<double>::infinity();
  for (auto const& [h, win] : mWindows)
    if (win.checkDue >= 0) next = std::min(next, win.checkDue);
  for (auto const& j : mJobs) next = std::min(next, j.due);
  for (auto const& [id, t] : mTimers) next = std::min(next, t.due);
  double now = CurrentTime();
  if (mButtons || mChromeDrag.window) next = std::min(next, now + 0.01);  // PollPointer follows the drag
  long ms = std::isinf(next) ? 1000 : static_cast<long>(std::ceil((next - now) * 1000.0));
  std::uint64_t due = 0;
  if (moxcore::threads::NextMainThreadDeadline(due)) {
    std::uint64_t mtNow = moxcore::threads::MainThreadNow();
    ms = std::min<long>(ms, due > mtNow ? static_cast<long>(due - mtNow) : 0);
  }
  return static_cast<int>(std::clamp(ms, 0L, 1000L));
}

bool SdlPlatform::ProcessEvents() {
  bool any = false;
  SDL_Event e;
  while (!mQuit && SDL_PollEvent(&e)) {
    HandleEvent(e);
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
    if (SDL_WaitEventTimeout(&e, MillisUntilNextDue())) HandleEvent(e);
  }
}

void SdlPlatform::RunModal(ModalClient& client) {
  ModalClient* previous = mModal;
  mModal = &client;
  ++mModalDepth;
  if (mCapture) ReleaseCapture();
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

void SdlPlatform::MarkBelowForPresent(PlatformWindow layered) {
  Win const* top = Find(layered);
  if (!top) return;
  for (auto& [h, win] : mWindows)
    if (win.sdl && win.visible && win.rect.Intersection(top->rect).width > 0) win.needsPresent = true;
}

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

void SdlPlatform::DrawInto(SDL_Window* window, std::function<void(cairo_t*)> const& draw, Rect const* part) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s) return;
  bool direct = s->format->BytesPerPixel == 4 &&
                (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
  // Only the window's own pixels can be drawn in part: a converted copy starts out empty.
  if (part && !direct) part = nullptr;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  cairo_surface_t* cs = direct ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(s->pixels),
                                                                     CAIRO_FORMAT_RGB24, s->w, s->h, s->pitch)
                               : cairo_image_surface_create(CAIRO_FORMAT_RGB24, s->w, s->h);
  cairo_t* cr = cairo_create(cs);
  if (part) {
    cairo_rectangle(cr, static_cast<double>(part->left), static_cast<double>(part->top),
                    static_cast<double>(part->width), static_cast<double>(part->height));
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
  if (part) {
    SDL_Rect r{static_cast<int>(part->left), static_cast<int>(part->top), static_cast<int>(part->width),
               static_cast<int>(part->height)};
    SDL_UpdateWindowSurfaceRects(window, &r, 1);
  } else {
    SDL_UpdateWindowSurface(window);
  }
}

void SdlPlatform::Present(PlatformWindow w) {
  Win* win = Find(w);
  if (!win || !win->sdl || !win->sdlShown) return;
  Rect const part = win->presentPart.Intersection(Rect(0, 0, win->rect.width, win->rect.height));
  bool const whole = win->needsPresent || win->presentedSize != win->rect.Size();
  win->needsPresent = false;
  win->presentPart = Rect(0, 0, 0, 0);
  if (!whole && part.IsEmpty()) return;
  win->presentedSize = win->rect.Size();
  DrawInto(win->sdl, [this, w](cairo_t* cr) { ComposeWindow(w, cr); }, whole ? nullptr : &part);
}

void SdlPlatform::PaintAll() {
  Uint64 start = SDL_GetPerformanceCounter();
  bool painted = false;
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
}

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

void SdlPlatform::SetMenuBar(PlatformWindow w, std::shared_ptr<utility::OS_Menu const> menu,
                             MenuCommandHandler handler) {
  Win* win = Find(w);
  if (!win || IsChild(*win)) return;
  bool hadMenu = win->menuBar != nullptr;
  win->menuBar = std::move(menu);
  win->menuHandler = std::move(handler);
  win->needsPresent = true;
  if (hadMenu != (win->menuBar != nullptr)) {
    // The client area changes size; the structure rectangle stays.
    InvalidateWindow(w, nullptr);
    Rect r = win->rect;
    Send(w, msg::kSize, 0, ui::OS_Event::MakePointParam(r.width, r.height));
  }
}

Point SdlPlatform::MinimumTrackSize(PlatformWindow w) const {
  Win const* win = Find(w);
  if (!win) return {kMinTrackWidth, kMinTrackHeight};
  ChromeInsets in = GetChromeInsets(w);
  Rect work = WorkAreaFor(win->rect);
  long width = std::max(kMinTrackWidth, win->minClientWidth + in.left + in.right);
  long height = std::max(kMinTrackHeight, win->minClientHeight + in.top + in.bottom);
  return {std::min(width, std::max(kMinTrackWidth, work.width)), std::min(height, std::max(kMinTrackHeight, work.height))};
}

void SdlPlatform::SetMinimumClientSize(PlatformWindow w, long width, long height) {
  Win* win = Find(w);
  if (!win || IsChild(*win)) return;
  if (win->minClientWidth == width && win->minClientHeight == height) return;
  win->minClientWidth = std::max(0L, width);
  win->minClientHeight = std::max(0L, height);
  Point min = MinimumTrackSize(w);
  if (win->state == State::kNormal && (win->rect.width < min.x || win->rect.height < min.y) && !mChromeDrag.window)
    SetWindowRect(w, Rect(win->rect.left, win->rect.top, std::max(win->rect.width, min.x), std::max(win->rect.height, min.y)));
}

std::vector<Rect> SdlPlatform::MenuBarItemRects(PlatformWindow w) const {
  std::vector<Rect> out;
  Win const* win = Find(w);
  if (!win || !win->menuBar) return out;
  for (Rect const& r : SdlChrome::MenuBarItemRects(ChromeFrameOf(*win))) out.push_back(r.Offset(win->rect.left, win->rect.top));
  return out;
}

// ---- feedback ----

void SdlPlatform::Beep(unsigned) {
  // SDL offers no system bell; a cancelled drag shows itself well enough on screen.
}

void SdlPlatform::SetTaskbarProgress(PlatformWindow, int, unsigned long long, unsigned long long) {
  // There is no taskbar button to decorate under a plain X server.
}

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
      auto un = [a](std::uint32_t c) { return a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
      out[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
  }
  if (SDL_Cursor* c = SDL_CreateColorCursor(s, static_cast<int>(hotSpot.x), static_cast<int>(hotSpot.y)))
    mCursors[id] = c;
  SDL_FreeSurface(s);
  return id;
}

void SdlPlatform::SetCursor(long cursorId) {
  if (cursorId == mCurrentCursor) return;
  auto it = mCursors.find(cursorId);
  if (it == mCursors.end()) {
    SDL_SystemCursor sys = SDL_SYSTEM_CURSOR_ARROW;
    switch (cursorId) {
      case cursor::kIBeam: sys = SDL_SYSTEM_CURSOR_IBEAM; break;
      case cursor::kWait: sys = SDL_SYSTEM_CURSOR_WAIT; break;
      case cursor::kCross: sys = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
      case cursor::kHand: sys = SDL_SYSTEM_CURSOR_HAND; break;
      case cursor::kSizeWE: sys = SDL_SYSTEM_CURSOR_SIZEWE; break;
      case cursor::kSizeNS: sys = SDL_SYSTEM_CURSOR_SIZENS; break;
      case cursor::kSizeAll: sys = SDL_SYSTEM_CURSOR_SIZEALL; break;
      case cursor::kNo: sys = SDL_SYSTEM_CURSOR_NO; break;
      default: break;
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
  if (!request.menu || request.menu->Items().empty()) return 0;
  SdlMenuSession session(*this, *request.menu, request.anchor, request.point, request.contextMenu);
  RunModal(session);
  return session.Result();
}

DialogAnswer SdlPlatform::RunDialog(DialogRequest const& request) {
  Rect over = mMonitors.front().workArea;
  if (Win const* owner = Find(request.owner)) over = owner->rect;
  SdlDialog dialog(*this, request, over);
  RunModal(dialog);
  return dialog.Answer();
}

}  // namespace moxui::platform::sdl
