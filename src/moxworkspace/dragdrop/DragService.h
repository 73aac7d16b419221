#pragma once

#include "moxworkspace/model/DragServiceInterface.h"

namespace moxworkspace::workspace {

// The library's own drag-and-drop layer as the model sees it: tab and splitter draggers, and the edge and
// group overlays. One instance serves every workspace; it is registered as the default when the library
// is loaded (Instance), and a host may derive from it to put its own overlays in place.
class DragService : public DragServiceInterface {
 public:
  static DragService& Instance();

  std::unique_ptr<OS_Tracker> CreateTabDragger(WorkspaceFrame* group, bool wholeGroup,
                                               unsigned long tabIndex) override;
  std::unique_ptr<OS_Tracker> CreateSplitterDragger(TopLevelWindow* window, Point const& point) override;
  DropZoneOverlayWindow* CreateDropZoneOverlay(TopLevelWindow& window, TabDragger* dragger,
                                               Point const& point, WorkspaceFrame* target,
                                               boost::intrusive_ptr<OS_OverlayWindow>& shown) override;
  DropZoneOverlayWindow* CreateEdgeDropZoneOverlay(TopLevelWindow& window, TabDragger* dragger,
                                                   Point const& point) override;
  DropZoneOverlayWindow* CreateFrameDropZoneOverlay(TopLevelWindow& window, TabDragger* dragger,
                                                    Point const& point, WorkspaceFrame* target) override;
  DropZoneOverlayWindow* AsDropZoneOverlay(OS_OverlayWindow* overlay) const override;
  EdgeDropZoneOverlayWindow* AsEdgeDropZoneOverlay(OS_OverlayWindow* overlay) const override;
  FrameDropZoneOverlayWindow* AsFrameDropZoneOverlay(OS_OverlayWindow* overlay) const override;
};

}  // namespace moxworkspace::workspace
