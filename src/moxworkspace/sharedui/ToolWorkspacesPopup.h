#pragma once

#include <functional>

#include <boost/intrusive_ptr.hpp>

#include "moxui/controls/UI_InteractiveControlView.h"

namespace moxworkspace::workspace {
class Workspace;
}

namespace moxworkspace::sharedui {

// The workspaces popup a tools palette shows at its left end. Every palette gets it from here, so that
// this is the one place that decides which control it is: the host's factory when it set one (usually a
// `WorkspacesPopup` over its workspace manager), otherwise a plain popup of the same size naming no
// workspace manager, for hosts that keep no named workspaces.
boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView> CreateToolsWorkspacesPopup(
    workspace::Workspace* workspace);

using ToolsWorkspacesPopupFactory =
    std::function<boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView>(workspace::Workspace*)>;
// Sets (or, with an empty function, clears) the factory that palettes made from now on use. A factory
// answering null falls back to the plain popup.
void SetToolsWorkspacesPopupFactory(ToolsWorkspacesPopupFactory factory);

}  // namespace moxworkspace::sharedui
