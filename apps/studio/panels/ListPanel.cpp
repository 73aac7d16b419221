/*
 * Builds a scrolling, selectable list on StudioPanel and leaves the row texts, optional colour
 * swatches and right-hand details to subclasses through Rows, RowSwatch and RowDetail. Two fields
 * drive drawing, hit testing and key handling: mSelection, which is -1 for no selection, and
 * mScroll, the first visible row. Select and ScrollTo clamp these against the current row count
 * and then invalidate. Both values are written to and read back from the panel's saved state, with
 * the selection shifted by one so that -1 fits an unsigned value.
 */
#include "panels/ListPanel.h"

#include <algorithm>

#include "moxcore/proplist/PropList.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/Theme.h"

namespace studio {

namespace ws = moxworkspace::workspace;
using moxcore::geom::PointF;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

ListPanel::ListPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame, std::string const& tabType,
                     std::u16string const& name)
    : StudioPanel(workspace, frame, tabType, name) {}

long ListPanel::VisibleRows() const {
  // Returns at least one row, so the scroll arithmetic keeps a non-zero window even when the
  // content area is shorter than a row.
  return std::max(1L, static_cast<long>(ContentArea().height / kRowHeight));
}

void ListPanel::Select(long row) {
  long n = static_cast<long>(Rows().size());
  // An empty list always ends with no selection; otherwise any value from -1 to the last row is
  // allowed, so Select(50) on 18 rows selects row 17.
  mSelection = n == 0 ? -1 : std::clamp(row, -1L, n - 1);
  // Keep the selection in view.
  if (mSelection >= 0 && mSelection < mScroll) mScroll = mSelection;
  // With 5 visible rows, scroll 0 and selection 7, the scroll becomes 7 - 5 + 1 = 3, which makes
  // the selected row the last one shown.
  if (mSelection >= mScroll + VisibleRows()) mScroll = mSelection - VisibleRows() + 1;
  UI_Invalidate();
}

void ListPanel::ScrollTo(long firstRow) {
  long n = static_cast<long>(Rows().size());
  // The first row shown may be any row from 0 to the last; with no rows it is 0.
  mScroll = std::clamp(firstRow, 0L, std::max(0L, n - 1));
  UI_Invalidate();
}

std::string ListPanel::Describe() const {
  // The list's area in global coordinates lets a script point at rows.
  moxcore::geom::Rect a = moxcore::geom::SnapOutward(UI_LocalToGlobal(ContentArea()));
  // Space-separated key/value pairs; the area is the content rectangle converted to global
  // coordinates and snapped to an integer Rect with SnapOutward.
  return "selection " + std::to_string(mSelection) + " scroll " + std::to_string(mScroll) + " rows " +
         std::to_string(Rows().size()) + " area " + std::to_string(a.left) + " " + std::to_string(a.top) + " " +
         std::to_string(a.width) + " " + std::to_string(a.height);
}

std::u16string ListPanel::HeaderNote() const {
  std::string n = std::to_string(Rows().size()) + " items";
  // The text holds only digits and ASCII letters, so widening each char gives valid UTF-16.
  return std::u16string(n.begin(), n.end());
}

