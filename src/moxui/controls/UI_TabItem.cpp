/*
 * Lays out and paints one tab in tab space, where u runs along the strip and v across it.
 * Conversion to the item's own coordinates happens only at the edges: TabToLocal for hit
 * rectangles, and a translation plus a quarter turn for drawing. The owning UI_TabWell sets the
 * marks, colour, hover and press state directly and places the item, using the item's cached
 * natural length. Painting builds a Look from the theme and the item's state, and caches the drawn
 * face under a key built from everything the face depends on.
 */
#include "moxui/controls/UI_TabItem.h"

#include <algorithm>
#include <cmath>

#include "moxui/controls/ControlImages.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

namespace {
constexpr float kPadding = 8.0f;
constexpr float kMarkSize = 10.0f;  // lock and multi-pane marks
constexpr float kMarkSpace = 14.0f;
constexpr float kCloseSize = 14.0f;  // the close box's target, larger than its image
constexpr float kCloseSpace = 18.0f;

// The same font is used for measuring and for drawing, so the measured length fits the drawn name.
drawbot::Font TabFont() {
  return {ui::GetFontName(1), ui::GetFontSize(1), false, false};
}
}  // namespace

UI_TabItem::UI_TabItem(std::u16string name, bool canClose, bool draggable, bool allowTabless,
                       drawbot::FileImageP icon)
    : mName(std::move(name)),
      mCanClose(canClose),
      mDraggable(draggable),
      mAllowTabless(allowTabless),
      mIcon(std::move(icon)) {
  UI_SetNodeID("UI_TabItem");
}

UI_TabWell* UI_TabItem::GetWell() const {
  return dynamic_cast<UI_TabWell*>(UI_GetParentNode());
}

bool UI_TabItem::IsVertical() const {
  UI_TabWell* well = GetWell();
  return well && well->GetTabWellIsVertical();
}

float UI_TabItem::Length() const {
  return IsVertical() ? mRect.height : mRect.width;
}
float UI_TabItem::Thickness() const {
  return IsVertical() ? mRect.width : mRect.height;
}

float UI_TabItem::GetNaturalLength() const {
  drawbot::Font font = TabFont();
  unsigned long generation = drawbot::TextLayout::MeasurementGeneration();
  // The cached length holds while it is set and neither the font nor the measurement generation
  // has changed. The well resets it to -1 when the name or a mark changes.
  if (mNaturalLength >= 0 && font == mMeasuredFont && generation == mMeasuredGeneration) return mNaturalLength;
  // Example: a name 60 wide with an icon and a close box gives 16 + 60 + 16 + 18 = 110, which is
  // then rounded up and clamped to the well's minimum and maximum tab length.
  float length = 2 * kPadding + drawbot::TextLayout::Measure(mName, font).x;
  if (mIcon) length += kMarkSpace + 2;
  if (mLockable) length += kMarkSpace;
  if (mMultitab) length += kMarkSpace;
  if (mCanClose) length += kCloseSpace;
  mMeasuredFont = font;
  mMeasuredGeneration = generation;
  mNaturalLength = std::clamp(std::ceil(length), UI_TabWell::kMinTabLength, UI_TabWell::kMaxTabLength);
  return mNaturalLength;
}

moxcore::geom::RectF UI_TabItem::PartInTabSpace(Part part) const {
  float len = Length(), thick = Thickness();
  auto centred = [&](float u, float size) { return RectF(u, (thick - size) / 2, size, size); };
  float u = kPadding;
  // Marks after the icon start past the icon's space; the lock sits 2 units back from that start.
  if (mIcon) u += kMarkSpace + 2;
  switch (part) {
    case Part::kNone:
      return {};
    case Part::kBody:
      return RectF(0, 0, len, thick);
    case Part::kLock:
      return mLockable ? centred(u - 2, kMarkSize) : RectF();
    case Part::kCloseBox:
      // The close box ends half a padding before the tab's end; with length 110 it spans u 92 to
      // 106.
      return mCanClose ? centred(len - kPadding / 2 - kCloseSize, kCloseSize) : RectF();
    case Part::kMultiPane: {
      if (!mMultitab) return {};
      // The multi-pane mark ends one padding before the end, and sits a further kCloseSpace - 4 to
      // the left when a close box follows it.
      float end = len - kPadding - (mCanClose ? kCloseSpace - 4 : 0);
      return centred(end - kMarkSize, kMarkSize);
    }
  }
  return {};
}

