/*
 * Runs a popup menu and its cascading sub-menus as a modal client. Each open menu is a Level that
 * holds its own borderless SDL popup window, its global rectangle, the local rectangles of its
 * rows and the index of its highlighted row. The constructor opens the root level. OnEvent, fed by
 * the platform's modal loop, turns pointer and key events into Hit, SetHot, MoveHot and Activate
 * calls, and SetHot opens or closes deeper levels so the stack follows the chain of highlighted
 * sub-menus. Finish records the result, marks the session done and destroys every window; from
 * then on OnEvent passes every event back.
 */
#include "moxui/platform/sdl/SdlMenuSession.h"

#include <cairo.h>

#include <algorithm>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/TextLayout.h"
#include "moxui/ui/Theme.h"
#include "moxui/utility/OS_Menu.h"

namespace moxui::platform::sdl {

using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

namespace {
// Open measures with this font and Draw draws with it, so the computed widths match the drawn
// text.
drawbot::Font MenuFont() {
  drawbot::Font f;
  f.family = ui::GetFontName();
  f.size = 12;
  return f;
}

// Drops every '&' so mnemonic markers neither show nor count toward the width, e.g. "&Open"
// becomes "Open".
std::u16string Label(std::u16string const& text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u'&') out.push_back(c);
  return out;
}

// Margin above the first row and below the last one.
constexpr long kPad = 4;
// Left column kept for the check mark; label text starts at its right edge.
constexpr long kCheckWidth = 22;
// Right column kept for the sub-menu arrow.
constexpr long kArrowWidth = 20;
}  // namespace

SdlMenuSession::SdlMenuSession(SdlPlatform& platform, utility::OS_Menu const& menu, Rect const& anchor,
                               Point point, bool contextMenu)
    : mPlatform(platform) {
  // A context menu, or a menu with an empty anchor, uses a zero-size rectangle at the point, so
  // Open puts the menu's top-left corner at the point.
  Rect at = contextMenu || anchor.IsEmpty() ? Rect(point.x, point.y, 0, 0) : anchor;
  Open(menu, at, false);
}

SdlMenuSession::~SdlMenuSession() {
  // Destroys the windows that remain, including when Finish never ran.
  CloseAbove(0);
}

// Rows are stacked from kPad down, 22 px for an item and 7 for a separator. The width is the
// widest label plus the check and arrow columns plus 40, and never less than 140. For example, a
// 100 px label gives 100 + 22 + 20 + 40 = 182.
void SdlMenuSession::Open(utility::OS_Menu const& menu, Rect const& anchor, bool beside) {
  Level level;
  level.menu = &menu;
  drawbot::Font font = MenuFont();
  long width = 140, y = kPad;
  for (auto const& item : menu.Items()) {
    long h = item.separator ? kSeparatorHeight : kItemHeight;
    if (!item.separator)
      width = std::max(width, static_cast<long>(drawbot::TextLayout::Measure(Label(item.text), font).x) +
                                  kCheckWidth + kArrowWidth + 40);
    // Row rectangles are local to the popup window; their width is set once the widest row is
    // known.
    level.items.emplace_back(0, y, 0, h);
    y += h;
  }
  for (auto& r : level.items) r.width = width;
  long height = y + kPad;
  // Below the anchor (or beside it for a sub-menu), flipped or shifted to stay on the monitor.
  Rect work = mPlatform.WorkAreaFor(anchor.IsEmpty() ? Rect(anchor.left, anchor.top, 1, 1) : anchor);
  long x = beside ? anchor.Right() : anchor.left;
  long top = beside ? anchor.top - kPad : anchor.Bottom();
  // If the menu runs past the right edge, a sub-menu flips to the left of its parent row and a top
  // menu is pushed left so it ends at the work area's right edge.
  if (x + width > work.Right()) x = beside ? anchor.left - width : work.Right() - width;
  // If the menu runs past the bottom, a sub-menu is moved up to end at the bottom and a top menu
  // flips above its anchor.
  if (top + height > work.Bottom()) top = beside ? work.Bottom() - height : anchor.top - height;
  // Clamping last keeps the top-left corner on the monitor even when the menu is larger than the
  // work area.
  x = std::max(x, work.left);
  top = std::max(top, work.top);
  level.rect = Rect(x, top, width, height);
  level.window = SDL_CreateWindow("", static_cast<int>(x), static_cast<int>(top), static_cast<int>(width),
                                  static_cast<int>(height),
                                  SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP |
                                      SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN);
  // If the root window cannot be made, the session finishes with 0 so the modal loop ends; a
  // failed sub-menu is simply not shown.
  if (!level.window) {
    if (mLevels.empty()) Finish(0);
    return;
  }
  SDL_ShowWindow(level.window);
  SDL_RaiseWindow(level.window);
  mLevels.push_back(level);
  // Draws the copy stored in mLevels, because that copy is the one later hit tests and repaints
  // use.
  Draw(mLevels.back());
}

// Destroys windows from the deepest level down until only depth levels remain; CloseAbove(0)
// closes all of them.
void SdlMenuSession::CloseAbove(size_t depth) {
  while (mLevels.size() > depth) {
    if (mLevels.back().window) SDL_DestroyWindow(mLevels.back().window);
    mLevels.pop_back();
  }
}

