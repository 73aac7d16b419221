// Input of the on-screen platform: SDL events turned into the native messages the framework reads,
// routed by our own z-order and capture, plus the decoration's own gestures (moving, sizing,
// caption buttons and the menu bar).
#include <algorithm>

#include "moxcore/utility/TextConversion.h"
#include "moxui/platform/sdl/SdlMenuSession.h"
#include "moxui/platform/sdl/SdlPlatform.h"
#include "moxui/platform/sdl/SdlX11.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/MouseEvent.h"
#include "moxui/utility/OS_Menu.h"

namespace moxui::platform::sdl {

using moxcore::geom::Point;
using moxcore::geom::Rect;
namespace msg = ui::msg;
namespace mk = ui::mk;

namespace {
// A window moved this recently may still have events on their way that were made at its old place.
constexpr double kMovingWindowSeconds = 0.5;

long KeyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return ui::Keys::kF1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE:
      return ui::Keys::kBackspace;
    case SDLK_TAB:
      return ui::Keys::kTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ui::Keys::kReturn;
    case SDLK_ESCAPE:
      return ui::Keys::kEscape;
    case SDLK_SPACE:
      return ui::Keys::kSpace;
    case SDLK_PAGEUP:
      return ui::Keys::kPageUp;
    case SDLK_PAGEDOWN:
      return ui::Keys::kPageDown;
    case SDLK_END:
      return ui::Keys::kEnd;
    case SDLK_HOME:
      return ui::Keys::kHome;
    case SDLK_LEFT:
      return ui::Keys::kLeft;
    case SDLK_UP:
      return ui::Keys::kUp;
    case SDLK_RIGHT:
      return ui::Keys::kRight;
    case SDLK_DOWN:
      return ui::Keys::kDown;
    case SDLK_INSERT:
      return 0x2D;
    case SDLK_DELETE:
      return ui::Keys::kDelete;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return ui::Keys::kShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return ui::Keys::kControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return ui::Keys::kAlt;
    case SDLK_MINUS:
      return 0xBD;
    case SDLK_EQUALS:
      return 0xBB;
    case SDLK_COMMA:
      return 0xBC;
    case SDLK_PERIOD:
      return 0xBE;
    case SDLK_BACKQUOTE:
      return 0xC0;
    default:
      return 0;
  }
}

unsigned ModsFromSdl(Uint16 m) {
  unsigned out = 0;
  if (m & KMOD_SHIFT) out |= ui::ModKeys::kShift;
  if (m & KMOD_CTRL) out |= ui::ModKeys::kControl;
  if (m & KMOD_ALT) out |= ui::ModKeys::kAlt;
  if (m & KMOD_GUI) out |= ui::ModKeys::kMeta;
  return out;
}

bool IsInputEvent(Uint32 type) {
  switch (type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return true;
    default:
      return false;
  }
}
}  // namespace

unsigned SdlPlatform::GetModifierKeys() const {
  return ModsFromSdl(static_cast<Uint16>(SDL_GetModState()));
}

Point SdlPlatform::GlobalFromWindowEvent(Uint32 windowID, int x, int y) const {
  if (PlatformWindow h = FindBySdl(windowID)) {
    Win const* win = Find(h);
    return Point(win->rect.left + x, win->rect.top + y);
  }
  SDL_Window* sw = SDL_GetWindowFromID(windowID);
  int wx = 0, wy = 0;
  if (sw) SDL_GetWindowPosition(sw, &wx, &wy);
  return Point(wx + x, wy + y);
}

