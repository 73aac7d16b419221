#pragma once

#include <vector>

#include "moxworkspace/layout/FrameHostInterface.h"
#include "moxworkspace/layout/LayoutManagerElement.h"

namespace moxworkspace::workspace {

class FrameZones;

// A leaf of the layout tree bound to one panel group, which it positions through its host.
// A frame is a member of its panel group and is never deleted by the tree.
class Frame : public LayoutManagerElement {
 public:
  Frame(LayoutManager* layoutManager, FrameHostInterface* host);
  ~Frame() override;

  bool AllowSnapping(bool yAxis, Frame* dragged) const override;

  FrameHostInterface* GetHostInterface() const { return mHost; }

  // Forwarded to the host.
  bool IsFrameShown() const;
  void ShowFrame(bool show);
  moxcore::geom::RectT<long> GetFrameLocalRect() const;
  moxcore::geom::RectT<long> GetTabPanelFrameGlobalRect() const;
  moxcore::geom::RectT<long> GetTabWellGlobalRect() const;
  moxcore::geom::RectT<long> FrameRectToTabPanelRect(moxcore::geom::RectT<long> const& r) const;
  moxcore::geom::RectT<long> FrameRectToTabWellRect(moxcore::geom::RectT<long> const& r) const;
  void* GetHostData() const;
  void GetTabData(TabDataList& first, TabDataList& second, TabDataList& third) const;
  void SetSizeAndPos(FrameZones const& zones);

  // Preferred size: nearest snap size to the current size when nearest, else the greatest snap size;
  // a frame whose preferred size is only its minimum stretches.
  void SetConstraintSize(bool nearest);
  void ClearConstraintSize();
  moxcore::geom::PointT<long> GetConstraintSize() const { return mConstraintSize; }
  void GetNearestSnapSize(moxcore::geom::PointT<long>& size) const;
  void GetGreatestSnapSize(moxcore::geom::PointT<long>& size) const;

  Frame* AsFrame() override { return this; }
  Frame const* AsFrame() const override { return this; }

 protected:
  moxcore::geom::PointT<long> DoGetMinimumSize() const override;
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  void DoGetConstraintSize(moxcore::geom::PointT<long>& size) const override;
  bool DoGetIsStretchy(bool yAxis) const override;

 private:
  bool mStretchyX = true;
  bool mStretchyY = true;
  moxcore::geom::PointT<long> mConstraintSize;
  FrameHostInterface* mHost = nullptr;
};

}  // namespace moxworkspace::workspace
