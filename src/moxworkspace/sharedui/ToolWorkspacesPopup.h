#pragma once

#include <boost/intrusive_ptr.hpp>

#include "moxui/controls/UI_InteractiveControlView.h"

namespace moxworkspace::workspace {
class Workspace;
}

namespace moxworkspace::sharedui {

// The workspaces popup a tools palette shows at its left end. Every palette gets it from here, so that
// this is the one place that decides which control it is.
boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView> CreateToolsWorkspacesPopup(
    workspace::Workspace* workspace);

}  // namespace moxworkspace::sharedui
