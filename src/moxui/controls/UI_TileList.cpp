/*
 * Keeps tiles in named groups, each with a parallel vector of rectangles that only
 * RelayoutTileGroups fills in. Hit testing, drawing and GetTileRect all read those stored
 * rectangles, so tiles added or resized since the last relayout keep stale or default rectangles
 * until it runs again. A press records the id of the enabled tile under it in mPressed. The
 * release takes that id and runs the tile's action only if it lands on the same tile, flipping
 * toggle tiles first.
 */
#include "moxui/controls/UI_TileList.h"

#include <algorithm>
#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

using moxcore::geom::PointF;
using moxcore::geom::RectF;

namespace {
constexpr float kTextMargin = 8.0f;
}

UI_TileList::UI_TileList(int horizontal, float spacing, float padding)
    : mHorizontal(horizontal != 0), mSpacing(std::max(0.0f, spacing)), mPadding(std::max(0.0f, padding)) {
  UI_SetNodeID("UI_TileList");
  // The list starts with an empty rectangle; RelayoutTileGroups gives it its size.
  mRect = RectF();
}

void UI_TileList::AddTileGroup(std::string const& group) {
  // Group names stay unique, and a group keeps the place where it was first added.
  for (Group const& g : mGroups)
    if (g.name == group) return;
  mGroups.push_back(Group{group, {}, {}});
}

// AddTileGroup makes sure the group exists before the loop looks for it. A default rectangle is
// pushed with each tile so that tiles and rects keep the same length, which GetTileRect and TileAt
// index together.
void UI_TileList::AddTile(std::string const& group, Tile tile) {
  AddTileGroup(group);
  for (Group& g : mGroups) {
    if (g.name != group) continue;
    g.tiles.push_back(std::move(tile));
    g.rects.emplace_back();
  }
}

void UI_TileList::RemoveAllTileGroups() {
  mGroups.clear();
  // A release arriving after the clear finds no pressed id, so it cannot act on a tile that is
  // gone.
  mPressed.clear();
  UI_Invalidate();
}

UI_TileList::Tile* UI_TileList::Find(std::string const& id) {
  for (Group& g : mGroups)
    for (Tile& t : g.tiles)
      if (t.id == id) return &t;
  return nullptr;
}

UI_TileList::Tile const* UI_TileList::FindTile(std::string const& id) const {
  // Reuses the non-const search; Find only reads the groups.
  return const_cast<UI_TileList*>(this)->Find(id);
}

bool UI_TileList::SetTileText(std::string const& id, std::u16string const& text) {
  Tile* t = Find(id);
  if (!t) return false;
  t->text = text;
  UI_Invalidate();
  return true;
}

bool UI_TileList::SetTileDown(std::string const& id, bool down) {
  Tile* t = Find(id);
  if (!t) return false;
  t->down = down;
  UI_Invalidate();
  return true;
}

bool UI_TileList::EnableTile(std::string const& id, bool enable) {
  Tile* t = Find(id);
  if (!t) return false;
  t->enabled = enable;
  UI_Invalidate();
  return true;
}

RectF UI_TileList::GetTileRect(std::string const& id) const {
  for (Group const& g : mGroups)
    for (size_t i = 0; i < g.tiles.size(); ++i)
      if (g.tiles[i].id == id) return g.rects[i];
  return {};
}

// Groups and tiles are searched in order, so on overlapping or default rectangles the first match
// wins.
std::string UI_TileList::TileAt(PointF const& local) const {
  for (Group const& g : mGroups)
    for (size_t i = 0; i < g.tiles.size(); ++i)
      if (g.rects[i].Contains(local)) return g.tiles[i].id;
  return {};
}

float UI_TileList::NaturalLength(Tile const& tile) const {
  // A positive length is used as it is. Otherwise the text width is rounded up and gets a margin
  // on each side: 37.2 wide gives 38 + 16 = 54.
  if (tile.length > 0) return tile.length;
  drawbot::Font font{ui::GetFontName(), ui::GetFontSize(), false, false};
  // Measuring needs a drawing context; a tiny image surface gives one without a window.
  static drawbot::Surface probe(1, 1);
  drawbot::DrawContext dc(probe);
  return std::ceil(dc.MeasureText(tile.text, font).x) + 2 * kTextMargin;
}

