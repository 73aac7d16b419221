/*
 * Chooses the control a tools palette shows as its workspaces popup. It uses the factory stored by
 * SetToolsWorkspacesPopupFactory when that factory answers non-null, and otherwise a popup holding
 * the single item "Default".
 */
#include "moxworkspace/sharedui/ToolWorkspacesPopup.h"

#include <utility>

#include "moxui/controls/UI_Popup.h"

namespace moxworkspace::sharedui {

namespace {
ToolsWorkspacesPopupFactory& Factory() {
  // The factory is a function-local static, so it exists on first use whatever the order of static
  // initialisation.
  static ToolsWorkspacesPopupFactory factory;
  return factory;
}
}  // namespace

void SetToolsWorkspacesPopupFactory(ToolsWorkspacesPopupFactory factory) {
  Factory() = std::move(factory);
}

boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView> CreateToolsWorkspacesPopup(
    workspace::Workspace* workspace) {
  if (Factory()) {
    if (auto popup = Factory()(workspace)) return popup;
  }
  boost::intrusive_ptr<moxui::controls::UI_Popup> popup(new moxui::controls::UI_Popup());
  popup->UI_SetNodeID("Workspaces Popup");
  popup->SetItems(std::vector<std::u16string>{u"Default"});
  popup->SetValue(0);
  return popup;
}

}  // namespace moxworkspace::sharedui