Point SdlPlatform::PointerFromEvent(Uint32 windowID, int x, int y, bool button) const {
  // An event's position is relative to its window as the window was when the event was made. For a
  // window that stays put that is exact, even when we handle the event late. A window that moves (a
  // dragged window riding under the pointer, a caption move) may have moved on since, and adding its
  // present place would invent pointer moves that never happened: the server's pointer is asked then.
  // A button event has no place of its own: it happens where the last pointer move left the pointer.
  PlatformWindow h = FindBySdl(windowID);
  Win const* win = Find(h);
  bool const moving =
      !h || (win && (CurrentTime() - win->movedAt < kMovingWindowSeconds || win->movedAt > mLastPressAt));
  if (!moving) return GlobalFromWindowEvent(windowID, x, y);
  if (button) return mMouse;
  int gx = 0, gy = 0;
  Uint32 held = 0;
  if (x11::PointerNow(AnySdlWindow(), gx, gy, held)) return Point(gx, gy);
  return GlobalFromWindowEvent(windowID, x, y);
}

SDL_Window* SdlPlatform::AnySdlWindow() const {
  for (auto const& [h, record] : mDesktop.Records())
    if (Of(record).sdl) return Of(record).sdl;
  return nullptr;
}

void SdlPlatform::PollPointer() {
  // While a button is held the pointer may be over no window of ours, where no event reaches us (or a
  // window manager may hold the pointer): the server's pointer is followed, and a release the events
  // did not bring ends the drag all the same.
  if (!mButtons && !mChromeDrag.window) return;
  int x = 0, y = 0;
  Uint32 held = 0;
  if (!x11::PointerNow(AnySdlWindow(), x, y, held)) return;
  Point now(x, y);
  SDL_PumpEvents();
  SDL_Event pending;
  if (SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) > 0)
    return;  // events first
  if (now != mMouse) HandleMouseMotion(now);
  struct Button {
    unsigned flag;
    Uint32 mask;
    Uint8 sdl;
  };
  for (Button b : {Button{mk::kLButton, SDL_BUTTON_LMASK, SDL_BUTTON_LEFT},
                   Button{mk::kRButton, SDL_BUTTON_RMASK, SDL_BUTTON_RIGHT},
                   Button{mk::kMButton, SDL_BUTTON_MMASK, SDL_BUTTON_MIDDLE}}) {
    bool ours = (mButtons & b.flag) != 0 || (b.sdl == SDL_BUTTON_LEFT && mChromeDrag.window);
    if (ours && !(held & b.mask)) HandleMouseButton(now, b.sdl, false, 1);
  }
}

std::uintptr_t SdlPlatform::MouseFlags() const {
  std::uintptr_t f = mButtons;
  unsigned mods = GetModifierKeys();
  if (mods & ui::ModKeys::kShift) f |= mk::kShift;
  if (mods & ui::ModKeys::kControl) f |= mk::kControl;
  if (mods & ui::ModKeys::kAlt) f |= mk::kAlt;
  return f;
}

void SdlPlatform::SendMouse(unsigned message, Point p, std::uintptr_t extra) {
  PlatformWindow target = GetCapture() ? GetCapture() : WindowFromPoint(p);
  if (!target) return;
  Point o = ClientOrigin(target);
  Send(target, message, MouseFlags() | extra, ui::OS_Event::MakePointParam(p.x - o.x, p.y - o.y));
}

void SdlPlatform::HandleEvent(SDL_Event const& e) {
  if (mModal && IsInputEvent(e.type)) return;  // input the modal session did not take
  switch (e.type) {
    case SDL_QUIT:
      mQuit = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e);
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Moves queued behind this one are dropped: only where the pointer is now matters, so a drag
      // never works through a backlog and lags behind the pointer.
      SDL_Event next;
      while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
             next.type == SDL_MOUSEMOTION && next.motion.which != SDL_TOUCH_MOUSEID)
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
      HandleMouseMotion(PointerFromEvent(e.motion.windowID, e.motion.x, e.motion.y, false));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      HandleMouseButton(PointerFromEvent(e.button.windowID, e.button.x, e.button.y, true), e.button.button,
                        e.type == SDL_MOUSEBUTTONDOWN, e.button.clicks);
      if (e.type == SDL_MOUSEBUTTONDOWN) mLastPressAt = CurrentTime();
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(e.wheel.y);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e.key);
      break;
    case SDL_TEXTINPUT:
      HandleText(e.text.text);
      break;
    case SDL_DISPLAYEVENT: {
      mDesktop.SetMonitors(DisplayMonitors(Monitors().front().scale));
      break;
    }
    default:
      break;
  }
}

