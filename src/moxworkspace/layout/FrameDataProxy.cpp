/*
 * A placeholder asks for no space: its minimum is zero, it offers no snap sizes, it leaves the
 * caller's constraint value untouched and it stretches on both axes. It is matched either by the
 * exact frame while bound or by the tab types it remembers.
 */
#include "moxworkspace/layout/FrameDataProxy.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;

FrameDataProxy::FrameDataProxy(LayoutManager* layoutManager, Frame* frame)
    : LayoutManagerElement(layoutManager), mBound(true), mFrame(frame) {}

FrameDataProxy::FrameDataProxy(LayoutManager* layoutManager, TabDataList const& tabData)
    : LayoutManagerElement(layoutManager), mBound(false), mTabData(tabData) {}

FrameDataProxy::FrameDataProxy(LayoutManager* layoutManager, Frame* frame, TabDataList const& tabData)
    : LayoutManagerElement(layoutManager), mBound(true), mTabData(tabData), mFrame(frame) {}

FrameDataProxy::~FrameDataProxy() = default;

bool FrameDataProxy::HasTabType(std::string const& tabType) const {
  for (auto const& entry : mTabData) {
    if (entry.first == tabType) return true;
  }
  return false;
}

bool FrameDataProxy::StandsFor(Frame const* frame) const {
  // Checking the bound flag keeps an unbound placeholder, whose frame is null, from matching a
  // null frame.
  return mBound && mFrame == frame;
}

PointT<long> FrameDataProxy::DoGetMinimumSize() const {
  return PointT<long>(0, 0);
}

void FrameDataProxy::DoGetSnapSizes(std::vector<PointT<long>>&) const {}

void FrameDataProxy::DoGetConstraintSize(PointT<long>&) const {}

bool FrameDataProxy::DoGetIsStretchy(bool) const {
  return true;
}

}  // namespace moxworkspace::workspace
