#pragma once

#include <string>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/platform/Platform.h"
#include "moxui/platform/desktop/Desktop.h"

typedef struct _cairo cairo_t;

namespace moxui::platform::sdl {

// The decoration we draw around top-level windows on screen (a caption with title, close and
// maximize boxes, a sizing frame, an optional menu bar), laid out, hit-tested and painted the same
// way whether or not a window manager runs. Sizes match the headless desktop's.
class SdlChrome {
 public:
  static constexpr long kCaptionHeight = desktop::Desktop::kCaptionHeight;
  static constexpr long kBorder = desktop::Desktop::kBorder;
  static constexpr long kThickFrame = desktop::Desktop::kThickFrame;
  static constexpr long kMenuBarHeight = 20;
  static constexpr long kCaptionButtonWidth = 26;

  enum class Part {
    kNone,
    kClient,
    kCaption,
    kClose,
    kMaximize,
    kMenuBar,
    kLeft,
    kRight,
    kTop,
    kBottom,
    kTopLeft,
    kTopRight,
    kBottomLeft,
    kBottomRight,
  };

  // What the decoration of one window shows.
  struct Frame {
    unsigned long style = 0;
    unsigned long exStyle = 0;
    long width = 0, height = 0;  // structure size
    std::u16string title;
    utility::OS_Menu const* menu = nullptr;
    bool maximized = false;
    bool active = false;
    bool enabled = true;
    Part hot = Part::kNone;
    long openMenu = -1;  // index of the menu-bar title whose menu is open
  };

  static ChromeInsets Insets(unsigned long style, bool hasMenu);
  // The part under a point of the structure rectangle.
  static Part HitTest(Frame const& f, moxcore::geom::Point local);
  // Rectangles of the menu-bar titles, in structure coordinates.
  static std::vector<moxcore::geom::Rect> MenuBarItemRects(Frame const& f);
  static long MenuBarItemAt(Frame const& f, moxcore::geom::Point local);
  static bool HasCaption(unsigned long style) { return (style & style::kCaption) == style::kCaption; }
  static bool CanSize(Frame const& f);
  static bool CanMaximize(Frame const& f);
  // Paints the decoration; the client area is left untouched.
  static void Draw(Frame const& f, cairo_t* cr);
  // The pointer shape for a part (platform cursor ids).
  static long CursorFor(Part part);
};

}  // namespace moxui::platform::sdl
