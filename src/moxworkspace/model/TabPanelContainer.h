#pragma once

#include "moxui/ui/UI_SubView.h"

namespace moxworkspace::workspace {

// The plain view inside a tabbed panel group that parents its panels, so that all of them share one
// parent whose rectangle is the panel rectangle. Its child order is the tab order. It holds panels only
// (anything else is refused as it comes in), so its children are read as panels without a check.
class TabPanelContainer : public moxui::ui::UI_SubView {
 public:
  TabPanelContainer();
  ~TabPanelContainer() override;

 protected:
  void ChildAdded(moxui::ui::UI_Node* child) override;
};

}  // namespace moxworkspace::workspace
