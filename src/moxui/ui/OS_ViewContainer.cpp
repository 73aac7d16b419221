/*
 * Creates a visible native child window inside the parent's native window and adds itself to the
 * parent's children; with no parent, neither happens.
 */
#include "moxui/ui/OS_ViewContainer.h"

namespace moxui::ui {

OS_ViewContainer::OS_ViewContainer(OS_Window* parent, moxcore::geom::Rect const& rect) {
  UI_SetNodeID("OS_ViewContainer");
  PlatformWindow p = parent ? parent->GetPlatformWindow() : 0;
  UI_CreateWindow(u"", p, rect, platform::style::kChild | platform::style::kVisible, 0);
  if (parent) parent->ChildPushBack(this);
}

}  // namespace moxui::ui
