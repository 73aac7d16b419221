/*
 * Lays out a window as up to four static border frames, one per edge, kept in a map keyed by
 * insertion type, with the splitter tree placed in the rectangle they leave. Layout stores the new
 * containing rect, places the bars through LayoutStaticBorderFrames and hands the remainder and
 * the size change to LayoutTree. GetMinimumAreaSize runs the same walk without placing anything,
 * to add the bars' extent to the tree's minimum. A flag turns the left bar into a second top bar
 * stacked under the top one.
 */
#include "moxworkspace/layout/LayoutManagerV1.h"

#include "moxworkspace/layout/Frame.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

LayoutManagerV1::LayoutManagerV1(LayoutManagerHostInterface* host) : LayoutManager(host) {}

LayoutManagerV1::LayoutManagerV1(LayoutManager const& model, LayoutManagerHostInterface* host,
                                 Splitter* rootSplitter, RectT<long> const& containingRect)
    : LayoutManager(model, host, rootSplitter, containingRect) {}

LayoutManagerV1::~LayoutManagerV1() = default;

LayoutManager* LayoutManagerV1::CreateLayoutManager(LayoutManager const& model,
                                                    LayoutManagerHostInterface* host, Splitter* rootSplitter,
                                                    RectT<long> const& containingRect) const {
  // Only a model of this same class is copied; for any other layout manager null is returned and
  // nothing is created.
  if (dynamic_cast<LayoutManagerV1 const*>(&model) == nullptr) return nullptr;
  return new LayoutManagerV1(model, host, rootSplitter, containingRect);
}

void LayoutManagerV1::SetStaticBorderFrame(Frame* frame, RectT<long> const& area, InsertionType type,
                                           bool layoutNow) {
  // The centre is where the tree goes, not a bar, so it is never stored.
  if (type == InsertionCenter) return;
  // Null is stored as given, and GetStaticBorderFrame then reports no bar for that edge; a later
  // call for the same edge replaces the earlier frame.
  mStaticBorderFrames[type] = frame;
  if (layoutNow) Layout(area, false, true, true);
}

bool LayoutManagerV1::HasStaticBorderFrame(InsertionType type) const {
  return GetStaticBorderFrame(type) != nullptr;
}

Frame* LayoutManagerV1::GetStaticBorderFrame(InsertionType type) const {
  auto it = mStaticBorderFrames.find(type);
  return it == mStaticBorderFrames.end() ? nullptr : it->second;
}

void LayoutManagerV1::Layout(RectT<long> const& area, bool redistribute, bool refresh, bool keepPositions) {
  // A disabled layout or an area with zero or negative width or height changes nothing, not even
  // the stored containing rect.
  if (!LayoutEnabled() || area.width <= 0 || area.height <= 0) return;
  RectT<long> const previous = GetContainingRect();
  // The size change since the last layout, e.g. 800x600 to 1000x600 gives (200, 0); it must be
  // taken before SetContainingRect overwrites the previous rect.
  PointT<long> delta(area.width - previous.width, area.height - previous.height);
  SetContainingRect(area);
  RectT<long> const remaining = LayoutStaticBorderFrames(area, true);
  LayoutTree(remaining, redistribute, refresh, keepPositions, delta);
}

PointT<long> LayoutManagerV1::GetMinimumAreaSize() const {
  PointT<long> const tree = LayoutManager::GetMinimumAreaSize();
  RectT<long> const area = GetContainingRect();
  RectT<long> const remaining = LayoutStaticBorderFrames(area, false);
  // The bars' total extent is the area minus the remainder: area 1000x600 with a 30-high top bar
  // and a 200-wide left bar leaves 800x570, so the tree's minimum grows by (200, 30).
  return PointT<long>(tree.x + area.width - remaining.width, tree.y + area.height - remaining.height);
}

RectT<long> LayoutManagerV1::LayoutStaticBorderFrames(RectT<long> const& area, bool place) const {
  RectT<long> remaining = area;
  auto put = [this, place](Frame* frame, RectT<long> const& zone) {
    if (place) frame->SetSizeAndPos(ConstructFrameZones(zone));
  };

  // Order matters: the top bar takes the full width first, then the left bar if it acts as a
  // second top bar, then the bottom bar. Only after that do the side bars share the height left
  // between them. Each bar is as thick as its minimum size.
  if (Frame* top = GetStaticBorderFrame(InsertionTop)) {
    long h = top->GetMinimumSize().y;
    put(top, RectT<long>(area.left, area.top, area.width, h));
    remaining.top += h;
    remaining.height -= h;
  }
  Frame* left = GetStaticBorderFrame(InsertionLeft);
  if (left && mLeftStaticBorderAsSecondTopFrame) {
    long h = left->GetMinimumSize().y;
    put(left, RectT<long>(remaining.left, remaining.top, remaining.width, h));
    remaining.top += h;
    remaining.height -= h;
  }
  if (Frame* bottom = GetStaticBorderFrame(InsertionBottom)) {
    long h = bottom->GetMinimumSize().y;
    put(bottom, RectT<long>(remaining.left, area.Bottom() - h, remaining.width, h));
    remaining.height -= h;
  }
  if (!mLeftStaticBorderAsSecondTopFrame) {
    if (left) {
      long w = left->GetMinimumSize().x;
      put(left, RectT<long>(remaining.left, remaining.top, w, remaining.height));
      remaining.left += w;
      remaining.width -= w;
    }
    if (Frame* right = GetStaticBorderFrame(InsertionRight)) {
      long w = right->GetMinimumSize().x;
      // The right bar is anchored to the area's right edge and spans the same height as the left
      // bar.
      put(right, RectT<long>(area.Right() - w, remaining.top, w, remaining.height));
      remaining.width -= w;
    }
  }
  // Bars wider or taller than the area are not clamped, so the remainder can have a negative size.
  return remaining;
}

}  // namespace moxworkspace::workspace
