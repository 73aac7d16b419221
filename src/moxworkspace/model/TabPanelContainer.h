#pragma once

#include "moxui/ui/UI_SubView.h"

namespace moxworkspace::workspace {

// The plain view inside a tabbed panel group that parents its panels, so that all of them share one
// parent whose rectangle is the panel rectangle. Its child order is the tab order.
class TabPanelContainer : public moxui::ui::UI_SubView {
 public:
  TabPanelContainer();
  ~TabPanelContainer() override;
};

}  // namespace moxworkspace::workspace