void ListPanel::DrawContent(moxui::drawbot::DrawContext& dc, RectF const& area) {
  auto rows = Rows();
  auto font = UIFont(12);
  float y = area.top;
  // Drawing starts at the scrolled-to row and stops after the last row or once a row would start
  // below the area.
  for (long i = mScroll; i < static_cast<long>(rows.size()) && y < area.Bottom(); ++i, y += kRowHeight) {
    RectF row(area.left, y, area.width, kRowHeight);
    // The selected row takes the theme's selection colour only while the panel has focus;
    // unselected odd rows get a band colour of their own.
    if (i == mSelection)
      dc.FillRect(row, IsFocused() ? moxui::ui::GetColor(moxui::ui::theme::kSelection) : Color::FromRGB(0x3A3D44));
    else if (i % 2)
      dc.FillRect(row, Color::FromRGB(0x2A2C31));
    float x = area.left + 8;
    Color swatch = RowSwatch(i);
    // A fully transparent swatch, which is the default, draws nothing and leaves the text 8 px in;
    // otherwise the text moves 16 px further right.
    if (swatch.a > 0) {
      dc.FillRect(RectF(x, y + 6, 10, 10), swatch);
      x += 16;
    }
    // The text width leaves about 70 px free at the right for the detail, which is right-aligned
    // in a 66 px box ending 8 px from the edge.
    dc.DrawText(rows[static_cast<size_t>(i)], RectF(x, y, area.width - (x - area.left) - 70, kRowHeight), font,
                moxui::ui::GetColor(moxui::ui::theme::kText));
    std::u16string detail = RowDetail(i);
    if (!detail.empty())
      dc.DrawText(detail, RectF(area.Right() - 74, y, 66, kRowHeight), font, Color::FromRGB(0x8E939C),
                  moxui::drawbot::TextAlign::kRight);
  }
  // A scroll indicator when the rows do not all fit.
  long n = static_cast<long>(rows.size());
  if (n > VisibleRows()) {
    // The thumb's height is the visible share of the area and its top is the scrolled share: 18
    // rows, 6 visible, scroll 3 and a 132 px area give a 44 px thumb starting 22 px down.
    float h = area.height * static_cast<float>(VisibleRows()) / static_cast<float>(n);
    float top = area.top + area.height * static_cast<float>(mScroll) / static_cast<float>(n);
    dc.FillRect(RectF(area.Right() - 5, top, 3, h), Color::FromRGB(0x5A5E66));
  }
}

bool ListPanel::OnMouse(moxui::ui::MouseEvent const& event, PointF local) {
  using moxui::ui::MouseAction;
  RectF area = ContentArea();
  if (event.GetAction() == MouseAction::kWheel) {
    // A wheel delta of 120 moves three rows, and a positive delta moves toward the first row;
    // ScrollTo clamps the result.
    ScrollTo(mScroll - event.GetWheelDelta() / 120 * 3);
    return true;
  }
  if (event.GetAction() == MouseAction::kDown && area.Contains(local)) {
    // With the area's top at 20, a click at y 50 lands (50 - 20) / 22 = 1 row below mScroll. A
    // click below the last row clears the selection.
    long row = mScroll + static_cast<long>((local.y - area.top) / kRowHeight);
    Select(row < static_cast<long>(Rows().size()) ? row : -1);
    return true;
  }
  return false;
}

bool ListPanel::UI_DoKeyboardEvent(moxui::ui::UI_Node* node, moxui::ui::KeyboardEvent const& event) {
  if (event.GetAction() == moxui::ui::KeyAction::kDown) {
    if (event.GetKey() == moxui::ui::Keys::kDown) {
      Select(mSelection + 1);
      return true;
    }
    if (event.GetKey() == moxui::ui::Keys::kUp) {
      // Up from no selection or from row 0 selects row 0. Down from no selection also reaches row
      // 0, because -1 + 1 is 0.
      Select(std::max(0L, mSelection - 1));
      return true;
    }
  }
  return StudioPanel::UI_DoKeyboardEvent(node, event);
}

void ListPanel::DoSaveStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  // Stored plus one, so no selection (-1) is saved as 0.
  state->SetValue(kSelectionKey, static_cast<std::uint32_t>(mSelection + 1));
  state->SetValue(kScrollKey, static_cast<std::uint32_t>(mScroll));
}

void ListPanel::DoLoadStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  // Scroll is restored first, so the scroll-into-view step in Select wins if the two disagree.
  // Both values are capped at 100000 before conversion, and ScrollTo and Select then clamp them to
  // the rows present; a stored selection of 0 becomes -1.
  std::uint32_t selection = 0, scroll = 0;
  // Stored values are checked against the rows we have: a document may come from elsewhere.
  if (state->GetValue(kScrollKey, scroll)) ScrollTo(static_cast<long>(std::min<std::uint32_t>(scroll, 100000)));
  if (state->GetValue(kSelectionKey, selection))
    Select(static_cast<long>(std::min<std::uint32_t>(selection, 100000)) - 1);
}

}  // namespace studio