void SdlPlatform::HandleWindowEvent(SDL_Event const& e) {
  PlatformWindow w = FindBySdl(e.window.windowID);
  Win* win = Find(w);
  if (!win) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      win->needsPresent = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Send(w, msg::kClose);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Activation follows our own clicks and calls only: the display server's focus events arrive late,
      // and following them would undo a newer activation (two windows would hand it back and forth).
      if (!mFrontmost) {
        mFrontmost = true;
        std::vector<PlatformWindow> tops = mZ;
        for (PlatformWindow h : tops) Send(h, msg::kActivateApp, 1, 0);
      }
      break;
    case SDL_WINDOWEVENT_LEAVE:
      if (!GetCapture() && !mButtons && !mChromeDrag.window) {
        if (mLastMouseTarget) Send(mLastMouseTarget, msg::kMouseLeave);
        mLastMouseTarget = 0;
        UpdateChromeHover(0, SdlChrome::Part::kNone);
      }
      break;
    default:
      break;
  }
}

void SdlPlatform::UpdateChromeHover(PlatformWindow w, SdlChrome::Part part) {
  if (mChromeHover && mChromeHover != w) {
    if (Win* old = Find(mChromeHover); old && old->hotPart != SdlChrome::Part::kNone) {
      old->hotPart = SdlChrome::Part::kNone;
      old->needsPresent = true;
    }
  }
  mChromeHover = w;
  if (Win* win = Find(w)) {
    SdlChrome::Part hot = (part == SdlChrome::Part::kClose || part == SdlChrome::Part::kMaximize)
                              ? part
                              : SdlChrome::Part::kNone;
    if (win->hotPart != hot) {
      win->hotPart = hot;
      win->needsPresent = true;
    }
    SetCursor(SdlChrome::CursorFor(part));
  }
}

void SdlPlatform::HandleMouseMotion(Point global) {
  mMouse = global;
  if (mChromeDrag.window) {
    Win* win = Find(mChromeDrag.window);
    if (!win) {
      mChromeDrag = {};
      return;
    }
    using P = SdlChrome::Part;
    long dx = global.x - mChromeDrag.start.x, dy = global.y - mChromeDrag.start.y;
    Rect r = mChromeDrag.startRect;
    P part = mChromeDrag.part;
    if (part == P::kCaption) {
      r = r.Offset(dx, dy);
    } else if (part != P::kClose && part != P::kMaximize) {
      Point const min = mDesktop.MinimumTrackSize(mChromeDrag.window);
      long const minW = min.x, minH = min.y;
      long left = r.left, top = r.top, right = r.Right(), bottom = r.Bottom();
      if (part == P::kLeft || part == P::kTopLeft || part == P::kBottomLeft)
        left = std::min(left + dx, right - minW);
      if (part == P::kRight || part == P::kTopRight || part == P::kBottomRight)
        right = std::max(right + dx, left + minW);
      // The caption never goes above the work area: it could not be taken hold of again.
      if (part == P::kTop || part == P::kTopLeft || part == P::kTopRight)
        top = std::min(std::max(top + dy, WorkAreaFor(r).top), bottom - minH);
      if (part == P::kBottom || part == P::kBottomLeft || part == P::kBottomRight)
        bottom = std::max(bottom + dy, top + minH);
      r = Rect::FromEdges(left, top, right, bottom);
    } else {
      return;
    }
    if (r != win->rect) SetWindowRect(mChromeDrag.window, r);
    return;
  }
  PlatformWindow now = GetCapture() ? GetCapture() : WindowFromPoint(global);
  bool inClient = GetCapture() != 0;
  if (!GetCapture() && now) {
    Win* win = Find(now);
    SdlChrome::Part part =
        SdlChrome::HitTest(ChromeFrameOf(*win), Point(global.x - win->rect.left, global.y - win->rect.top));
    inClient = part == SdlChrome::Part::kClient || part == SdlChrome::Part::kNone;
    UpdateChromeHover(inClient ? 0 : now, part);
  } else {
    UpdateChromeHover(0, SdlChrome::Part::kNone);
  }
  PlatformWindow target = inClient ? now : 0;
  if (mLastMouseTarget && mLastMouseTarget != target) Send(mLastMouseTarget, msg::kMouseLeave);
  mLastMouseTarget = target;
  if (target) SendMouse(msg::kMouseMove, global);
}

