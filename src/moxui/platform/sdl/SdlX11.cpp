/*
 * Makes a few X11 requests on the display connection SDL opened for a window, resolving each Xlib
 * function by name at run time with dlopen and dlsym. X11Info pulls the display and window out of
 * SDL's window-manager info and fails for any non-X window, so every query then returns false. The
 * error handler counts each X error in a shared atomic and reports it instead of letting Xlib end
 * the process. The queries answer from the server rather than from SDL's own state.
 */
#include "moxui/platform/sdl/SdlX11.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace moxui::platform::sdl::x11 {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandlerFn = ErrorHandler (*)(ErrorHandler);
using SyncFn = int (*)(Display*, int);
using TranslateFn = int (*)(Display*, Window, Window, int, int, int*, int*, Window*);
using GetGeometryFn = int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                              unsigned*);
using InternAtomFn = Atom (*)(Display*, char const*, int);
using QueryPointerFn = int (*)(Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned*);
using GetSelectionOwnerFn = Window (*)(Display*, Atom);

// Atomic because the handler may run on any thread that talks to X while ErrorCount reads it
// elsewhere.
std::atomic<unsigned long> gErrors{0};

int OnXError(Display*, XErrorEvent* e) {
  ++gErrors;
  if (e)
    std::fprintf(stderr, "sdl: X error %u (request %u) on resource %#lx ignored\n", e->error_code,
                 e->request_code, e->resourceid);
  // Xlib ignores the return value; returning at all, rather than exiting, is what keeps the
  // process alive.
  return 0;
}

// The X library SDL uses: the same shared object, so its symbols are the ones SDL calls.
void* Library() {
  // Initialised once, safely across threads; if neither name loads this stays null and every
  // Symbol lookup yields nullptr.
  static void* lib = [] {
    void* h = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!h) h = dlopen("libX11.so", RTLD_NOW | RTLD_GLOBAL);
    return h;
  }();
  return lib;
}

template <typename Fn>
Fn Symbol(char const* name) {
  void* lib = Library();
  return lib ? reinterpret_cast<Fn>(dlsym(lib, name)) : nullptr;
}

bool X11Info(SDL_Window* window, Display*& display, Window& xwindow) {
  if (!window) return false;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the version field holds the SDL version compiled against.
  SDL_VERSION(&info.version);
  // Checking the subsystem is what makes reading the x11 member of the info union valid.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr && xwindow != 0;
}

}  // namespace

void InstallErrorHandler() {
  // A null driver means video has not started yet, so the handler is still installed; only a named
  // driver other than x11 skips it.
  if (char const* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") != 0) return;
  if (auto set = Symbol<SetErrorHandlerFn>("XSetErrorHandler")) set(&OnXError);
}

unsigned long ErrorCount() {
  return gErrors.load();
}

bool ServerGeometry(SDL_Window* window, moxcore::geom::Rect& out) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Info(window, display, xwindow)) return false;
  auto sync = Symbol<SyncFn>("XSync");
  auto translate = Symbol<TranslateFn>("XTranslateCoordinates");
  auto geometry = Symbol<GetGeometryFn>("XGetGeometry");
  if (!sync || !translate || !geometry) return false;
  // Passing 0 waits for every request to be processed without discarding queued events.
  sync(display, 0);
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!geometry(display, xwindow, &root, &x, &y, &w, &h, &border, &depth)) return false;
  int gx = 0, gy = 0;
  // XGetGeometry gives the position relative to the parent, which may be a window manager's frame;
  // translating the origin to the root gives screen coordinates, e.g. offset (10, 20) in a frame
  // at (100, 50) becomes (110, 70).
  if (!translate(display, xwindow, root, 0, 0, &gx, &gy, &child)) return false;
  out = moxcore::geom::Rect(gx, gy, static_cast<long>(w), static_cast<long>(h));
  return true;
}

bool PointerNow(SDL_Window* anyWindow, int& x, int& y, Uint32& buttons) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Info(anyWindow, display, xwindow)) return false;
  // Resolved once and kept, unlike the other lookups, which call dlsym on each use.
  static auto const query = Symbol<QueryPointerFn>("XQueryPointer");
  if (!query) return false;
  Window root = 0, child = 0;
  int wx = 0, wy = 0;
  unsigned mask = 0;
  // The answer comes from the server, so it is never older than the events already received.
  if (!query(display, xwindow, &root, &child, &x, &y, &wx, &wy, &mask)) return false;
  // Only X buttons 1 to 3 are mapped; any other held button leaves no bit.
  buttons = 0;
  if (mask & Button1Mask) buttons |= SDL_BUTTON_LMASK;
  if (mask & Button2Mask) buttons |= SDL_BUTTON_MMASK;
  if (mask & Button3Mask) buttons |= SDL_BUTTON_RMASK;
  return true;
}

bool WindowManagerRunning(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Info(window, display, xwindow)) return false;
  auto intern = Symbol<InternAtomFn>("XInternAtom");
  auto owner = Symbol<GetSelectionOwnerFn>("XGetSelectionOwner");
  if (!intern || !owner) return false;
  // WM_S0 is the ICCCM manager selection for screen 0; with only_if_exists 0 the atom is created
  // if needed, and an owner of None means no manager holds it.
  Atom wmSelection = intern(display, "WM_S0", 0);
  return wmSelection != 0 && owner(display, wmSelection) != 0;
}

}  // namespace moxui::platform::sdl::x11
