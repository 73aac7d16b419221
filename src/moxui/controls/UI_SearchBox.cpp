/*
 * Extends the text edit for searching. The base field gets 20 units of inset on each side, so the
 * magnifier and the clear button sit beside its text. Return, Escape and a press on the clear
 * button each end in RunSearch. The clear button exists only while the field holds text, so its
 * rectangle serves as the test for both drawing and hit-testing.
 */
#include "moxui/controls/UI_SearchBox.h"

#include <cmath>

#include "moxcore/config/Localizer.h"
#include "moxui/controls/ControlImages.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

namespace {
constexpr float kIconSpace = 20.0f;
}

UI_SearchBox::UI_SearchBox()
    : mHint(moxcore::config::Localizer::Get().Localize("$$$/moxui/controls/SearchBox/Hint=Search")) {
  UI_SetNodeID("UI_SearchBox");
  SetTextInsets(kIconSpace, kIconSpace);
}

void UI_SearchBox::SetHint(std::u16string hint) {
  mHint = std::move(hint);
  UI_Invalidate();
}

moxcore::geom::RectF UI_SearchBox::GetClearButtonRect() const {
  if (GetText().empty()) return {};
  // Example: a field 22 high gets a 14 by 14 button at (width - 17, 4); fields lower than 18 get a
  // smaller button.
  float size = std::min(14.0f, mRect.height - 4);
  return {mRect.width - 3 - size, (mRect.height - size) / 2, size, size};
}

void UI_SearchBox::RunSearch() {
  if (!mSearch) return;
  // The search function may release the box or replace mSearch, so the box is held alive and a
  // copy is called.
  auto keep = ui::KeepAlive(this);
  SearchFunction f = mSearch;
  f(*this);
}

bool UI_SearchBox::UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) {
  if (event.GetAction() == ui::KeyAction::kDown && UI_IsEnabled()) {
    if (event.GetKey() == ui::Keys::kReturn) {
      // The base class handles Return first so the text is committed before the search reads it.
      UI_TextEdit::UI_DoKeyboardEvent(target, event);  // commits
      RunSearch();
      return true;
    }
    // Escape on an empty field falls through to the base field unchanged.
    if (event.GetKey() == ui::Keys::kEscape && !GetText().empty()) {
      SelectAll();
      // Replacing the whole selection with nothing empties the field through the base class's own
      // editing path.
      ReplaceSelection({});
      RunSearch();
      return true;
    }
  }
  return UI_TextEdit::UI_DoKeyboardEvent(target, event);
}

bool UI_SearchBox::UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) {
  if (event.IsDown() && event.GetButton() == ui::MouseButton::kLeft && UI_IsEnabled() &&
      GetClearButtonRect().Contains(event.GetLocalPosition())) {
    SelectAll();
    ReplaceSelection({});
    RunSearch();
    return true;
  }
  return UI_TextEdit::UI_DoMouseEvent(target, event);
}

void UI_SearchBox::UI_Draw(drawbot::DrawContext& dc) {
  UI_TextEdit::UI_Draw(dc);
  using moxcore::geom::PointF;
  using moxcore::geom::RectF;
  drawbot::Color ink = ui::GetColor(ui::theme::kTextDisabled);
  // The magnifier: a ring and a handle.
  float cy = mRect.height / 2;
  drawbot::Path ring;
  ring.AddEllipse(RectF(6, cy - 5, 8, 8));
  dc.StrokePath(ring, drawbot::Pen(ink, 1.5));
  dc.DrawLine(PointF(12.5f, cy + 1.5f), PointF(16, cy + 5), drawbot::Pen(ink, 1.5));
  // The hint disappears as soon as the field takes focus, even while it is still empty.
  if (GetText().empty() && !UI_HasKeyboardFocus()) {
    dc.DrawText(mHint,
                RectF(GetLeftInset(), 0, std::max(0.0f, mRect.width - GetLeftInset() - 4), mRect.height),
                GetFont(), ink);
  }
  RectF clear = GetClearButtonRect();
  if (!clear.IsEmpty()) {
    if (drawbot::FileImageP box = ControlImages::Get("closebox")) {
      dc.DrawImage(*box, PointF(std::floor(clear.left + (clear.width - box->Width()) / 2),
                                std::floor(clear.top + (clear.height - box->Height()) / 2)));
    }
  }
}

}  // namespace moxui::controls
