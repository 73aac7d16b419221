#pragma once

#include "moxcore/geom/Rect.h"
#include "moxui/ui/OS_Window.h"

namespace moxworkspace::workspace {

class LayoutManager;
class OS_TopLevelWindow;

// The native half of a panel group: a view inside its top-level window.
class OS_WorkspaceFrame : public moxui::ui::OS_Window {
 public:
  OS_WorkspaceFrame(OS_TopLevelWindow* window, LayoutManager* layoutManager,
                    moxcore::geom::RectT<long> const& rect);
  ~OS_WorkspaceFrame() override;
};

}  // namespace moxworkspace::workspace
