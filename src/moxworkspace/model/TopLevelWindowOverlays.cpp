/*
 * Moves the interim drag window so that the pointer keeps holding it by the centre of its gripper,
 * and passes every drop-zone overlay request on to the workspace's drag service. Each overlay
 * method looks up the service through the workspace and returns null when there is no workspace or
 * no service. CreateDropZoneOverlay also tears down any overlay still shown in that case. The
 * current overlay lives in mDropZoneOverlay: it is handed to the service when a general overlay is
 * made, and the service casts it for the typed getters. DestroyDropZoneOverlay empties that member
 * before it fades and detaches the old overlay.
 */
#include "moxui/controls/UI_TabItem.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/controls/UI_TabWellFlyout.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxworkspace/model/DragServiceInterface.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/native/OS_OverlayWindow.h"

// The window's part in a tab drag: following the pointer with the interim window, and keeping the
// drop-zone overlay shown over it. The overlays themselves are the drag-and-drop layer's, reached through
// the workspace's drag service.

namespace moxworkspace::workspace {

using Point = TopLevelWindow::Point;
using Rect = TopLevelWindow::Rect;

// Places the window so that the centre of the grip sits under the pointer. A whole-group drag
// holds the flyout's gripper and a single-tab drag holds the frontmost tab's gripper. Without a
// root group the window is not moved.
void TopLevelWindow::SetDragPosition(Point const& point, bool wholeGroup) {
  WorkspaceFrame* root = GetRootFrame();
  if (root == nullptr) return;
  moxui::controls::UI_TabWell* well = root->GetTabWell();
  Rect grip;
  if (wholeGroup) {
    // With no flyout the grip stays empty and falls back to the client-area corner below.
    if (moxui::controls::UI_TabWellFlyout* flyout = well->GetFlyout()) grip = flyout->GetGlobalGripperRect();
  } else if (moxui::controls::UI_TabItem* item = well->GetTabItem(well->GetFrontmost())) {
    grip = item->GetGlobalGripperRect();
  }
  Rect const structure = UI_GetGlobalStructureRect();
  // Without a gripper on screen the pointer holds the window by the top-left of its panel area.
  if (grip.IsEmpty()) grip = Rect(UI_GetGlobalClientRect().left, UI_GetGlobalClientRect().top, 0, 0);
  // The grip's offset from the window's structure corner is subtracted. For example, point
  // (500,300), grip left 120, top 40, 40x20, structure left 100, top 30 gives x = 500-20-20 = 460
  // and y = 300-10-10 = 280.
  Point position(point.x - grip.width / 2 - (grip.left - structure.left),
                 point.y - grip.height / 2 - (grip.top - structure.top));
  Rect monitor;
  moxui::utility::MonitorInfo* monitors =
      mWorkspaceModel != nullptr ? mWorkspaceModel->MOX_GetMonitorInfo() : nullptr;
  // Only the vertical coordinate is corrected, and only upward: a top-left above the monitor under
  // the pointer is pulled down to that monitor's top. Positions off its left, right or bottom are
  // kept.
  if (monitors != nullptr && monitors->GetMonitorRectFromPoint(point, monitor) &&
      !monitor.Contains(position) && position.y < monitor.top) {
    position.y = monitor.top;
  }
  UI_Move(position);
}

namespace {

// Null-tolerant lookup shared by all overlay methods, so a window without a workspace simply gets
// no overlay.
DragServiceInterface* DragServiceOf(Workspace* workspace) {
  return workspace != nullptr ? workspace->GetDragService() : nullptr;
}

}  // namespace

DropZoneOverlayWindow* TopLevelWindow::CreateDropZoneOverlay(TabDragger* dragger, Point const& point,
                                                             WorkspaceFrame* target) {
  DragServiceInterface* service = DragServiceOf(mWorkspaceModel);
  if (service == nullptr) {
    DestroyDropZoneOverlay();
    return nullptr;
  }
  // The window and its current overlay member are handed to the service along with the dragger,
  // point and target group.
  return service->CreateDropZoneOverlay(*this, dragger, point, target, mDropZoneOverlay);
}

DropZoneOverlayWindow* TopLevelWindow::CreateEdgeDropZoneOverlay(TabDragger* dragger, Point const& point) {
  DragServiceInterface* service = DragServiceOf(mWorkspaceModel);
  return service != nullptr ? service->CreateEdgeDropZoneOverlay(*this, dragger, point) : nullptr;
}

DropZoneOverlayWindow* TopLevelWindow::CreateFrameDropZoneOverlay(TabDragger* dragger, Point const& point,
                                                                  WorkspaceFrame* target) {
  DragServiceInterface* service = DragServiceOf(mWorkspaceModel);
  return service != nullptr ? service->CreateFrameDropZoneOverlay(*this, dragger, point, target) : nullptr;
}

// The service decides whether the stored overlay is of the requested kind; the two getters below
// follow the same pattern.
DropZoneOverlayWindow* TopLevelWindow::GetDropZoneOverlay() const {
  DragServiceInterface* service = DragServiceOf(mWorkspaceModel);
  return service != nullptr ? service->AsDropZoneOverlay(mDropZoneOverlay.get()) : nullptr;
}

EdgeDropZoneOverlayWindow* TopLevelWindow::GetEdgeDropZoneOverlay() const {
  DragServiceInterface* service = DragServiceOf(mWorkspaceModel);
  return service != nullptr ? service->AsEdgeDropZoneOverlay(mDropZoneOverlay.get()) : nullptr;
}

FrameDropZoneOverlayWindow* TopLevelWindow::GetFrameDropZoneOverlay() const {
  DragServiceInterface* service = DragServiceOf(mWorkspaceModel);
  return service != nullptr ? service->AsFrameDropZoneOverlay(mDropZoneOverlay.get()) : nullptr;
}

void TopLevelWindow::DestroyDropZoneOverlay() {
  if (!mDropZoneOverlay) return;
  boost::intrusive_ptr<OS_OverlayWindow> overlay;
  // The member is emptied before fading and detaching, so a nested call during those steps finds
  // no overlay and returns early; the local pointer keeps the overlay alive until the function
  // ends.
  overlay.swap(mDropZoneOverlay);
  // An overlay without a native window of its own has nothing to fade.
  if (overlay->OSWindowBacked()) overlay->UI_SetOpacity(0.0f);
  overlay->DetachFromParent();
}

}  // namespace moxworkspace::workspace
