/*
 * Creates an undecorated popup native window that is not activated when shown and is owned by the
 * opener's native window, and hides it on an outside press.
 */
#include "moxui/ui/OS_PopupWindow.h"

namespace moxui::ui {

OS_PopupWindow::OS_PopupWindow(OS_Window* owner, moxcore::geom::Rect const& rect, bool closeOnOutsideClick)
    : mCloseOnOutsideClick(closeOnOutsideClick) {
  UI_SetNodeID("OS_PopupWindow");
  UI_CreateWindow(u"", owner ? owner->GetPlatformWindow() : 0, rect, platform::style::kPopup,
                  platform::exstyle::kNoActivate | platform::exstyle::kToolWindow);
  // The native owner was already given at creation, so only the tree's owner is set here.
  if (owner) UI_Window::SetOwner(owner);
}

void OS_PopupWindow::OnMouseDownOutside() {
  UI_Show(false);
}

}  // namespace moxui::ui
