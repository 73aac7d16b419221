#include "moxworkspace/model/native/OS_TabPanel.h"

namespace moxworkspace::workspace {

// Panels are views drawn into their top-level window; like a native child window they start hidden and
// their group shows the front one.
OS_TabPanel::OS_TabPanel(OS_WorkspaceFrame*, moxcore::geom::RectT<long> const& rect, bool) {
  UI_SetNodeID("OS_TabPanel");
  UI_SetLocalRect(rect);
  UI_Show(false);
}

OS_TabPanel::~OS_TabPanel() = default;

}  // namespace moxworkspace::workspace
