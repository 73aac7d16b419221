#pragma once

#include "moxworkspace/layout/Frame.h"
#include "support/layout/FakeFrameHost.h"

namespace moxtest {

// A panel group for layout tests: its frame is a member, as in the real panel group.
struct FakePanel {
  explicit FakePanel(moxworkspace::workspace::LayoutManager* lm,
                     moxcore::geom::PointT<long> minimum = {50, 50})
      : host(minimum), frame(lm, &host) {}
  FakePanel(FakePanel const&) = delete;
  FakePanel& operator=(FakePanel const&) = delete;

  FakeFrameHost host;
  moxworkspace::workspace::Frame frame;
};

}  // namespace moxtest
