/*
 * Builds, draws and runs one modal dialog in its own borderless SDL window. The constructor fixes
 * the whole layout once: the message height, an optional text field, and the buttons right-aligned
 * in one row. It then places the window over a given rectangle within the work area and shows it.
 * Draw repaints everything from that layout and the current text. OnEvent turns mouse, key and
 * text input into Press, which ends the dialog by setting Done and filling Answer.
 */
#include "moxui/platform/sdl/SdlDialog.h"

#include <cairo.h>

#include <algorithm>

#include "moxcore/utility/TextConversion.h"
#include "moxui/dialogs/Dialogs.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/TextLayout.h"
#include "moxui/ui/Theme.h"

namespace moxui::platform::sdl {

using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

namespace {
// Long words (paths, names joined by punctuation) may break after their separators, so that a message
// wraps within the dialog instead of running past its edge.
std::u16string Breakable(std::u16string const& text) {
  // A zero-width space after each separator lets the layout break there without showing anything,
  // so "/usr/lib" gains one after each slash. The reserve leaves room for one insertion per eight
  // characters.
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  for (char16_t c : text) {
    out += c;
    if (c == u'/' || c == u'\\' || c == u'_' || c == u'-' || c == u'.' || c == u',') out += u'\u200B';
  }
  return out;
}

constexpr long kWidth = 440;
constexpr long kCaption = 24;
constexpr long kMargin = 16;
constexpr long kButtonHeight = 26;
constexpr long kFieldHeight = 26;

drawbot::Font DialogFont() {
  drawbot::Font f;
  f.family = ui::GetFontName();
  f.size = 12;
  return f;
}
}  // namespace

SdlDialog::SdlDialog(SdlPlatform& platform, DialogRequest const& request, Rect const& over)
    : mPlatform(platform), mRequest(request), mButtons(request.buttons), mText(request.initialText) {
  // With no buttons given, OK is supplied, plus Cancel for every kind except notes and message
  // boxes. Cancel's index 1 is remembered, so pressing it answers as a dismissal rather than as
  // button 1.
  if (mButtons.empty()) {
    mButtons.push_back(u"OK");
    if (request.kind != DialogKind::kNote && request.kind != DialogKind::kMessageBox) {
      mButtons.push_back(u"Cancel");
      mImpliedCancel = 1;
    }
  }
  drawbot::Font font = DialogFont();
  drawbot::TextLayout message(Breakable(request.text), font);
  // The message wraps to the 408 px between the margins, the same width Draw uses, so the measured
  // height matches what is painted.
  message.SetWidth(kWidth - 2 * kMargin);
  long textHeight = static_cast<long>(message.Size().y) + 4;
  long y = kCaption + kMargin + textHeight + 8;
  if (HasTextField()) {
    mField = Rect(kMargin, y, kWidth - 2 * kMargin, kFieldHeight);
    y += kFieldHeight + 12;
  }
  y += 4;
  long x = kWidth - kMargin;
  mButtonRects.resize(mButtons.size());
  // Buttons are placed from the last backwards, so the last sits at the right margin and the
  // first, the default, ends leftmost. Each is at least 80 px or its text plus 24, with 8 px
  // between them: OK and Cancel, both 80, land at x 256 and 344.
  for (size_t i = mButtons.size(); i-- > 0;) {
    long w = std::max(80L, static_cast<long>(drawbot::TextLayout::Measure(mButtons[i], font).x) + 24);
    x -= w;
    mButtonRects[i] = Rect(x, y, w, kButtonHeight);
    x -= 8;
  }
  long height = y + kButtonHeight + kMargin;
  mRect = Rect(over.left + (over.width - kWidth) / 2, over.top + (over.height - height) / 3, kWidth, height);
  Rect work = mPlatform.WorkAreaFor(mRect);
  // The dialog is kept inside the work area. The max keeps clamp's bounds ordered when the dialog
  // is larger than the area, which pins it to the area's left or top edge.
  mRect.left = std::clamp(mRect.left, work.left, std::max(work.left, work.Right() - mRect.width));
  mRect.top = std::clamp(mRect.top, work.top, std::max(work.top, work.Bottom() - mRect.height));
  std::string title = moxcore::UTF16to8(request.title);
  mWindow = SDL_CreateWindow(
      title.c_str(), static_cast<int>(mRect.left), static_cast<int>(mRect.top), static_cast<int>(mRect.width),
      static_cast<int>(mRect.height),
      SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN);
  if (!mWindow) {
    mDone = true;  // dismissed: nothing could be shown
    return;
  }
  SDL_ShowWindow(mWindow);
  SDL_RaiseWindow(mWindow);
  SDL_SetWindowInputFocus(mWindow);
  Draw();
}

SdlDialog::~SdlDialog() {
  if (mWindow) SDL_DestroyWindow(mWindow);
}

bool SdlDialog::HasTextField() const {
  return mRequest.kind == DialogKind::kInputBox || mRequest.kind == DialogKind::kFileOpen;
}

void SdlDialog::Draw() {
  if (!mWindow) return;
  SdlPlatform::DrawInto(mWindow, [&](cairo_t* cr) {
    drawbot::DrawContext dc(cr);
    drawbot::Font font = DialogFont();
    RectF all(0, 0, static_cast<float>(mRect.width), static_cast<float>(mRect.height));
    dc.FillRect(all, ui::GetColor(ui::theme::kPanelBackground));
    dc.FillRect(RectF(0, 0, all.width, kCaption), drawbot::Color::FromRGB(0x3A4A66));
    dc.StrokeRect(RectF(0.5f, 0.5f, all.width - 1, all.height - 1), drawbot::Color::FromRGB(0x101114));
    dc.DrawText(mRequest.title, RectF(8, 0, all.width - 16, kCaption), font,
                drawbot::Color::FromRGB(0xF0F2F5));
    drawbot::TextLayout message(Breakable(mRequest.text), font);
    message.SetWidth(kWidth - 2 * kMargin);
    message.Draw(cr, {kMargin, kCaption + kMargin}, ui::GetColor(ui::theme::kText));
    if (HasTextField()) {
      RectF f = moxcore::geom::ToFloat(mField);
      dc.FillRect(f, ui::GetColor(ui::theme::kEditBackground));
      dc.StrokeRect(RectF(f.left + 0.5f, f.top + 0.5f, f.width - 1, f.height - 1),
                    ui::GetColor(ui::theme::kEditBorderFocused));
      RectF inner(f.left + 6, f.top, f.width - 12, f.height);
      dc.DrawText(mText, inner, font, ui::GetColor(ui::theme::kText), drawbot::TextAlign::kLeft,
                  drawbot::Ellipsize::kStart);
      // The caret follows the text's measured width but stops at the field's inner edge. Start
      // ellipsizing keeps the end of long text in view, so the caret stays beside the last
      // character shown.
      double caret = std::min<double>(inner.width, drawbot::TextLayout::Measure(mText, font).x);
      dc.FillRect(RectF(inner.left + static_cast<float>(caret) + 1, f.top + 5, 1, f.height - 10),
                  ui::GetColor(ui::theme::kCaret));
    }
    for (size_t i = 0; i < mButtons.size(); ++i) {
      RectF b = moxcore::geom::ToFloat(mButtonRects[i]);
      dc.FillRect(b, ui::GetColor(static_cast<long>(i) == mPressed ? ui::theme::kButtonFacePressed
                                                                   : ui::theme::kButtonFace));
      dc.StrokeRect(
          RectF(b.left + 0.5f, b.top + 0.5f, b.width - 1, b.height - 1),
          i == 0 ? ui::GetColor(ui::theme::kEditBorderFocused) : ui::GetColor(ui::theme::kButtonBorder));
      dc.DrawText(mButtons[i], b, font, ui::GetColor(ui::theme::kText), drawbot::TextAlign::kCenter);
    }
  });
}

void SdlDialog::Press(long button) {
  // Any press ends the dialog. The answer is reset first, so a dismissal (a negative button or the
  // implied Cancel) leaves it empty.
  mDone = true;
  mAnswer = DialogAnswer{};
  if (button < 0 || button == mImpliedCancel) return;
  mAnswer.button = button;
  mAnswer.text = mText;
  // A dialog with choices reports index 0, since nothing here lets the user pick another.
  if (!mRequest.choices.empty()) mAnswer.choice = 0;
  // File requests answer with the typed path after dialogs::ExpandHome; an empty field gives no
  // path.
  if (mRequest.kind == DialogKind::kFileOpen && !mText.empty())
    mAnswer.paths.push_back(dialogs::ExpandHome(mText));
}

Point SdlDialog::Local(Uint32 windowID, int x, int y) const {
  Point g = mPlatform.GlobalFromWindowEvent(windowID, x, y);
  return Point(g.x - mRect.left, g.y - mRect.top);
}

bool SdlDialog::OnEvent(SDL_Event const& e) {
  // A finished dialog claims nothing, and window events for other windows are also left unclaimed.
  if (mDone) return false;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (!mWindow || e.window.windowID != SDL_GetWindowID(mWindow)) return false;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Draw();
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) Press(-1);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Only the left button acts, though other buttons are still claimed. Mouse events are taken
      // whichever window reports them and mapped into dialog coordinates through Local.
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      Point p = Local(e.button.windowID, e.button.x, e.button.y);
      long hit = -1;
      for (size_t i = 0; i < mButtonRects.size(); ++i)
        if (mButtonRects[i].Contains(p)) hit = static_cast<long>(i);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        mPressed = hit;
        Draw();
      } else {
        // A button answers only if the mouse is released over the same button it went down on;
        // otherwise the release just clears the pressed look.
        long pressed = mPressed;
        mPressed = -1;
        if (hit >= 0 && hit == pressed)
          Press(hit);
        else
          Draw();
      }
      return true;
    }
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        // Return presses button 0, the default. Escape and closing the window answer -1, a
        // dismissal.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          Press(0);
          break;
        case SDLK_ESCAPE:
          Press(-1);
          break;
        case SDLK_BACKSPACE:
          if (HasTextField() && !mText.empty()) {
            mText.pop_back();
            Draw();
          }
          break;
        default:
          break;
      }
      return true;
    case SDL_TEXTINPUT:
      if (HasTextField()) {
        // SDL delivers typed text as UTF-8. It is converted and appended at the end, the only
        // place the field edits.
        mText += moxcore::UTF8to16(e.text.text);
        Draw();
      }
      return true;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_KEYUP:
    case SDL_TEXTEDITING:
      return true;
    default:
      return false;
  }
}

}  // namespace moxui::platform::sdl
