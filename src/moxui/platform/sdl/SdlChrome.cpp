/*
 * Lays out, hit-tests and paints a top-level window's decoration from a Frame value alone, keeping
 * no state between calls. Insets gives the band widths everything else builds on. HitTest and Draw
 * call it with and without the menu to find the caption band and the menu bar below it.
 * MenuBarItemRects places the menu titles in that bar, so MenuBarItemAt and Draw agree on where
 * each title sits. Caption buttons go right to left, close then maximize, in the same order in
 * HitTest and Draw.
 */
#include "moxui/platform/sdl/SdlChrome.h"

#include <cairo.h>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"
#include "moxui/utility/OS_Menu.h"

namespace moxui::platform::sdl {

using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

namespace {
drawbot::Font ChromeFont() {
  drawbot::Font f;
  f.family = ui::GetFontName();
  f.size = 12;
  return f;
}

// Menu titles are shown without the accelerator marks some hosts put in them.
std::u16string MenuTitle(std::u16string text) {
  // Every '&' is dropped, so "&File" shows as "File" and a doubled "&&" leaves nothing.
  std::u16string out;
  for (char16_t c : text)
    if (c != u'&') out.push_back(c);
  return out;
}
}  // namespace

// Children get zero. A caption gives kBorder on the sides and bottom and kCaptionHeight on top. A
// thick frame adds kThickFrame to all four sides, and a menu adds kMenuBarHeight on top. A
// captioned, thick-framed window with a menu thus has kCaptionHeight + kThickFrame + 20 on top,
// while a thick frame without a caption gives just kThickFrame on each side.
ChromeInsets SdlChrome::Insets(unsigned long windowStyle, bool hasMenu) {
  ChromeInsets in;
  if (windowStyle & style::kChild) return in;
  if (HasCaption(windowStyle)) in = {kBorder, kCaptionHeight, kBorder, kBorder};
  if (windowStyle & style::kThickFrame) {
    in.left += kThickFrame;
    in.right += kThickFrame;
    in.bottom += kThickFrame;
    in.top += kThickFrame;
  }
  if (hasMenu) in.top += kMenuBarHeight;
  return in;
}

bool SdlChrome::CanSize(Frame const& f) {
  return (f.style & style::kThickFrame) && !f.maximized;
}

bool SdlChrome::CanMaximize(Frame const& f) {
  return HasCaption(f.style) && (f.style & style::kThickFrame) && !(f.exStyle & exstyle::kToolWindow);
}

std::vector<Rect> SdlChrome::MenuBarItemRects(Frame const& f) {
  std::vector<Rect> out;
  if (!f.menu) return out;
  ChromeInsets in = Insets(f.style, false);
  long x = in.left + 4;
  long y = in.top;
  drawbot::Font font = ChromeFont();
  for (auto const& item : f.menu->Items()) {
    // Titles sit edge to edge from 4 px inside the left inset, at the top of the band below the
    // caption. A title measuring 30 px gets 46, so the next starts 46 px further right; a
    // separator takes 8.
    long w = item.separator
                 ? 8
                 : static_cast<long>(drawbot::TextLayout::Measure(MenuTitle(item.text), font).x) + 16;
    out.emplace_back(x, y, w, kMenuBarHeight);
    x += w;
  }
  return out;
}

long SdlChrome::MenuBarItemAt(Frame const& f, Point local) {
  auto rects = MenuBarItemRects(f);
  // Indices match f.menu->Items(). With no menu the rectangle list is empty, so the menu is never
  // dereferenced, and separators never count as hits.
  for (size_t i = 0; i < rects.size(); ++i)
    if (rects[i].Contains(local) && !f.menu->Items()[i].separator) return static_cast<long>(i);
  return -1;
}

SdlChrome::Part SdlChrome::HitTest(Frame const& f, Point p) {
  if (p.x < 0 || p.y < 0 || p.x >= f.width || p.y >= f.height) return Part::kNone;
  ChromeInsets in = Insets(f.style, f.menu != nullptr);
  if (p.x >= in.left && p.y >= in.top && p.x < f.width - in.right && p.y < f.height - in.bottom)
    return Part::kClient;
  // Sizing grips are tested before the menu bar and caption, so on a sizable frame the outer
  // kThickFrame + kBorder band wins even over the close box. Within 12 px of a corner along either
  // edge, the band counts as that corner: a point 10 px from the left on the top band is kTopLeft.
  if (CanSize(f)) {
    long const grip = kThickFrame + kBorder;
    long const corner = 12;
    bool left = p.x < grip, right = p.x >= f.width - grip, top = p.y < grip, bottom = p.y >= f.height - grip;
    bool nearLeft = p.x < corner, nearRight = p.x >= f.width - corner;
    bool nearTop = p.y < corner, nearBottom = p.y >= f.height - corner;
    if ((top && nearLeft) || (left && nearTop)) return Part::kTopLeft;
    if ((top && nearRight) || (right && nearTop)) return Part::kTopRight;
    if ((bottom && nearLeft) || (left && nearBottom)) return Part::kBottomLeft;
    if ((bottom && nearRight) || (right && nearBottom)) return Part::kBottomRight;
    if (left) return Part::kLeft;
    if (right) return Part::kRight;
    if (top) return Part::kTop;
    if (bottom) return Part::kBottom;
  }
  // Edge points of frames that cannot be sized fall through to here. At menu-bar height any x
  // counts as the menu bar, above it is the caption, and below it is nothing.
  ChromeInsets frame = Insets(f.style, false);
  if (f.menu && p.y >= frame.top && p.y < frame.top + kMenuBarHeight) return Part::kMenuBar;
  if (HasCaption(f.style) && p.y < frame.top) {
    long right = f.width - frame.right;
    if (f.style & style::kSysMenu) {
      if (p.x >= right - kCaptionButtonWidth) return Part::kClose;
      right -= kCaptionButtonWidth;
    }
    if (CanMaximize(f) && p.x >= right - kCaptionButtonWidth) return Part::kMaximize;
    return Part::kCaption;
  }
  return Part::kNone;
}

long SdlChrome::CursorFor(Part part) {
  switch (part) {
    case Part::kLeft:
    case Part::kRight:
      return cursor::kSizeWE;
    case Part::kTop:
    case Part::kBottom:
      return cursor::kSizeNS;
    case Part::kTopLeft:
    case Part::kTopRight:
    case Part::kBottomLeft:
    case Part::kBottomRight:
      return cursor::kSizeAll;
    default:
      return cursor::kArrow;
  }
}

void SdlChrome::Draw(Frame const& f, cairo_t* cr) {
  if (f.style & style::kChild) return;
  ChromeInsets in = Insets(f.style, f.menu != nullptr);
  if (in == ChromeInsets{}) return;
  drawbot::DrawContext dc(cr);
  dc.Save();
  RectF whole(0, 0, static_cast<float>(f.width), static_cast<float>(f.height));
  RectF client(static_cast<float>(in.left), static_cast<float>(in.top),
               static_cast<float>(f.width - in.left - in.right),
               static_cast<float>(f.height - in.top - in.bottom));
  // Clipping out the client rectangle keeps every fill and stroke below off the client area;
  // Restore at the end lifts the clip.
  dc.ClipOutRect(client);
  drawbot::Color frameColor =
      f.active ? drawbot::Color::FromRGB(0x3A4A66) : drawbot::Color::FromRGB(0x2E3035);
  dc.FillRect(whole, frameColor);
  dc.StrokeRect(RectF(0.5f, 0.5f, whole.width - 1, whole.height - 1), drawbot::Color::FromRGB(0x15161A));
  drawbot::Font font = ChromeFont();
  ChromeInsets frame = Insets(f.style, false);
  if (HasCaption(f.style)) {
    // The caption lies inside the thick frame, kThickFrame down from the top, matching how Insets
    // stacks the two.
    long top = (f.style & style::kThickFrame) ? kThickFrame : 0;
    long left = frame.left;
    long right = f.width - frame.right;
    drawbot::Color text = f.enabled ? drawbot::Color::FromRGB(f.active ? 0xF0F2F5 : 0xA8ABB2)
                                    : drawbot::Color::FromRGB(0x70737A);
    auto button = [&](Part part, long x) {
      RectF r(static_cast<float>(x), static_cast<float>(top), kCaptionButtonWidth, kCaptionHeight - 1);
      if (f.hot == part)
        dc.FillRect(
            r, part == Part::kClose ? drawbot::Color::FromRGB(0xC0392B) : drawbot::Color::FromRGB(0x4A5A78));
      float cx = r.left + r.width / 2, cy = r.top + r.height / 2;
      drawbot::Pen pen;
      pen.color = text;
      pen.width = 1.3;
      if (part == Part::kClose) {
        dc.DrawLine({cx - 4, cy - 4}, {cx + 4, cy + 4}, pen);
        dc.DrawLine({cx - 4, cy + 4}, {cx + 4, cy - 4}, pen);
      } else {
        dc.StrokeRect(RectF(cx - 4.5f, cy - 4.5f, 9, 9), text, 1.2);
        // A maximized window's box gets a second square, offset 2 px up and right, behind it.
        if (f.maximized) dc.StrokeRect(RectF(cx - 2.5f, cy - 6.5f, 9, 9), text, 1.0);
      }
    };
    if (f.style & style::kSysMenu) {
      right -= kCaptionButtonWidth;
      button(Part::kClose, right);
    }
    if (CanMaximize(f)) {
      right -= kCaptionButtonWidth;
      button(Part::kMaximize, right);
    }
    // The title runs from 8 px past the left border to 4 px short of the leftmost caption button,
    // and is skipped when that leaves 4 px or less.
    RectF titleRect(static_cast<float>(left + 8), static_cast<float>(top),
                    static_cast<float>(right - left - 12), kCaptionHeight - 1);
    if (titleRect.width > 4) dc.DrawText(f.title, titleRect, font, text);
  }
  if (f.menu) {
    // The bar spans the width inside the borders, at the top of the band Insets adds for the menu.
    // Titles are centred in the same rectangles MenuBarItemAt hit-tests, and the open one is
    // highlighted.
    RectF bar(static_cast<float>(frame.left), static_cast<float>(frame.top),
              static_cast<float>(f.width - frame.left - frame.right), kMenuBarHeight);
    dc.FillRect(bar, drawbot::Color::FromRGB(0x26282D));
    auto rects = MenuBarItemRects(f);
    for (size_t i = 0; i < rects.size(); ++i) {
      auto const& item = f.menu->Items()[i];
      if (item.separator) continue;
      RectF r = moxcore::geom::ToFloat(rects[i]);
      if (static_cast<long>(i) == f.openMenu) dc.FillRect(r, drawbot::Color::FromRGB(0x3D6FB6));
      dc.DrawText(MenuTitle(item.text), r, font,
                  item.enabled ? drawbot::Color::FromRGB(0xE0E2E6) : drawbot::Color::FromRGB(0x70737A),
                  drawbot::TextAlign::kCenter);
    }
  }
  dc.Restore();
}

}  // namespace moxui::platform::sdl
