#pragma once

#include <string>

#include "moxworkspace/layout/FrameHostInterface.h"
#include "moxworkspace/layout/LayoutManagerElement.h"

namespace moxworkspace::workspace {

// Placeholder leaf: the remembered slot of a removed panel group, from which it (or a group with the
// same tabs) can be brought back. It always sits on a hidden side, so layout never gives it space.
class FrameDataProxy : public LayoutManagerElement {
 public:
  FrameDataProxy(LayoutManager* layoutManager, Frame* frame);
  FrameDataProxy(LayoutManager* layoutManager, TabDataList const& tabData);
  FrameDataProxy(LayoutManager* layoutManager, Frame* frame, TabDataList const& tabData);
  ~FrameDataProxy() override;

  bool IsBound() const { return mBound; }
  Frame* GetFrame() const { return mFrame; }
  TabDataList const& GetTabData() const { return mTabData; }

  // Whether some tab of the removed group has this tab type.
  bool HasTabType(std::string const& tabType) const;
  // Whether this placeholder is bound and stands for the frame.
  bool StandsFor(Frame const* frame) const;
  // Forgets the frame it stood for (that group is going away); the tab data stays, so the slot can
  // still be brought back by tab type.
  void Unbind() {
    mBound = false;
    mFrame = nullptr;
  }

  FrameDataProxy* AsFrameDataProxy() override { return this; }
  FrameDataProxy const* AsFrameDataProxy() const override { return this; }

 protected:
  moxcore::geom::PointT<long> DoGetMinimumSize() const override;
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  void DoGetConstraintSize(moxcore::geom::PointT<long>& size) const override;
  bool DoGetIsStretchy(bool yAxis) const override;

 private:
  bool mBound = false;
  TabDataList mTabData;
  Frame* mFrame = nullptr;
};

}  // namespace moxworkspace::workspace
