#pragma once

#include <SDL.h>

#include "moxcore/geom/Rect.h"

namespace moxui::platform::sdl::x11 {

// The few X calls the platform makes itself. SDL loads the X library at run time and so do we: the
// platform does not link it, and everything here is a no-op when the video driver is not X.

// Installs the platform's X error handler. Called before SDL starts its video driver (which keeps the
// handler it finds and puts it back when it quits) and again after, so that no X call of the process,
// ours or SDL's, from start to exit, falls to the X library's default handler, which ends the process.
// A request about one of our windows that went away while it was on its way (a wake-up sent to a menu
// window just closed, say) is harmless and is only written down.
void InstallErrorHandler();

// The number of X errors seen so far (for diagnostics and tests).
unsigned long ErrorCount();

// The rectangle an SDL window has on the X server now, in root coordinates (the server is asked after
// every request is through). False when it cannot be told.
bool ServerGeometry(SDL_Window* window, moxcore::geom::Rect& out);

// Where the pointer is on the server now (root coordinates) and which buttons are held, as SDL's
// button masks; asked through the display connection of the given window. False when it cannot be told.
bool PointerNow(SDL_Window* anyWindow, int& x, int& y, Uint32& buttons);

// Whether a window manager runs on the display (a client holds the selection managers take).
bool WindowManagerRunning(SDL_Window* window);

}  // namespace moxui::platform::sdl::x11
