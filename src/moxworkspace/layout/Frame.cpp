/*
 * Forwards each window query to the frame's host. When there is no host, it answers with an empty
 * rectangle, null or false instead. It also keeps a constraint size and a stretch flag per axis,
 * worked out from the host's minimum and snap sizes. The layout reads these back through the Do
 * hooks and AllowSnapping, and they stay as last set until SetConstraintSize or
 * ClearConstraintSize runs again. A hidden frame keeps the cleared state: zero constraint and
 * stretchy on both axes.
 */
#include "moxworkspace/layout/Frame.h"

#include <cstdlib>

#include "moxworkspace/layout/FrameZones.h"
#include "moxworkspace/layout/Splitter.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

Frame::Frame(LayoutManager* layoutManager, FrameHostInterface* host)
    : LayoutManagerElement(layoutManager), mHost(host) {}

// A panel group may go before its window's tree: its frame then leaves an empty slot, never a dangling one.
Frame::~Frame() {
  Splitter* parent = GetParent() ? GetParent()->AsSplitter() : nullptr;
  if (parent) parent->ReplaceElement(this, nullptr);
}

bool Frame::IsFrameShown() const {
  return mHost != nullptr && mHost->IsFrameShown();
}

void Frame::ShowFrame(bool show) {
  if (mHost) mHost->ShowFrame(show);
}

RectT<long> Frame::GetFrameLocalRect() const {
  return mHost ? mHost->GetFrameLocalRect() : RectT<long>();
}

RectT<long> Frame::GetTabPanelFrameGlobalRect() const {
  return mHost ? mHost->GetTabPanelFrameGlobalRect() : RectT<long>();
}

RectT<long> Frame::GetTabWellGlobalRect() const {
  return mHost ? mHost->GetTabWellGlobalRect() : RectT<long>();
}

RectT<long> Frame::FrameRectToTabPanelRect(RectT<long> const& r) const {
  // Without a host the rectangle comes back unchanged, while the tab well conversion below yields
  // an empty one.
  return mHost ? mHost->FrameRectToTabPanelRect(r) : r;
}

RectT<long> Frame::FrameRectToTabWellRect(RectT<long> const& r) const {
  return mHost ? mHost->FrameRectToTabWellRect(r) : RectT<long>();
}

void* Frame::GetHostData() const {
  return mHost ? mHost->GetHostData() : nullptr;
}

void Frame::GetTabData(TabDataList& first, TabDataList& second, TabDataList& third) const {
  if (mHost) mHost->DoGetTabData(first, second, third);
}

void Frame::SetSizeAndPos(FrameZones const& zones) {
  if (mHost) mHost->SetSizeAndPos(zones);
}

void Frame::ClearConstraintSize() {
  mConstraintSize = PointT<long>(0, 0);
  mStretchyX = true;
  mStretchyY = true;
}

void Frame::SetConstraintSize(bool nearest) {
  // Cleared first, so a hidden frame ends with no constraint and stretches on both axes.
  ClearConstraintSize();
  if (!IsFrameShown()) return;
  PointT<long> minimum = DoGetMinimumSize();
  PointT<long> preferred;
  if (nearest) {
    GetNearestSnapSize(preferred);
  } else {
    GetGreatestSnapSize(preferred);
  }
  // An axis without a snap preference falls back to the minimum and so stretches. With minimum
  // (100, 80) and snaps giving (300, 0), the constraint is (300, 80), fixed in width and stretchy
  // in height.
  if (preferred.x == 0) preferred.x = minimum.x;
  if (preferred.y == 0) preferred.y = minimum.y;
  mConstraintSize = preferred;
  mStretchyX = preferred.x == minimum.x;
  mStretchyY = preferred.y == minimum.y;
}

void Frame::GetNearestSnapSize(PointT<long>& size) const {
  size = PointT<long>(0, 0);
  if (!mHost) return;
  std::vector<PointT<long>> snaps;
  mHost->GetSnapSizes(snaps);
  // Most panels have no snap sizes: then where the frame stands is not needed.
  if (snaps.empty()) return;
  PointT<long> current = mHost->GetFrameLocalRect().Size();
  for (PointT<long> const& snap : snaps) {
    // Each axis is chosen on its own and zero components are skipped. The comparison is strict, so
    // on a tie the earlier snap stays: with width 250 and snap widths 200 then 300, 200 is kept.
    for (bool axis : {false, true}) {
      long candidate = snap.Get(axis);
      if (candidate == 0) continue;
      long best = size.Get(axis);
      if (best == 0 || std::labs(candidate - current.Get(axis)) < std::labs(best - current.Get(axis))) {
        size.Set(axis, candidate);
      }
    }
  }
}

void Frame::GetGreatestSnapSize(PointT<long>& size) const {
  size = PointT<long>(0, 0);
  if (!mHost) return;
  std::vector<PointT<long>> snaps;
  mHost->GetSnapSizes(snaps);
  // Axes are maximized separately, so the answer may take its width from one snap size and its
  // height from another. With no snap sizes it stays (0, 0).
  for (PointT<long> const& snap : snaps) {
    if (snap.x > size.x) size.x = snap.x;
    if (snap.y > size.y) size.y = snap.y;
  }
}

bool Frame::AllowSnapping(bool yAxis, Frame* dragged) const {
  // The dragged frame always lets its lines snap. Another frame does so only when the axis is
  // fixed and its extent sits exactly at its minimum or its constraint size.
  if (dragged == this) return true;
  if (yAxis ? mStretchyY : mStretchyX) return false;
  long extent = GetFrameLocalRect().Length(yAxis);
  return extent == DoGetMinimumSize().Get(yAxis) || extent == mConstraintSize.Get(yAxis);
}

PointT<long> Frame::DoGetMinimumSize() const {
  return mHost ? mHost->GetMinimumSize() : PointT<long>();
}

void Frame::DoGetSnapSizes(std::vector<PointT<long>>& sizes) const {
  if (mHost) mHost->GetSnapSizes(sizes);
}

void Frame::DoGetConstraintSize(PointT<long>& size) const {
  size = mConstraintSize;
}

bool Frame::DoGetIsStretchy(bool yAxis) const {
  return yAxis ? mStretchyY : mStretchyX;
}

}  // namespace moxworkspace::workspace