bool SdlPlatform::HandleChromeMouse(PlatformWindow w, Point global, bool down, int clicks) {
  using P = SdlChrome::Part;
  Win* win = Find(w);
  if (!win) return false;
  SdlChrome::Frame f = ChromeFrameOf(*win);
  Point local(global.x - win->rect.left, global.y - win->rect.top);
  P part = SdlChrome::HitTest(f, local);
  if (!down) {
    P pressed = mChromeDrag.part;
    mChromeDrag = {};
    if (pressed == P::kClose && part == P::kClose) Send(w, msg::kClose);
    if (pressed == P::kMaximize && part == P::kMaximize)
      ShowWindow(w, win->state == State::kMaximized ? showcmd::kRestore : showcmd::kShowMaximized);
    return true;
  }
  if (part == P::kClient || part == P::kNone) return false;
  if (w != GetActiveWindow() && !(win->params.exStyle & exstyle::kNoActivate)) mDesktop.Activate(w, true);
  if (!(win = Find(w))) return true;
  if (part == P::kMenuBar) {
    long index = SdlChrome::MenuBarItemAt(f, local);
    if (index >= 0) RunMenuBar(w, index, false);
    return true;
  }
  if (part == P::kCaption && clicks >= 2 && SdlChrome::CanMaximize(f)) {
    ShowWindow(w, win->state == State::kMaximized ? showcmd::kRestore : showcmd::kShowMaximized);
    return true;
  }
  if (part == P::kCaption && win->state == State::kMaximized) return true;  // a maximised window stays
  mChromeDrag = ChromeDrag{w, part, global, win->rect};
  return true;
}

void SdlPlatform::HandleMouseButton(Point global, Uint8 sdlButton, bool down, int clicks) {
  if (mMouse != global) HandleMouseMotion(global);
  mMouse = global;
  ui::MouseButton button = sdlButton == SDL_BUTTON_RIGHT    ? ui::MouseButton::kRight
                           : sdlButton == SDL_BUTTON_MIDDLE ? ui::MouseButton::kMiddle
                                                            : ui::MouseButton::kLeft;
  if (sdlButton != SDL_BUTTON_LEFT && sdlButton != SDL_BUTTON_RIGHT && sdlButton != SDL_BUTTON_MIDDLE) return;
  std::uintptr_t flag = button == ui::MouseButton::kRight    ? mk::kRButton
                        : button == ui::MouseButton::kMiddle ? mk::kMButton
                                                             : mk::kLButton;
  if (mChromeDrag.window) {
    if (!down && button == ui::MouseButton::kLeft) {
      HandleChromeMouse(mChromeDrag.window, global, false, clicks);
      KeepDraggedWindowsReachable(global);
    }
    return;
  }
  PlatformWindow target = GetCapture() ? GetCapture() : WindowFromPoint(global);
  if (!target) {
    if (!down) mButtons &= ~flag;
    return;
  }
  Win* win = Find(target);
  if (down && !win->enabled) return;  // a disabled window takes no clicks
  if (!GetCapture() && button == ui::MouseButton::kLeft && down && !mButtons &&
      HandleChromeMouse(target, global, true, clicks))
    return;
  if (down) {
    if (!GetCapture() && target != GetActiveWindow() && !(win->params.exStyle & exstyle::kNoActivate))
      mDesktop.Activate(target, true);
    if (!Find(target)) return;
    mButtons |= flag;
    unsigned base = button == ui::MouseButton::kRight    ? msg::kRButtonDown
                    : button == ui::MouseButton::kMiddle ? msg::kMButtonDown
                                                         : msg::kLButtonDown;
    // Every second press of a series is a double click, as on the desktop the messages come from.
    bool dbl = clicks >= 2 && clicks % 2 == 0;
    SendMouse(dbl ? base + 2 : base, global);
  } else {
    if (!(mButtons & flag)) return;  // the press went to the decoration or another application
    mButtons &= ~flag;
    unsigned up = button == ui::MouseButton::kRight    ? msg::kRButtonUp
                  : button == ui::MouseButton::kMiddle ? msg::kMButtonUp
                                                       : msg::kLButtonUp;
    SendMouse(up, global);
    if (!mButtons) KeepDraggedWindowsReachable(global);
  }
}

