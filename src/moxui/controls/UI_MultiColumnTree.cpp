/*
 * Keeps rows of column texts, each with an optional custom view, and lays them out vertically with
 * scrolling. Layout is the one place that assigns each row's top, places the views and shows or
 * hides them, and recomputes header visibility; SetRowOpen, SetScrollOffset and UI_SetLocalRectF
 * all call it. Callbacks to the owner are copied before the call and run under KeepAlive, since
 * they may replace themselves or release the tree.
 */
#include "moxui/controls/UI_MultiColumnTree.h"

#include <algorithm>
#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

using moxcore::geom::PointF;
using moxcore::geom::RectF;

namespace {
constexpr float kDisclosureSpace = 16.0f;
}

// Fewer than one column counts as one, and a row height that is not positive or not finite falls
// back to 18.
UI_MultiColumnTree::UI_MultiColumnTree(long columns, float rowHeight)
    : mColumns(std::max(1L, columns)),
      mRowHeight(rowHeight > 0 && std::isfinite(rowHeight) ? rowHeight : 18.0f),
      mColumnWidths(static_cast<std::size_t>(mColumns), 0.0f) {
  UI_SetNodeID("UI_MultiColumnTree");
}

void UI_MultiColumnTree::SetColumnWidth(long column, float width) {
  if (column < 0 || column >= mColumns) return;
  mColumnWidths[static_cast<std::size_t>(column)] = std::max(0.0f, width);
  UI_Invalidate();
}

long UI_MultiColumnTree::AppendRow(std::u16string const& text,
                                   boost::intrusive_ptr<ui::UI_Node> customChild) {
  Row row;
  // Texts are sized to the column count, so any column in range can be read or set.
  row.texts.assign(static_cast<std::size_t>(mColumns), std::u16string());
  row.texts[0] = text;
  row.child = customChild;
  if (customChild) {
    // The view starts hidden; its place and the row's visibility are set only when Layout next
    // runs.
    customChild->UI_Show(false);
    ChildPushBack(customChild);
  }
  mRows.push_back(std::move(row));
  return GetRowCount() - 1;
}

// The scroll offset goes back to 0, and no visibility callbacks are sent for the removed rows.
void UI_MultiColumnTree::RemoveAllRows() {
  for (Row const& r : mRows) {
    if (r.child) ChildRemove(r.child.get());
  }
  mRows.clear();
  mScroll = 0;
  UI_Invalidate();
}

std::u16string UI_MultiColumnTree::GetRowText(long row, long column) const {
  if (row < 0 || row >= GetRowCount() || column < 0 || column >= mColumns) return {};
  return mRows[row].texts[column];
}

void UI_MultiColumnTree::SetRowText(long row, long column, std::u16string const& text) {
  if (row < 0 || row >= GetRowCount() || column < 0 || column >= mColumns) return;
  mRows[row].texts[column] = text;
  UI_Invalidate();
}

ui::UI_Node* UI_MultiColumnTree::GetRowCustomChild(long row) const {
  return row >= 0 && row < GetRowCount() ? mRows[row].child.get() : nullptr;
}

bool UI_MultiColumnTree::IsRowOpen(long row) const {
  return row >= 0 && row < GetRowCount() && mRows[row].open;
}

bool UI_MultiColumnTree::IsRowVisible(long row) const {
  return row >= 0 && row < GetRowCount() && mRows[row].visible;
}

void UI_MultiColumnTree::SetRowOpen(long row, bool open) {
  if (row < 0 || row >= GetRowCount() || mRows[row].open == open) return;
  mRows[row].open = open;
  // Layout runs before the callback so that the owner sees the rows already moved.
  Layout();
  if (mOpenChanged) {
    auto keep = ui::KeepAlive(this);
    RowFunction f = mOpenChanged;
    f(row, open);
  }
}

float UI_MultiColumnTree::ChildHeight(Row const& row) const {
  return row.open && row.child ? row.child->UI_GetLocalRectF().height : 0.0f;
}

// Example: three rows of height 18, one of them open with a 40-high view, give 3 × 19.5 + 40 =
// 98.5.
float UI_MultiColumnTree::GetContentHeight() const {
  float h = 0;
  for (Row const& r : mRows) h += mRowHeight + kRuleHeight + ChildHeight(r);
  return h;
}

void UI_MultiColumnTree::SetScrollOffset(float offset) {
  float most = std::max(0.0f, GetContentHeight() - mRect.height);
  // Example: content of 98.5 in a 60-high tree allows at most 38.5, so 50 becomes 38.5 and NaN
  // becomes 0.
  float clamped = std::isfinite(offset) ? std::clamp(offset, 0.0f, most) : 0.0f;
  if (clamped == mScroll) return;
  mScroll = clamped;
  Layout();
}

RectF UI_MultiColumnTree::GetRowRect(long row) const {
  if (row < 0 || row >= GetRowCount()) return {};
  return RectF(0, mRows[row].top - mScroll, mRect.width, mRowHeight);
}

long UI_MultiColumnTree::RowAt(PointF const& local) const {
  for (long i = 0; i < GetRowCount(); ++i) {
    if (GetRowRect(i).Contains(local)) return i;
  }
  return -1;
}

void UI_MultiColumnTree::UI_SetLocalRectF(RectF const& r) {
  UI_SubView::UI_SetLocalRectF(r);
  Layout();
}

