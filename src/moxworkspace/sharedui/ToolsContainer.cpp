/*
 * Holds a palette's buttons and dividers together with the rectangle each was given for a row, and
 * derives their places in a column from those rectangles. mRowRects runs parallel to the children:
 * AddItem appends to both, RemoveAllItems clears both, and Placed reads both at one index.
 */
#include "moxworkspace/sharedui/ToolsContainer.h"

#include <algorithm>

#include "moxui/controls/UI_Divider.h"

namespace moxworkspace::sharedui {

using moxcore::geom::RectF;

ToolsContainer::ToolsContainer() {
  UI_SetNodeID("ToolsContainer");
}

void ToolsContainer::AddItem(boost::intrusive_ptr<moxui::ui::UI_Node> const& item, RectF const& rowRect) {
  mRowRects.push_back(rowRect);
  ChildPushBack(item);
  // Placed reads the new child's type and rectangle, so it runs only after both pushes.
  item->UI_SetLocalRectF(Placed(ChildSize() - 1));
}

void ToolsContainer::RemoveAllItems() {
  while (ChildSize() > 0) ChildRemoveAt(ChildSize() - 1);
  mRowRects.clear();
}

RectF ToolsContainer::GetRowRect(long index) const {
  if (index < 0 || index >= static_cast<long>(mRowRects.size())) return {};
  return mRowRects[static_cast<size_t>(index)];
}

void ToolsContainer::Arrange(bool vertical) {
  mVertical = vertical;
  for (long i = 0; i < ChildSize() && i < static_cast<long>(mRowRects.size()); ++i)
    ChildGet(i)->UI_SetLocalRectF(Placed(i));
  UI_Invalidate();
}

RectF ToolsContainer::Placed(long index) const {
  RectF r = mRowRects[static_cast<size_t>(index)];
  if (!mVertical) return r;
  // A button keeps its shape in a column; a divider turns to lie across it.
  bool divider = dynamic_cast<moxui::controls::UI_Divider*>(ChildGet(index)) != nullptr;
  // In a column left and top swap, and a divider also swaps width and height. E.g. a divider at
  // (31, 2, 2, 21) goes to (2, 31, 21, 2), and a button at (4, 1, 24, 24) goes to (1, 4, 24, 24).
  return divider ? RectF(r.top, r.left, r.height, r.width) : RectF(r.top, r.left, r.width, r.height);
}

moxcore::geom::PointF ToolsContainer::GetExtent() const {
  // Starting at 0 makes an empty container's extent 0 by 0.
  float w = 0, h = 0;
  for (auto const& child : Children()) {
    RectF r = child->UI_GetLocalRectF();
    w = std::max(w, r.Right());
    h = std::max(h, r.Bottom());
  }
  return {w, h};
}

void ToolsContainer::UI_Draw(moxui::drawbot::DrawContext&) {}

}  // namespace moxworkspace::sharedui
