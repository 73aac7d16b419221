#include "moxworkspace/model/native/OS_WorkspaceFrame.h"

namespace moxworkspace::workspace {

// Groups draw into their top-level window's image: the view needs no native child window of its own.
OS_WorkspaceFrame::OS_WorkspaceFrame(OS_TopLevelWindow*, LayoutManager*,
                                     moxcore::geom::RectT<long> const& rect) {
  UI_SetNodeID("OS_WorkspaceFrame");
  UI_SetLocalRect(rect);
}

OS_WorkspaceFrame::~OS_WorkspaceFrame() = default;

}  // namespace moxworkspace::workspace