void UI_MultiColumnTree::Layout() {
  // The content or the size may have shrunk, so the offset is clamped again before anything is
  // placed.
  float most = std::max(0.0f, GetContentHeight() - mRect.height);
  mScroll = std::min(mScroll, most);
  std::vector<long> changed;
  float y = 0;
  for (long i = 0; i < GetRowCount(); ++i) {
    Row& r = mRows[i];
    r.top = y;
    y += mRowHeight + kRuleHeight;
    if (r.child) {
      RectF c = r.child->UI_GetLocalRectF();
      // The view sits right of the disclosure column, directly under the header's rule.
      r.child->UI_SetLocalRectF(
          RectF(kDisclosureSpace, y - mScroll, std::max(0.0f, mRect.width - kDisclosureSpace), c.height));
      // A view is shown only while its row is open and some part of it lies inside the tree.
      bool show = r.open && y - mScroll < mRect.height && y + c.height - mScroll > 0;
      if (r.child->UI_IsShown() != show) r.child->UI_Show(show);
      y += ChildHeight(r);
    }
    float headerTop = r.top - mScroll;
    bool visible = headerTop < mRect.height && headerTop + mRowHeight > 0 && mRect.width > 0;
    if (visible != r.visible) {
      r.visible = visible;
      changed.push_back(i);
    }
  }
  UI_Invalidate();
  // Visibility changes are collected first and reported after the whole pass, so callbacks see a
  // finished layout.
  if (mVisibilityChanged && !changed.empty()) {
    auto keep = ui::KeepAlive(this);
    RowFunction f = mVisibilityChanged;
    for (long i : changed) {
      // The bound check guards against a callback that removed rows.
      if (i < GetRowCount()) f(i, mRows[i].visible);
    }
  }
}

RectF UI_MultiColumnTree::CellRect(long row, long column) const {
  RectF header = GetRowRect(row);
  float x = kDisclosureSpace, width = std::max(0.0f, mRect.width - kDisclosureSpace);
  float fixed = 0;
  long shared = 0;
  for (float w : mColumnWidths) {
    fixed += w;
    shared += w <= 0;
  }
  // Example: width 216 with widths {50, 0, 0} leaves 200 after the disclosure column and 150
  // shared by two, so the columns start at 16, 66 and 141.
  float shareWidth = shared > 0 ? std::max(0.0f, width - fixed) / static_cast<float>(shared) : 0;
  for (long c = 0; c < column; ++c) {
    float w = mColumnWidths[c];
    x += w > 0 ? w : shareWidth;
  }
  float w = mColumnWidths[column] > 0 ? mColumnWidths[column] : shareWidth;
  // The last column ends at the tree's right edge whatever its set width says; that is 75 in the
  // example.
  if (column == mColumns - 1) w = std::max(0.0f, mRect.width - x);
  return RectF(x, header.top, w, header.height);
}

void UI_MultiColumnTree::DrawCellString(drawbot::DrawContext& dc, RectF const& cell,
                                        std::u16string const& text) const {
  drawbot::Font font{ui::GetFontName(), ui::GetFontSize(), false, false};
  dc.DrawText(text, RectF(cell.left + 2, cell.top, std::max(0.0f, cell.width - 4), cell.height), font,
              ui::GetColor(UI_IsEnabled() ? ui::theme::kText : ui::theme::kTextDisabled));
}

void UI_MultiColumnTree::UI_Draw(drawbot::DrawContext& dc) {
  RectF bounds(0, 0, mRect.width, mRect.height);
  dc.FillRect(bounds, ui::GetColor(ui::theme::kPanelBackground));
  dc.Save();
  dc.ClipRect(bounds);
  drawbot::Color ink = ui::GetColor(ui::theme::kText);
  for (long i = 0; i < GetRowCount(); ++i) {
    // Rows outside the visible area are skipped, so Layout must have run since the last change.
    if (!mRows[i].visible) continue;
    RectF header = GetRowRect(i);
    dc.FillRect(header, ui::GetColor(ui::theme::kTabFace));
    dc.FillRect(RectF(0, header.Bottom(), mRect.width, kRuleHeight), ui::GetColor(ui::theme::kDivider));
    // The disclosure triangle: pointing right while closed, down while open.
    float cx = kDisclosureSpace / 2, cy = header.top + header.height / 2;
    std::vector<PointF> tri = mRows[i].open
                                  ? std::vector<PointF>{{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 3}}
                                  : std::vector<PointF>{{cx - 2, cy - 4}, {cx + 3, cy}, {cx - 2, cy + 4}};
    dc.FillPolygon(tri, ink);
    for (long c = 0; c < mColumns; ++c) {
      RectF cell = CellRect(i, c);
      if (mDrawCell) {
        dc.Save();
        // An owner's drawing is clipped to its cell.
        dc.ClipRect(cell);
        mDrawCell(dc, i, c, cell);
        dc.Restore();
      } else {
        DrawCellString(dc, cell, mRows[i].texts[c]);
      }
    }
  }
  dc.Restore();
}

bool UI_MultiColumnTree::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  if (event.GetAction() == ui::MouseAction::kWheel) {
    // One wheel notch of 120 scrolls three rows, and a positive delta moves toward the top.
    SetScrollOffset(mScroll -
                    static_cast<float>(event.GetWheelDelta()) / 120.0f * 3 * (mRowHeight + kRuleHeight));
    return true;
  }
  // Only left presses on a header act; points inside an open view match no row.
  if (!event.IsDown() || event.GetButton() != ui::MouseButton::kLeft) return false;
  long row = RowAt(event.GetLocalPosition());
  if (row < 0) return false;
  // The first press of a double click has already toggled the row, so the second press calls the
  // owner and toggles nothing.
  if (event.GetClickCount() >= 2) {
    if (mDoubleClick) {
      auto keep = ui::KeepAlive(this);
      RowDoubleClickFunction f = mDoubleClick;
      f(row);
    }
    return true;
  }
  SetRowOpen(row, !IsRowOpen(row));
  return true;
}

}  // namespace moxui::controls
