#pragma once

#include <functional>
#include <string>
#include <vector>

#include "moxui/drawbot/Font.h"
#include "moxui/ui/UI_SubView.h"

namespace moxui::controls {

// A list of rows with one or more columns, each row able to open and show a custom view below its
// header. Rows are stacked top to bottom (a header of the row height, a 1.5-unit rule, then the
// custom view while the row is open) and scroll with the wheel. The owner may draw the cells itself
// and hears when rows open or close, come into or leave the visible area, or are double-clicked.
// A press on a row's header opens or closes it.
class UI_MultiColumnTree : public ui::UI_SubView {
 public:
  using RectF = moxcore::geom::RectF;
  using DrawCellFunction =
      std::function<void(drawbot::DrawContext&, long row, long column, RectF const& cell)>;
  using RowFunction = std::function<void(long row, bool state)>;
  using RowDoubleClickFunction = std::function<void(long row)>;

  static constexpr float kRuleHeight = 1.5f;

  UI_MultiColumnTree(long columns, float rowHeight);

  long GetColumnCount() const { return mColumns; }
  float GetRowHeight() const { return mRowHeight; }
  // Columns share the width equally unless given widths; the last column takes what is left.
  void SetColumnWidth(long column, float width);

  // Appends a row showing text in its first column; the custom view (may be null) becomes a child
  // of the tree, shown below the row while it is open. Answers the row's index.
  long AppendRow(std::u16string const& text, boost::intrusive_ptr<ui::UI_Node> customChild = nullptr);
  void RemoveAllRows();
  long GetRowCount() const { return static_cast<long>(mRows.size()); }
  std::u16string GetRowText(long row, long column = 0) const;
  void SetRowText(long row, long column, std::u16string const& text);
  ui::UI_Node* GetRowCustomChild(long row) const;

  // Opening a row that is open (or an index out of range) does nothing and tells no one.
  void SetRowOpen(long row, bool open);
  bool IsRowOpen(long row) const;
  // Whether any part of the row's header lies in the tree's visible area.
  bool IsRowVisible(long row) const;
  // The header of a row in the tree's own coordinates (scrolling applied); empty out of range.
  RectF GetRowRect(long row) const;
  // The row whose header is under a point; -1 when none.
  long RowAt(moxcore::geom::PointF const& local) const;

  // Height of every row with its open view, from the top of the first to the end of the last.
  float GetContentHeight() const;
  // Clamped to 0 .. content height - visible height.
  void SetScrollOffset(float offset);
  float GetScrollOffset() const { return mScroll; }

  // Places the rows and their views after rows, sizes or open states changed.
  void Layout();

  void SetDrawCellFunction(DrawCellFunction f) { mDrawCell = std::move(f); }
  void SetRowOpenChangedFunction(RowFunction f) { mOpenChanged = std::move(f); }
  void SetRowVisibilityChangedFunction(RowFunction f) { mVisibilityChanged = std::move(f); }
  void SetRowDoubleClickFunction(RowDoubleClickFunction f) { mDoubleClick = std::move(f); }

  // The standard look of a cell: its text on one line, shortened with an ellipsis.
  void DrawCellString(drawbot::DrawContext& dc, RectF const& cell, std::u16string const& text) const;

  void UI_Draw(drawbot::DrawContext& dc) override;
  void UI_SetLocalRectF(RectF const& r) override;
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;

 private:
  struct Row {
    std::vector<std::u16string> texts;
    boost::intrusive_ptr<ui::UI_Node> child;
    bool open = false;
    bool visible = false;
    float top = 0;  // of the header, before scrolling
  };
  RectF CellRect(long row, long column) const;
  float ChildHeight(Row const& row) const;

  long mColumns;
  float mRowHeight;
  std::vector<float> mColumnWidths;  // 0: share
  std::vector<Row> mRows;
  float mScroll = 0;
  DrawCellFunction mDrawCell;
  RowFunction mOpenChanged;
  RowFunction mVisibilityChanged;
  RowDoubleClickFunction mDoubleClick;
};

}  // namespace moxui::controls
