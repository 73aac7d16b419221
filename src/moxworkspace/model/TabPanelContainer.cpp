/*
 * Holds only panels: a child that is not a TabPanel is taken out again just after it is added, and
 * then an error is thrown.
 */
#include "moxworkspace/model/TabPanelContainer.h"

#include "moxworkspace/model/TabPanel.h"

namespace moxworkspace::workspace {

TabPanelContainer::TabPanelContainer() {
  UI_SetNodeID("TabPanelContainer");
}

TabPanelContainer::~TabPanelContainer() = default;

void TabPanelContainer::ChildAdded(moxui::ui::UI_Node* child) {
  moxui::ui::UI_SubView::ChildAdded(child);
  // The base add has already run, so a refused child is briefly a child before ChildRemove takes
  // it out.
  if (dynamic_cast<TabPanel*>(child) == nullptr) {
    ChildRemove(child);
    moxui::ui::ThrowInvalidTypeConversion();
  }
}

}  // namespace moxworkspace::workspace
