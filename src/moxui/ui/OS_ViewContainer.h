#pragma once

#include "moxui/ui/OS_Window.h"

namespace moxui::ui {

// Hosts views in a native child window of another window; inside the tree it behaves as a view.
class OS_ViewContainer : public OS_Window {
 public:
  // rect is in the parent window's client coordinates.
  OS_ViewContainer(OS_Window* parent, moxcore::geom::Rect const& rect);
};

}  // namespace moxui::ui