void SdlPlatform::KeepDraggedWindowsReachable(Point release) {
  // A window let go near the edge of the screen (moved by its caption, or carried by a drag of its
  // panels) is pulled in so that its caption is on a monitor, all of its height and enough of its
  // length to take hold of it again; a window let go elsewhere stays exactly where it was let go.
  std::vector<PlatformWindow> moved;
  moved.swap(mDraggedWindows);
  for (PlatformWindow h : moved)
    if (Win* win = Find(h); win && win->sdl) mDesktop.KeepCaptionReachable(h, release);
}

void SdlPlatform::HandleWheel(int dy) {
  if (dy == 0) return;
  PlatformWindow target = GetCapture() ? GetCapture() : WindowFromPoint(mMouse);
  if (!target || !IsWindowEnabled(target)) return;
  SendMouse(msg::kMouseWheel, mMouse,
            static_cast<std::uintptr_t>(static_cast<std::uint16_t>(dy * 120)) << 16);
}

void SdlPlatform::HandleKey(SDL_KeyboardEvent const& e) {
  if (HandleMenuKey(e)) return;
  if (mChromeDrag.window && e.keysym.sym == SDLK_ESCAPE) {
    // Escape cancels a move or resize by the decoration: the window goes back to where it was.
    if (e.type == SDL_KEYDOWN) {
      ChromeDrag drag = mChromeDrag;
      mChromeDrag = {};
      mDraggedWindows.clear();
      if (Find(drag.window) && GetWindowRect(drag.window) != drag.startRect)
        SetWindowRect(drag.window, drag.startRect);
    }
    return;
  }
  PlatformWindow target = GetActiveWindow() ? GetActiveWindow() : FindBySdl(e.windowID);
  if (!target) return;
  long key = KeyFromSdl(e.keysym.sym);
  if (!key) return;
  unsigned mods = ModsFromSdl(e.keysym.mod);
  Send(target, e.type == SDL_KEYDOWN ? msg::kKeyDown : msg::kKeyUp, static_cast<std::uintptr_t>(key), mods);
}

