#pragma once

#include "moxworkspace/layout/LayoutManagerHostInterface.h"

namespace moxworkspace::workspace {

// The window of a preview layout manager: layout and snapping always on, no repaints, no tab minimum.
class ProxyMgrHostInterface : public LayoutManagerHostInterface {
 public:
  ProxyMgrHostInterface();
  ~ProxyMgrHostInterface() override;

  void SuspendRedraws(bool suspend) override;
  void UpdateNow() override;
  bool GetSplitterSnappingEnabled() override;
  bool GetLayoutEnabled() override;
  long GetTabMinHeight() override;
  long GetTabMinWidth() override;
};

}  // namespace moxworkspace::workspace
