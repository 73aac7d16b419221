/*
 * Declares the preview host that stands in for a panel group. It copies the group's state at
 * construction, records each placement it is given and keeps the global rectangles following it,
 * without touching the real group.
 */
#pragma once

#include "moxworkspace/layout/FrameHostInterface.h"

namespace moxworkspace::workspace {

// Stands in for a panel group in a preview copy of the tree: it only records the rectangle it is given.
class FrameHostProxy : public FrameHostInterface {
 public:
  explicit FrameHostProxy(FrameHostInterface* source);
  ~FrameHostProxy() override;

  void SetSizeAndPos(FrameZones const& zones) override;
  void ShowFrame(bool show) override;
  bool IsFrameShown() const override;
  moxcore::geom::PointT<long> GetMinimumSize() override;
  void GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  moxcore::geom::RectT<long> FrameRectToTabPanelRect(moxcore::geom::RectT<long> const& r) override;
  moxcore::geom::RectT<long> FrameRectToTabWellRect(moxcore::geom::RectT<long> const& r) override;
  moxcore::geom::RectT<long> GetTabPanelFrameGlobalRect() override;
  moxcore::geom::RectT<long> GetFrameLocalRect() override;
  moxcore::geom::RectT<long> GetTabWellGlobalRect() override;
  void* GetHostData() override;
  void DoGetTabData(TabDataList& first, TabDataList& second, TabDataList& third) const override;

  // The group it was built from; the proxy's destructor does not delete it.
  FrameHostInterface* GetSource() const { return mSource; }
  // The whole-frame rectangle from the last SetSizeAndPos, empty until the first call.
  moxcore::geom::RectT<long> const& GetRecordedRect() const { return mRecordedRect; }

 private:
  FrameHostInterface* mSource;
  bool mShown = false;
  moxcore::geom::RectT<long> mRecordedRect;
  // Copied from the source, then offset by each placement's move.
  moxcore::geom::RectT<long> mTabPanelGlobalRect;
  moxcore::geom::RectT<long> mFrameLocalRect;
  moxcore::geom::RectT<long> mTabWellGlobalRect;
};

}  // namespace moxworkspace::workspace