moxcore::geom::RectF UI_TabItem::TabToLocal(RectF const& r) const {
  // Example, for a vertical item 24 thick: the tab-space rectangle (u 8, v 5, 10 by 10) becomes
  // local (24 - 15, 8, 10, 10). Empty rectangles pass through unchanged so callers can still test
  // IsEmpty.
  if (r.IsEmpty() || !IsVertical()) return r;
  // A vertical strip turns the tab a quarter to the right: u runs down, v runs leftwards.
  return RectF(Thickness() - r.Bottom(), r.left, r.height, r.width);
}

moxcore::geom::RectF UI_TabItem::GetPartRect(Part part) const {
  return TabToLocal(PartInTabSpace(part));
}

UI_TabItem::Part UI_TabItem::PartAt(moxcore::geom::PointF const& local) const {
  // The small marks are tested before the body because they lie inside it.
  for (Part p : {Part::kCloseBox, Part::kLock, Part::kMultiPane}) {
    if (GetPartRect(p).Contains(local)) return p;
  }
  return GetPartRect(Part::kBody).Contains(local) ? Part::kBody : Part::kNone;
}

moxcore::geom::Rect UI_TabItem::GetGlobalGripperRect() const {
  RectF grip = PartInTabSpace(Part::kBody);
  RectF close = PartInTabSpace(Part::kCloseBox);
  // Cutting the body off at the close box's left edge keeps the close box out of the grab area.
  if (!close.IsEmpty()) grip.width = close.left;
  return moxcore::geom::SnapOutward(UI_LocalToGlobal(TabToLocal(grip)));
}

namespace {
template <class T>
void Put(std::string& key, T const& v) {
  // Appends the value's raw bytes, so equal values give equal key bytes.
  key.append(reinterpret_cast<char const*>(&v), sizeof v);
}
void PutColor(std::string& key, drawbot::Color const& c) {
  Put(key, c.ToARGB());
}
}  // namespace

void UI_TabItem::UI_Draw(drawbot::DrawContext& dc) {
  UI_TabWell* well = GetWell();
  bool front = well && well->GetFrontmost() == UI_GetIndex();
  bool focused = front && well->OwnerHasFocus();
  float len = Length(), thick = Thickness();
  if (len <= 0 || thick <= 0) return;

  dc.Save();
  if (IsVertical()) {
    // Translating by thick and then turning a quarter maps tab point (u, v) to local (thick - v,
    // u), the same mapping TabToLocal uses.
    dc.Translate(thick, 0);
    dc.Rotate(M_PI / 2);
  }
  // The face is drawn once per look and copied at later repaints: a drag or a hover repaints the same
  // faces over and over. The key holds everything the face is drawn from.
  Look look = CurrentLook(front, focused);
  std::string key;
  key.reserve(mName.size() * 2 + 96);
  Put(key, look.face.ToARGB());
  PutColor(key, look.ink);
  PutColor(key, look.inkHover);
  PutColor(key, look.focus);
  PutColor(key, look.closeHover);
  Put(key, front);
  Put(key, focused);
  Put(key, mHover);
  Put(key, mCanClose);
  Put(key, mLockable);
  Put(key, mLocked);
  Put(key, mMultitab);
  // Images enter the key by address, so a different image object gives a different key.
  Put(key, mIcon.get());
  Put(key, look.closeBox.get());
  Put(key, look.font.size);
  Put(key, look.font.bold);
  Put(key, look.font.italic);
  key.append(look.font.family);
  // The terminator separates the family name from the tab name, so two different splits of the
  // same characters cannot produce the same key.
  key.push_back('\0');
  key.append(reinterpret_cast<char const*>(mName.data()), mName.size() * sizeof(char16_t));
  dc.DrawCached(key, len, thick, [&](drawbot::DrawContext& face) { DrawFace(face, look, front, len, thick); });
  dc.Restore();
}

