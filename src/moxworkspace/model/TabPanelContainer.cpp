#include "moxworkspace/model/TabPanelContainer.h"

namespace moxworkspace::workspace {

TabPanelContainer::TabPanelContainer() {
  UI_SetNodeID("TabPanelContainer");
}

TabPanelContainer::~TabPanelContainer() = default;

}  // namespace moxworkspace::workspace
