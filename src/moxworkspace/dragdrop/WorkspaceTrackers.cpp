#include <memory>

#include "moxworkspace/dragdrop/SplitterDragger.h"
#include "moxworkspace/dragdrop/TabDragger.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

// The workspace's side of the drags: it makes the one tracker and owns it until the drag ends.

namespace moxworkspace::workspace {

bool Workspace::AcquireTabDragger(WorkspaceFrame* frame, bool wholeGroup, unsigned long tabIndex) {
  // The previous drag goes first, while no tracker is current, so that its ending cannot be taken for
  // the new drag's loss of the mouse.
  SetTracker(nullptr);
  if (frame == nullptr || frame->GetWorkspace() != this) return false;
  if (!wholeGroup && frame->GetTabPanel(tabIndex) == nullptr) return false;
  if (wholeGroup && frame->GetTabCount() == 0) return false;
  SetTracker(std::make_unique<TabDragger>(frame, wholeGroup, tabIndex));
  return GetTracker() != nullptr;
}

bool Workspace::AcquireSplitterDragger(TopLevelWindow* window, moxcore::geom::PointT<long> const& point) {
  SetTracker(nullptr);
  if (window == nullptr || window->GetWorkspace() != this || window->GetLayoutManager() == nullptr)
    return false;
  SetTracker(std::make_unique<SplitterDragger>(window, point));
  return GetTracker() != nullptr;
}

}  // namespace moxworkspace::workspace
