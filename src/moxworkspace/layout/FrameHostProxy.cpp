/*
 * Takes a snapshot of the source group's shown state and rectangles when built. After that it
 * moves only its own copies as the preview tree places it; the source is never resized or shown.
 * Rectangle conversions still go to the source. With zero minimum and no snap sizes, a frame
 * hosted here ends up stretchy on both axes.
 */
#include "moxworkspace/layout/FrameHostProxy.h"

#include "moxworkspace/layout/FrameZones.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

FrameHostProxy::FrameHostProxy(FrameHostInterface* source) : mSource(source) {
  // A null source leaves the proxy hidden with empty rectangles.
  if (mSource) {
    mShown = mSource->IsFrameShown();
    mTabPanelGlobalRect = mSource->GetTabPanelFrameGlobalRect();
    mFrameLocalRect = mSource->GetFrameLocalRect();
    mTabWellGlobalRect = mSource->GetTabWellGlobalRect();
  }
}

FrameHostProxy::~FrameHostProxy() = default;

void FrameHostProxy::SetSizeAndPos(FrameZones const& zones) {
  RectT<long> const& placed = zones[FrameZones::kWhole];
  mRecordedRect = placed;
  // The global rectangles follow the frame by the distance it moved from where it was last placed (or,
  // the first time, from where the source group stands now).
  long const dx = placed.left - mFrameLocalRect.left;
  long const dy = placed.top - mFrameLocalRect.top;
  // For example, if it was last placed with left 10 and is now placed at left 40, both global
  // rectangles shift 30 to the right.
  mTabPanelGlobalRect = mTabPanelGlobalRect.Offset(dx, dy);
  mTabWellGlobalRect = mTabWellGlobalRect.Offset(dx, dy);
  mFrameLocalRect = placed;
}

void FrameHostProxy::ShowFrame(bool show) {
  // Only recorded; IsFrameShown reports it back.
  mShown = show;
}

bool FrameHostProxy::IsFrameShown() const {
  return mShown;
}

PointT<long> FrameHostProxy::GetMinimumSize() {
  return PointT<long>(0, 0);
}

void FrameHostProxy::GetSnapSizes(std::vector<PointT<long>>&) const {}

RectT<long> FrameHostProxy::FrameRectToTabPanelRect(RectT<long> const& r) {
  return mSource ? mSource->FrameRectToTabPanelRect(r) : r;
}

RectT<long> FrameHostProxy::FrameRectToTabWellRect(RectT<long> const& r) {
  return mSource ? mSource->FrameRectToTabWellRect(r) : RectT<long>();
}

RectT<long> FrameHostProxy::GetTabPanelFrameGlobalRect() {
  return mTabPanelGlobalRect;
}

RectT<long> FrameHostProxy::GetFrameLocalRect() {
  return mFrameLocalRect;
}

RectT<long> FrameHostProxy::GetTabWellGlobalRect() {
  return mTabWellGlobalRect;
}

void* FrameHostProxy::GetHostData() {
  return nullptr;
}

void FrameHostProxy::DoGetTabData(TabDataList&, TabDataList&, TabDataList&) const {}

}  // namespace moxworkspace::workspace
