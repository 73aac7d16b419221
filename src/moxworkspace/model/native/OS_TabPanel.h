#pragma once

#include "moxcore/geom/Rect.h"
#include "moxui/ui/OS_ScaledView.h"

namespace moxworkspace::workspace {

class OS_WorkspaceFrame;

// The native half of a panel: a scaled view inside its group, created hidden.
class OS_TabPanel : public moxui::ui::OS_ScaledView {
 public:
  OS_TabPanel(OS_WorkspaceFrame* frame, moxcore::geom::RectT<long> const& rect, bool createWindow);
  ~OS_TabPanel() override;
};

}  // namespace moxworkspace::workspace
