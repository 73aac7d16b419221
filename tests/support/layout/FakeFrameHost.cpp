/*
 * Stands in for a panel group. It keeps the last zones it was given, counts placements and
 * show/hide calls, and hands out the preset snap sizes and tab lists. It derives the tab strip and
 * the panel area from zones[5], the rectangle that Rect() returns.
 */
#include "support/layout/FakeFrameHost.h"

namespace moxtest {

using moxcore::geom::RectT;

void FakeFrameHost::SetSizeAndPos(moxworkspace::workspace::FrameZones const& z) {
  zones = z;
  ++placements;
}

void FakeFrameHost::ShowFrame(bool show) {
  shown = show;
  ++(show ? showCalls : hideCalls);
}

void FakeFrameHost::GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const {
  // Appends to the caller's list instead of replacing it.
  sizes.insert(sizes.end(), snaps.begin(), snaps.end());
}

RectT<long> FakeFrameHost::FrameRectToTabPanelRect(RectT<long> const& r) {
  // The tab strip takes the top kTabHeight pixels. For example, a frame of (0, 0, 200, 100) gives
  // a panel area of (0, 20, 200, 80) and a tab well of (0, 0, 200, 20).
  return RectT<long>(r.left, r.top + kTabHeight, r.width, r.height - kTabHeight);
}

RectT<long> FakeFrameHost::FrameRectToTabWellRect(RectT<long> const& r) {
  return RectT<long>(r.left, r.top, r.width, kTabHeight);
}

RectT<long> FakeFrameHost::GetTabPanelFrameGlobalRect() {
  return FrameRectToTabPanelRect(zones[5]);
}

RectT<long> FakeFrameHost::GetTabWellGlobalRect() {
  return FrameRectToTabWellRect(zones[5]);
}

void FakeFrameHost::DoGetTabData(moxworkspace::workspace::TabDataList& first,
                                 moxworkspace::workspace::TabDataList& second,
                                 moxworkspace::workspace::TabDataList& third) const {
  // tabs[0], tabs[1] and tabs[2] go to the first, second and third lists in that order, appended
  // after what each list already holds.
  first.insert(first.end(), tabs[0].begin(), tabs[0].end());
  second.insert(second.end(), tabs[1].begin(), tabs[1].end());
  third.insert(third.end(), tabs[2].begin(), tabs[2].end());
}

}  // namespace moxtest
