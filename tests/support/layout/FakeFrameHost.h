#pragma once

#include <vector>

#include "moxworkspace/layout/FrameHostInterface.h"
#include "moxworkspace/layout/FrameZones.h"

namespace moxtest {

// A panel group as the layout tree sees it: records the zones it is given and whether it is shown.
// The tab strip takes the top kTabHeight pixels of the frame rectangle.
class FakeFrameHost : public moxworkspace::workspace::FrameHostInterface {
 public:
  static constexpr long kTabHeight = 20;

  FakeFrameHost() = default;
  explicit FakeFrameHost(moxcore::geom::PointT<long> minimum) : minimum(minimum) {}

  void SetSizeAndPos(moxworkspace::workspace::FrameZones const& z) override;
  void ShowFrame(bool show) override;
  bool IsFrameShown() const override { return shown; }
  moxcore::geom::PointT<long> GetMinimumSize() override { return minimum; }
  void GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  moxcore::geom::RectT<long> FrameRectToTabPanelRect(moxcore::geom::RectT<long> const& r) override;
  moxcore::geom::RectT<long> FrameRectToTabWellRect(moxcore::geom::RectT<long> const& r) override;
  moxcore::geom::RectT<long> GetTabPanelFrameGlobalRect() override;
  moxcore::geom::RectT<long> GetFrameLocalRect() override { return zones[5]; }
  moxcore::geom::RectT<long> GetTabWellGlobalRect() override;
  void* GetHostData() override { return this; }
  void DoGetTabData(moxworkspace::workspace::TabDataList& first, moxworkspace::workspace::TabDataList& second,
                    moxworkspace::workspace::TabDataList& third) const override;

  // The frame rectangle last given.
  moxcore::geom::RectT<long> Rect() const { return zones[5]; }

  moxcore::geom::PointT<long> minimum{50, 50};
  std::vector<moxcore::geom::PointT<long>> snaps;
  bool shown = true;
  moxworkspace::workspace::FrameZones zones;
  int placements = 0;
  int showCalls = 0;
  int hideCalls = 0;
  moxworkspace::workspace::TabDataList tabs[3];
};

}  // namespace moxtest
