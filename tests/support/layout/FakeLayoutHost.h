#pragma once

#include "moxworkspace/layout/LayoutManagerHostInterface.h"

namespace moxtest {

// A top-level window as the layout tree sees it: switches the tree reads and counts of what it asked.
class FakeLayoutHost : public moxworkspace::workspace::LayoutManagerHostInterface {
 public:
  void SuspendRedraws(bool suspend) override { ++(suspend ? suspendCalls : resumeCalls); }
  void UpdateNow() override { ++updates; }
  bool GetSplitterSnappingEnabled() override { return snapping; }
  bool GetLayoutEnabled() override { return layoutEnabled; }
  long GetTabMinHeight() override { return tabMinHeight; }
  long GetTabMinWidth() override { return tabMinWidth; }

  bool snapping = true;
  bool layoutEnabled = true;
  long tabMinHeight = 0;
  long tabMinWidth = 0;
  int suspendCalls = 0;
  int resumeCalls = 0;
  int updates = 0;
};

}  // namespace moxtest
