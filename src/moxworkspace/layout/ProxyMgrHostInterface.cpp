/*
 * Serves as the host of a preview layout manager. Redraw suspension and immediate updates do
 * nothing, layout and splitter snapping are always enabled, and both tab minimums are zero.
 */
#include "moxworkspace/layout/ProxyMgrHostInterface.h"

namespace moxworkspace::workspace {

ProxyMgrHostInterface::ProxyMgrHostInterface() = default;
ProxyMgrHostInterface::~ProxyMgrHostInterface() = default;

void ProxyMgrHostInterface::SuspendRedraws(bool) {}
void ProxyMgrHostInterface::UpdateNow() {}
bool ProxyMgrHostInterface::GetSplitterSnappingEnabled() {
  return true;
}
bool ProxyMgrHostInterface::GetLayoutEnabled() {
  return true;
}
long ProxyMgrHostInterface::GetTabMinHeight() {
  return 0;
}
long ProxyMgrHostInterface::GetTabMinWidth() {
  return 0;
}

}  // namespace moxworkspace::workspace