// Repaints the whole popup: background, frame, and then each row according to its separator, hot,
// enabled, checked and sub-menu state.
void SdlMenuSession::Draw(Level& level) {
  SdlPlatform::DrawInto(level.window, [&](cairo_t* cr) {
    drawbot::DrawContext dc(cr);
    drawbot::Font font = MenuFont();
    RectF all(0, 0, static_cast<float>(level.rect.width), static_cast<float>(level.rect.height));
    dc.FillRect(all, ui::GetColor(ui::theme::kMenuBackground));
    dc.StrokeRect(RectF(0.5f, 0.5f, all.width - 1, all.height - 1), drawbot::Color::FromRGB(0x101114));
    auto const& items = level.menu->Items();
    for (size_t i = 0; i < items.size(); ++i) {
      auto const& item = items[i];
      RectF r = moxcore::geom::ToFloat(level.items[i]);
      if (item.separator) {
        dc.FillRect(RectF(6, r.top + 3, r.width - 12, 1), ui::GetColor(ui::theme::kDivider));
        continue;
      }
      // A disabled row is never highlighted, even when it is stored as hot.
      bool hot = static_cast<long>(i) == level.hot && item.enabled;
      if (hot) dc.FillRect(RectF(2, r.top, r.width - 4, r.height), ui::GetColor(ui::theme::kMenuHighlight));
      drawbot::Color text =
          item.enabled ? ui::GetColor(ui::theme::kText) : ui::GetColor(ui::theme::kTextDisabled);
      if (item.checked) {
        drawbot::Pen pen(text, 1.6);
        float cy = r.top + r.height / 2;
        dc.DrawLine({7, cy}, {10, cy + 3}, pen);
        dc.DrawLine({10, cy + 3}, {16, cy - 4}, pen);
      }
      // A tab separates the item's text from its shortcut, which is aligned right.
      std::u16string label = Label(item.text), shortcut;
      // For example, "Copy\tCtrl+C" draws "Copy" on the left and "Ctrl+C" right-aligned in the
      // same text rectangle.
      if (auto tab = label.find(u'\t'); tab != std::u16string::npos) {
        shortcut = label.substr(tab + 1);
        label.resize(tab);
      }
      RectF textRect(kCheckWidth, r.top, r.width - kCheckWidth - kArrowWidth, r.height);
      dc.DrawText(label, textRect, font, text);
      if (!shortcut.empty())
        dc.DrawText(shortcut, textRect, font, item.enabled ? drawbot::Color::FromRGB(0x8E939C) : text,
                    drawbot::TextAlign::kRight);
      if (item.subMenu) {
        float cx = r.width - 12, cy = r.top + r.height / 2;
        dc.FillPolygon({{cx - 3, cy - 4}, {cx + 2, cy}, {cx - 3, cy + 4}}, text);
      }
    }
  });
}

// Levels are searched from the deepest, because a sub-menu can cover its parent. item stays -1
// over the padding.
bool SdlMenuSession::Hit(Point global, size_t& level, long& item) const {
  for (size_t l = mLevels.size(); l-- > 0;) {
    Level const& lv = mLevels[l];
    if (!lv.rect.Contains(global)) continue;
    level = l;
    item = -1;
    Point local(global.x - lv.rect.left, global.y - lv.rect.top);
    for (size_t i = 0; i < lv.items.size(); ++i)
      if (lv.items[i].Contains(local)) item = static_cast<long>(i);
    return true;
  }
  return false;
}

// Separators and disabled rows become -1, so they cannot be hot. A change closes every deeper
// level, since those belonged to the row that was hot before.
void SdlMenuSession::SetHot(size_t level, long item, bool openSub) {
  if (level >= mLevels.size()) return;
  Level& lv = mLevels[level];
  if (item >= 0) {
    auto const& it = lv.menu->Items()[static_cast<size_t>(item)];
    if (it.separator || !it.enabled) item = -1;
  }
  bool changed = lv.hot != item;
  if (changed) {
    CloseAbove(level + 1);
    lv.hot = item;
    Draw(lv);
  }
  // A sub-menu opens only when asked, only from the deepest level and only when it has items. It
  // is anchored at the hot row moved into global coordinates, so Open places it beside that row.
  if (openSub && item >= 0 && mLevels.size() == level + 1) {
    auto const& it = lv.menu->Items()[static_cast<size_t>(item)];
    if (it.subMenu && !it.subMenu->Items().empty())
      Open(*it.subMenu, lv.items[static_cast<size_t>(item)].Offset(lv.rect.left, lv.rect.top), true);
  }
}

// Choosing a row with a sub-menu opens the sub-menu instead of ending the session; any other
// enabled row finishes with its id.
void SdlMenuSession::Activate(size_t level, long item) {
  if (level >= mLevels.size() || item < 0) return;
  auto const& it = mLevels[level].menu->Items()[static_cast<size_t>(item)];
  if (it.separator || !it.enabled) return;
  if (it.subMenu) {
    SetHot(level, item, true);
    return;
  }
  Finish(static_cast<long>(it.id));
}