void SdlPlatform::HandleText(char const* utf8) {
  PlatformWindow target = GetActiveWindow();
  if (!target) return;
  unsigned mods = GetModifierKeys();
  for (char16_t c : moxcore::UTF8to16(utf8)) Send(target, msg::kChar, c, mods);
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

std::vector<Rect> SdlPlatform::MenuBarItemRects(PlatformWindow w) const {
  std::vector<Rect> out;
  Win const* win = Find(w);
  if (!win || !win->menuBar) return out;
  for (Rect const& r : SdlChrome::MenuBarItemRects(ChromeFrameOf(*win)))
    out.push_back(r.Offset(win->rect.left, win->rect.top));
  return out;
}

PlatformWindow SdlPlatform::MenuBarWindowFor(PlatformWindow w) const {
  // The active window's own menu bar, else that of the window owning it (a floating window's owner).
  for (int guard = 0; w && guard < 32; ++guard) {
    Win const* win = Find(w);
    if (!win) return 0;
    if (win->menuBar && !win->menuBar->Items().empty()) return w;
    w = win->params.parent;
  }
  return 0;
}

bool SdlPlatform::HandleMenuKey(SDL_KeyboardEvent const& e) {
  // F10 opens the menu bar's first menu; Alt with a title's letter (the one after '&', else the first)
  // opens that title's menu. Either way the menu's first item is chosen, for the arrow keys.
  if (e.type != SDL_KEYDOWN || mModal) return false;
  Uint16 const mods = e.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_GUI);
  bool const f10 = e.keysym.sym == SDLK_F10 && mods == 0;
  bool const altLetter = (mods & KMOD_ALT) && !(mods & (KMOD_CTRL | KMOD_GUI)) && e.keysym.sym >= SDLK_a &&
                         e.keysym.sym <= SDLK_z;
  if (!f10 && !altLetter) return false;
  PlatformWindow w = MenuBarWindowFor(GetActiveWindow());
  Win* win = Find(w);
  if (!win || !win->enabled) return false;
  long index = -1;
  auto const& items = win->menuBar->Items();
  if (f10) {
    index = 0;
  } else {
    char16_t const letter = static_cast<char16_t>(u'a' + (e.keysym.sym - SDLK_a));
    for (size_t i = 0; i < items.size() && index < 0; ++i) {
      std::u16string const& t = items[i].text;
      size_t amp = t.find(u'&');
      char16_t c = amp != std::u16string::npos && amp + 1 < t.size() ? t[amp + 1] : (t.empty() ? 0 : t[0]);
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c == letter) index = static_cast<long>(i);
    }
  }
  if (index < 0) return false;
  RunMenuBar(w, index, true);
  return true;
}

void SdlPlatform::RunMenuBar(PlatformWindow w, long index, bool keyboard) {
  // Titles stay open one after another while the pointer moves along the bar, as native bars do, and
  // Right and Left step from one title's menu to the next.
  bool byMove = false;
  while (index >= 0) {
    Win* win = Find(w);
    if (!win || !win->menuBar) return;
    auto menu = win->menuBar;
    auto const& item = menu->Items()[static_cast<size_t>(index)];
    SdlChrome::Frame f = ChromeFrameOf(*win);
    auto rects = SdlChrome::MenuBarItemRects(f);
    Rect anchor = rects[static_cast<size_t>(index)].Offset(win->rect.left, win->rect.top);
    win->openMenu = index;
    win->needsPresent = true;
    long chosen = 0;
    long next = -1;
    if (item.subMenu && item.enabled) {
      SdlMenuSession session(*this, *item.subMenu, anchor, Point(anchor.left, anchor.Bottom()), false);
      session.SetMenuBarSwitch(
          [&](Point g) {
            Win* cur = Find(w);
            if (!cur) return -1L;
            return SdlChrome::MenuBarItemAt(ChromeFrameOf(*cur),
                                            Point(g.x - cur->rect.left, g.y - cur->rect.top));
          },
          index, byMove);
      long const count = static_cast<long>(menu->Items().size());
      session.SetMenuBarStep(
          [index, count](int step) { return count > 1 ? (index + step + count) % count : -1L; });
      if (keyboard) session.SelectFirst();
      RunModal(session);
      chosen = session.Result();
      next = session.SwitchTo();
      keyboard = session.SwitchedByKeyboard() || (keyboard && next < 0);
      byMove = session.SwitchedByMove();
    } else if (item.enabled && !item.subMenu) {
      chosen = static_cast<long>(item.id);
    }
    if ((win = Find(w))) win->openMenu = -1, win->needsPresent = true;
    if (chosen && win && win->menuHandler) {
      auto handler = win->menuHandler;
      handler(static_cast<unsigned long>(chosen));
      return;
    }
    index = next;
  }
}

}  // namespace moxui::platform::sdl
