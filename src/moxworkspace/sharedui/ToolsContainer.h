#pragma once

#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Rect.h"
#include "moxui/ui/UI_SubView.h"

namespace moxworkspace::sharedui {

// The view of a tools palette that holds the tool buttons and the dividers between them. Each item keeps
// the rectangle it was given in a row; in a column the items stand at the same distances from the top
// as they do from the left in the row, and dividers lie across.
class ToolsContainer : public moxui::ui::UI_SubView {
 public:
  ToolsContainer();

  // Appends an item with its rectangle in a row.
  void AddItem(boost::intrusive_ptr<moxui::ui::UI_Node> const& item, moxcore::geom::RectF const& rowRect);
  void RemoveAllItems();
  // The rectangle an item was given in a row; empty for an index out of range.
  moxcore::geom::RectF GetRowRect(long index) const;
  // Places the items in a row or a column.
  void Arrange(bool vertical);
  bool IsVertical() const { return mVertical; }
  // The item rectangles' extent, from the container's origin, in the current arrangement.
  moxcore::geom::PointF GetExtent() const;

  void UI_Draw(moxui::drawbot::DrawContext& dc) override;

 private:
  // Where an item stands in the current arrangement.
  moxcore::geom::RectF Placed(long index) const;

  std::vector<moxcore::geom::RectF> mRowRects;
  bool mVertical = false;
};

}  // namespace moxworkspace::sharedui