void SdlMenuSession::Finish(long result) {
  mResult = result;
  mDone = true;
  CloseAbove(0);
}

// Steps through the deepest level with wrap-around and tries each row at most once. With no hot
// row, +1 starts at row 0 and -1 at the last row. For example, with 5 rows, hot 4 and step +1: (4
// + 1 + 5) % 5 = 0. If no row is enabled, nothing changes.
void SdlMenuSession::MoveHot(int step) {
  if (mLevels.empty()) return;
  size_t l = mLevels.size() - 1;
  Level& lv = mLevels[l];
  long n = static_cast<long>(lv.items.size());
  long i = lv.hot;
  for (long tries = 0; tries < n; ++tries) {
    i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
    auto const& it = lv.menu->Items()[static_cast<size_t>(i)];
    if (!it.separator && it.enabled) {
      SetHot(l, i, false);
      return;
    }
  }
}

// Returns true for events the menu consumes; false hands them to the platform's normal handling.
bool SdlMenuSession::OnEvent(SDL_Event const& e) {
  if (mDone) return false;
  switch (e.type) {
    // Window events for the menu's own windows are consumed, and an exposed window is repainted;
    // window events for other windows pass through.
    case SDL_WINDOWEVENT:
      for (auto& lv : mLevels)
        if (lv.window && SDL_GetWindowID(lv.window) == e.window.windowID) {
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Draw(lv);
          return true;
        }
      return false;
    case SDL_MOUSEMOTION: {
      Point g = mPlatform.GlobalFromWindowEvent(e.motion.windowID, e.motion.x, e.motion.y);
      size_t l;
      long item;
      if (Hit(g, l, item)) {
        SetHot(l, item, true);
      } else if (mTitleAt) {
        long title = mTitleAt(g);
        if (title >= 0 && title != mOwnTitle) {
          mSwitchTo = title;
          mSwitchedByMove = true;
          Finish(0);
        }
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
      Point g = mPlatform.GlobalFromWindowEvent(e.button.windowID, e.button.x, e.button.y);
      size_t l;
      long item;
      // A press inside a menu does nothing; the release chooses the row.
      if (Hit(g, l, item)) return true;
      // A press on another title of the menu bar opens that title's menu; anywhere else it dismisses
      // the menu and goes nowhere else.
      long const title = mTitleAt ? mTitleAt(g) : -1;
      // The first press on the menu's own title, after the pointer opened it by moving there, is
      // swallowed once instead of closing the menu.
      if (title >= 0 && title == mOwnTitle && mOpenedByMove) {
        mOpenedByMove = false;
        return true;
      }
      if (title >= 0 && title != mOwnTitle) mSwitchTo = title;
      Finish(0);
      return true;
    }
    case SDL_MOUSEBUTTONUP: {
      Point g = mPlatform.GlobalFromWindowEvent(e.button.windowID, e.button.x, e.button.y);
      size_t l;
      long item;
      // A release over padding or outside every menu is ignored, so the release that follows the
      // opening press does not dismiss the menu.
      if (Hit(g, l, item) && item >= 0) Activate(l, item);
      return true;
    }
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
          // Escape closes only the deepest sub-menu, and finishes the session from the root level.
          if (mLevels.size() > 1)
            CloseAbove(mLevels.size() - 1);
          else
            Finish(0);
          break;
        case SDLK_UP:
          MoveHot(-1);
          break;
        case SDLK_DOWN:
          MoveHot(1);
          break;
        case SDLK_RIGHT: {
          if (mLevels.empty()) break;
          Level const& lv = mLevels.back();
          // Right opens the hot row's enabled sub-menu; otherwise it moves to the next menu-bar
          // title when one is reported.
          bool const opens = lv.hot >= 0 && lv.menu->Items()[static_cast<size_t>(lv.hot)].subMenu &&
                             lv.menu->Items()[static_cast<size_t>(lv.hot)].enabled;
          if (opens) {
            SetHot(mLevels.size() - 1, lv.hot, true);
          } else if (long next = mTitleBeside ? mTitleBeside(1) : -1; next >= 0) {
            mSwitchTo = next;
            mSwitchedByKeyboard = true;
            Finish(0);
          }
          break;
        }
        case SDLK_LEFT:
          // Left closes the deepest sub-menu, or moves to the previous title from the root level.
          if (mLevels.size() > 1) {
            CloseAbove(mLevels.size() - 1);
          } else if (long previous = mTitleBeside ? mTitleBeside(-1) : -1; previous >= 0) {
            mSwitchTo = previous;
            mSwitchedByKeyboard = true;
            Finish(0);
          }
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          // Activate ignores a hot index of -1, so Return with nothing highlighted does nothing.
          if (!mLevels.empty()) Activate(mLevels.size() - 1, mLevels.back().hot);
          break;
        default:
          break;
      }
      return true;
    // These are consumed so that typing and scrolling do not reach the windows under the menu.
    case SDL_KEYUP:
    case SDL_MOUSEWHEEL:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return true;
    default:
      return false;
  }
}

}  // namespace moxui::platform::sdl
