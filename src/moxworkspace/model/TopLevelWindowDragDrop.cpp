#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/native/OS_OverlayWindow.h"

// The window's part in a tab drag: following the pointer with the interim window and showing the drop-zone
// overlays. The overlay windows and the tab dragger belong to the drag-and-drop layer; until that layer
// supplies them here, a window offers no overlay and an interim window stays where it was created.

namespace moxworkspace::workspace {

void TopLevelWindow::SetDragPosition(Point const&, bool) {}

DropZoneOverlayWindow* TopLevelWindow::CreateDropZoneOverlay(TabDragger*, Point const&, WorkspaceFrame*) {
  DestroyDropZoneOverlay();
  return nullptr;
}

DropZoneOverlayWindow* TopLevelWindow::CreateEdgeDropZoneOverlay(TabDragger*, Point const&) {
  return nullptr;
}

DropZoneOverlayWindow* TopLevelWindow::CreateFrameDropZoneOverlay(TabDragger*, Point const&,
                                                                  WorkspaceFrame*) {
  return nullptr;
}

void TopLevelWindow::DestroyDropZoneOverlay() {
  if (!mDropZoneOverlay) return;
  boost::intrusive_ptr<OS_OverlayWindow> overlay;
  overlay.swap(mDropZoneOverlay);
  overlay->UI_SetOpacity(0.0f);
  overlay->DetachFromParent();
}

}  // namespace moxworkspace::workspace
