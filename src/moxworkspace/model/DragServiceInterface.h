#pragma once

#include <memory>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Point.h"

namespace moxworkspace::workspace {

class DropZoneOverlayWindow;
class EdgeDropZoneOverlayWindow;
class FrameDropZoneOverlayWindow;
class OS_OverlayWindow;
class OS_Tracker;
class TabDragger;
class TopLevelWindow;
class WorkspaceFrame;

// What the workspace model needs of the drag-and-drop layer above it: the drags a press starts and the
// drop-zone overlays a window shows. The model knows these only by name; the drag-and-drop layer
// registers its implementation with Workspace::SetDefaultDragService. Without one, no drag starts and no
// overlay is shown.
class DragServiceInterface {
 public:
  using Point = moxcore::geom::PointT<long>;

  virtual ~DragServiceInterface() = default;
  // A drag of the tab at tabIndex of group, or of the whole group; the arguments are checked by the caller.
  virtual std::unique_ptr<OS_Tracker> CreateTabDragger(WorkspaceFrame* group, bool wholeGroup,
                                                       unsigned long tabIndex) = 0;
  // A drag of the dividing line under a global point of the window.
  virtual std::unique_ptr<OS_Tracker> CreateSplitterDragger(TopLevelWindow* window, Point const& point) = 0;
  // The overlay the window shows at the point of a tab drag (an edge zone first, else the target group's
  // zones); it replaces the window's overlay in shown. Null when none is offered there.
  virtual DropZoneOverlayWindow* CreateDropZoneOverlay(TopLevelWindow& window, TabDragger* dragger,
                                                       Point const& point, WorkspaceFrame* target,
                                                       boost::intrusive_ptr<OS_OverlayWindow>& shown) = 0;
  // A new overlay of the window's edge zone under the point; null outside its edge zones.
  virtual DropZoneOverlayWindow* CreateEdgeDropZoneOverlay(TopLevelWindow& window, TabDragger* dragger,
                                                           Point const& point) = 0;
  // A new overlay over the target group; null for a group without panels or too small for one.
  virtual DropZoneOverlayWindow* CreateFrameDropZoneOverlay(TopLevelWindow& window, TabDragger* dragger,
                                                            Point const& point, WorkspaceFrame* target) = 0;
  // The overlay as a drop-zone overlay of each kind; null when it is not one.
  virtual DropZoneOverlayWindow* AsDropZoneOverlay(OS_OverlayWindow* overlay) const = 0;
  virtual EdgeDropZoneOverlayWindow* AsEdgeDropZoneOverlay(OS_OverlayWindow* overlay) const = 0;
  virtual FrameDropZoneOverlayWindow* AsFrameDropZoneOverlay(OS_OverlayWindow* overlay) const = 0;
};

}  // namespace moxworkspace::workspace