UI_TabItem::Look UI_TabItem::CurrentLook(bool front, bool focused) const {
  using drawbot::Color;
  Look look;
  look.face = ui::GetColor(front ? ui::theme::kTabFaceFront
                                 : (mHover != Part::kNone ? ui::theme::kTabFaceHover : ui::theme::kTabFace));
  // A tab colour tints the theme face by up to 35 percent, scaled by the colour's alpha.
  if (mColor.alpha > 0) look.face = look.face.Mix(Color(mColor), 0.35 * mColor.alpha);
  look.ink = ui::GetColor(front ? ui::theme::kTabTextFront : ui::theme::kTabText);
  look.inkHover = ui::GetColor(ui::theme::kTabTextFront);
  look.focus = focused ? ui::GetColor(ui::theme::kFrameBorderFocused) : Color{0, 0, 0, 0};
  look.closeHover = ui::GetColor(ui::theme::kTabCloseHover);
  look.font = TabFont();
  if (mCanClose) look.closeBox = ControlImages::Get("closebox");
  return look;
}

void UI_TabItem::DrawFace(drawbot::DrawContext& dc, Look const& look, bool front, float len, float thick) const {
  drawbot::Path shape;
  shape.AddRoundedRect(RectF(0, 0, len, thick + 4), 3);  // rounded at the top only: the bottom is clipped
  dc.Save();
  dc.ClipRect(RectF(0, 0, len, thick));
  dc.FillPath(shape, look.face);
  dc.Restore();
  // A 2-unit bar along the tab's edge, inset one unit at each end, marks the focused front tab.
  if (look.focus.a > 0) dc.FillRect(RectF(1, 0, len - 2, 2), look.focus);

  float textStart = kPadding;
  if (mIcon) {
    dc.DrawImage(*mIcon, RectF(textStart, (thick - kMarkSize - 2) / 2, kMarkSize + 2, kMarkSize + 2));
    textStart += kMarkSpace + 2;
  }
  drawbot::Color const& ink = look.ink;
  if (mLockable) {
    RectF r = PartInTabSpace(Part::kLock);
    // A padlock: a body and a shackle, opened to the right while unlocked.
    dc.FillRect(RectF(r.left, r.top + 4, r.width, r.height - 4), ink);
    drawbot::Path shackle;
    float sx = r.left + 2, sw = r.width - 4;
    shackle.MoveTo({sx, r.top + 4}).LineTo({sx, r.top + 1}).LineTo({sx + sw, r.top + 1});
    // Only a locked padlock gets the shackle's right leg, which closes it.
    if (mLocked) shackle.LineTo({sx + sw, r.top + 4});
    dc.StrokePath(shackle, drawbot::Pen(ink, 1.5));
    textStart += kMarkSpace;
  }
  float textEnd = len - kPadding;
  // Leaves room for the close box: the text ends at len - 8 - 14.
  if (mCanClose) textEnd -= kCloseSpace - 4;
  if (mMultitab) {
    RectF r = PartInTabSpace(Part::kMultiPane);
    for (int i = 0; i < 4; ++i) {
      dc.FillRect(RectF(r.left + (i % 2) * 5.5f, r.top + (i / 2) * 5.5f, 4.5f, 4.5f),
                  mHover == Part::kMultiPane ? look.inkHover : ink);
    }
    // When the multi-pane mark is shown, the text ends 4 units before the mark instead.
    textEnd = r.left - 4;
  }
  dc.DrawText(mName, RectF(textStart, 0, std::max(0.0f, textEnd - textStart), thick), look.font, ink);
  if (mCanClose) {
    RectF r = PartInTabSpace(Part::kCloseBox);
    if (mHover == Part::kCloseBox) {
      drawbot::Path round;
      round.AddRoundedRect(r, 3);
      dc.FillPath(round, look.closeHover);
    }
    if (look.closeBox) {
      dc.DrawImage(*look.closeBox,
                   moxcore::geom::PointF(r.left + (r.width - look.closeBox->Width()) / 2,
                                         r.top + (r.height - look.closeBox->Height()) / 2),
                   front || mHover != Part::kNone ? 1.0 : 0.6);
    }
  }
}

bool UI_TabItem::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  if (event.GetAction() != ui::MouseAction::kLeave) return false;
  if (mHover != Part::kNone) {
    mHover = Part::kNone;
    UI_Invalidate();
  }
  return true;
}

}  // namespace moxui::controls
