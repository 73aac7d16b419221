#pragma once

#include "moxworkspace/layout/FrameHostInterface.h"
#include "moxworkspace/layout/LayoutManagerElement.h"

namespace moxworkspace::workspace {

class FrameZones;

// A border element of a touch window that is placed along an edge but is not a frame of the tree.
class SecondaryUIFrame : public LayoutManagerElement {
 public:
  SecondaryUIFrame(FrameHostInterface* host, LayoutManager* layoutManager);
  ~SecondaryUIFrame() override;

  FrameHostInterface* GetHostInterface() const { return mHost; }
  void SetSizeAndPos(FrameZones const& zones);

 protected:
  moxcore::geom::PointT<long> DoGetMinimumSize() const override;
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  void DoGetConstraintSize(moxcore::geom::PointT<long>& size) const override;
  bool DoGetIsStretchy(bool yAxis) const override;

 private:
  FrameHostInterface* mHost = nullptr;
};

}  // namespace moxworkspace::workspace
