#include "moxworkspace/sharedui/ToolWorkspacesPopup.h"

#include "moxui/controls/UI_Popup.h"

namespace moxworkspace::sharedui {

// Until the palette is given the workspace manager's popup, a plain popup of the same size stands in its
// place and shows the workspace's name.
boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView> CreateToolsWorkspacesPopup(
    workspace::Workspace*) {
  boost::intrusive_ptr<moxui::controls::UI_Popup> popup(new moxui::controls::UI_Popup());
  popup->UI_SetNodeID("Workspaces Popup");
  popup->SetItems(std::vector<std::u16string>{u"Default"});
  popup->SetValue(0);
  return popup;
}

}  // namespace moxworkspace::sharedui