// Each group after the first non-empty one starts after a spacing gap; empty groups add nothing.
// Example, horizontal with padding 4 and spacing 6: group A has tiles of 50 and 30, group B one of
// 40. A's tiles go at 4 and 54, B's at 84 + 6 = 90, so along ends at 130. The list becomes 134
// wide and 22 + 8 = 30 high.
void UI_TileList::RelayoutTileGroups() {
  float along = mPadding;
  bool any = false;
  for (Group& g : mGroups) {
    if (g.tiles.empty()) continue;
    if (any) along += mSpacing;
    any = true;
    for (size_t i = 0; i < g.tiles.size(); ++i) {
      float length = NaturalLength(g.tiles[i]);
      g.rects[i] = mHorizontal ? RectF(along, mPadding, length, mThickness)
                               : RectF(mPadding, along, mThickness, length);
      along += length;
    }
  }
  // Starting from the current rectangle keeps the list's position; the node is resized only when
  // the size actually changes.
  RectF r = mRect;
  if (!any) {
    r.width = r.height = 0;
  } else if (mHorizontal) {
    r.width = along + mPadding;
    r.height = mThickness + 2 * mPadding;
  } else {
    r.width = mThickness + 2 * mPadding;
    r.height = along + mPadding;
  }
  if (r != mRect) UI_SetLocalRectF(r);
  UI_Invalidate();
}

bool UI_TileList::OnPress(ui::MouseEvent const& event) {
  mPressed = TileAt(event.GetLocalPosition());
  Tile const* t = FindTile(mPressed);
  // A press on a gap or on a disabled tile leaves nothing pressed and answers false.
  if (!t || !t->enabled) mPressed.clear();
  return !mPressed.empty();
}

void UI_TileList::OnClick(ui::MouseEvent const& event) {
  std::string id;
  // The swap clears mPressed before any early return, so every release ends the press.
  id.swap(mPressed);
  if (id.empty() || TileAt(event.GetLocalPosition()) != id) return;
  Tile* t = Find(id);
  if (!t || !t->enabled) return;
  // The reference keeps this object alive through the action even if the action removes the list
  // from its parent.
  auto keep = ui::KeepAlive(this);  // the action may take the list away
  if (t->toggle) t->down = !t->down;
  UI_Invalidate();
  if (t->action) {
    // The action gets a copy, so it stays valid even if the action adds or removes tiles and the
    // vectors reallocate.
    Tile copy = *t;  // the action may change the groups
    copy.action(*this, copy);
  }
}

void UI_TileList::UI_Draw(drawbot::DrawContext& dc) {
  drawbot::Font font{ui::GetFontName(), ui::GetFontSize(), false, false};
  for (Group const& g : mGroups) {
    for (size_t i = 0; i < g.tiles.size(); ++i) {
      Tile const& t = g.tiles[i];
      RectF r = g.rects[i];
      // Only tiles with an action get a button face. It looks pressed while the tile is down, or
      // while it is the tile being held.
      if (t.action) {
        int face = t.down                              ? ui::theme::kButtonFacePressed
                   : (IsPressed() && mPressed == t.id) ? ui::theme::kButtonFacePressed
                                                       : ui::theme::kButtonFace;
        dc.FillRect(r.Inset(1, 1), ui::GetColor(face));
        dc.StrokeRect(r.Inset(1.5f, 1.5f), ui::GetColor(ui::theme::kButtonBorder), 1.0);
      }
      // The text is inset by the margin on both sides; the width is clamped at zero for tiles
      // narrower than two margins.
      dc.DrawText(t.text,
                  RectF(r.left + kTextMargin, r.top, std::max(0.0f, r.width - 2 * kTextMargin), r.height),
                  font, ui::GetColor(t.enabled ? ui::theme::kText : ui::theme::kTextDisabled));
    }
  }
  UI_InteractiveControlView::UI_Draw(dc);
}

}  // namespace moxui::controls
