/*
 * Adapts a frame host to a layout element outside the splitter tree. Sizing, minimum size and snap
 * sizes are forwarded to the host; a null host gives a zero minimum and no snap sizes. The element
 * never stretches and adds no constraint size.
 */
#include "moxworkspace/layout/SecondaryUIFrame.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;

SecondaryUIFrame::SecondaryUIFrame(FrameHostInterface* host, LayoutManager* layoutManager)
    : LayoutManagerElement(layoutManager), mHost(host) {}

SecondaryUIFrame::~SecondaryUIFrame() = default;

void SecondaryUIFrame::SetSizeAndPos(FrameZones const& zones) {
  if (mHost) mHost->SetSizeAndPos(zones);
}

PointT<long> SecondaryUIFrame::DoGetMinimumSize() const {
  return mHost ? mHost->GetMinimumSize() : PointT<long>(0, 0);
}

void SecondaryUIFrame::DoGetSnapSizes(std::vector<PointT<long>>& sizes) const {
  if (mHost) mHost->GetSnapSizes(sizes);
}

// The size is left untouched, so the caller's value stays as it was.
void SecondaryUIFrame::DoGetConstraintSize(PointT<long>&) const {}

bool SecondaryUIFrame::DoGetIsStretchy(bool) const {
  return false;
}

}  // namespace moxworkspace::workspace
