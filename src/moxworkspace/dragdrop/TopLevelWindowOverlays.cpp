/*
 * Handles a top-level window's part in a tab drag: placing the interim window under the pointer,
 * and building, querying and removing the one drop-zone overlay the window keeps in
 * mDropZoneOverlay. CreateDropZoneOverlay tries an edge overlay first and falls back to a frame
 * overlay over the target group, then puts whichever was made in place of the old one. The three
 * getters tell the overlay's kind by dynamic_cast on that single stored pointer.
 * DestroyDropZoneOverlay empties the member before it fades and detaches the overlay.
 */
#include <exception>

#include "moxui/controls/UI_TabItem.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/controls/UI_TabWellFlyout.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxworkspace/dragdrop/EdgeDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/FrameDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/TabDragger.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

// The window's part in a tab drag: following the pointer with the interim window, and making, keeping
// and removing the drop-zone overlay shown over it.

namespace moxworkspace::workspace {

using Point = TopLevelWindow::Point;
using Rect = TopLevelWindow::Rect;

void TopLevelWindow::SetDragPosition(Point const& point, bool wholeGroup) {
  WorkspaceFrame* root = GetRootFrame();
  if (root == nullptr) return;
  moxui::controls::UI_TabWell* well = root->GetTabWell();
  Rect grip;
  if (wholeGroup) {
    if (moxui::controls::UI_TabWellFlyout* flyout = well->GetFlyout()) grip = flyout->GetGlobalGripperRect();
  } else if (moxui::controls::UI_TabItem* item = well->GetTabItem(well->GetFrontmost())) {
    grip = item->GetGlobalGripperRect();
  }
  Rect const structure = UI_GetGlobalStructureRect();
  // Without a gripper on screen the pointer holds the window by the top-left of its panel area.
  if (grip.IsEmpty()) grip = Rect(UI_GetGlobalClientRect().left, UI_GetGlobalClientRect().top, 0, 0);
  // The gripper's centre lands under the pointer; e.g. point (500,300), grip 20x10 at (110,40),
  // structure at (100,30): x = 500-10-10 = 480, y = 300-5-10 = 285.
  Point position(point.x - grip.width / 2 - (grip.left - structure.left),
                 point.y - grip.height / 2 - (grip.top - structure.top));
  Rect monitor;
  moxui::utility::MonitorInfo* monitors =
      mWorkspaceModel != nullptr ? mWorkspaceModel->MOX_GetMonitorInfo() : nullptr;
  // Only a window whose top would sit above the monitor under the pointer is pushed down; sideways
  // or lower overhangs are left as they are.
  if (monitors != nullptr && monitors->GetMonitorRectFromPoint(point, monitor) &&
      !monitor.Contains(position) && position.y < monitor.top) {
    position.y = monitor.top;
  }
  UI_Move(position);
}

DropZoneOverlayWindow* TopLevelWindow::CreateDropZoneOverlay(TabDragger* dragger, Point const& point,
                                                             WorkspaceFrame* target) {
  // Dropping the window's only content onto its own edges would change nothing.
  bool offerEdges = true;
  WorkspaceFrame* source = dragger != nullptr ? dragger->GetSourceGroup() : nullptr;
  // Edges are withheld when the dragged tabs come from this window, it has fewer than two groups,
  // and the drag carries the whole group or that group's single tab.
  if (source != nullptr && source->GetTopLevelWindow() == this && GetFrameCount() < 2 &&
      (dragger->IsWholeGroup() || source->GetTabCount() <= 1)) {
    offerEdges = false;
  }
  boost::intrusive_ptr<DropZoneOverlayWindow> made;
  if (offerEdges) made = CreateEdgeDropZoneOverlay(dragger, point);
  // The frame overlay is tried only when no edge overlay was made: edges withheld, pointer outside
  // every edge zone, zone too thin, or construction threw.
  if (!made && target != nullptr) made = CreateFrameDropZoneOverlay(dragger, point, target);
  // The old overlay goes even when nothing new was made, so the member may end up null.
  DestroyDropZoneOverlay();
  mDropZoneOverlay = made;
  return made.get();
}

DropZoneOverlayWindow* TopLevelWindow::CreateEdgeDropZoneOverlay(TabDragger* dragger, Point const& point) {
  Rect zoneRect;
  std::vector<Point> polygon;
  DropZone::DropType const type = GetEdgeDropZone(point, zoneRect, polygon);
  // Edge zones under 3 pixels wide or high get no overlay.
  if (type == DropZone::DropNone || zoneRect.width < 3 || zoneRect.height < 3) return nullptr;
  try {
    return new EdgeDropZoneOverlayWindow(this, dragger, point, zoneRect, polygon, type, false);
  } catch (std::exception const&) {
    // No overlay can be shown there; the drag goes on without one.
    return nullptr;
  }
}

DropZoneOverlayWindow* TopLevelWindow::CreateFrameDropZoneOverlay(TabDragger* dragger, Point const& point,
                                                                  WorkspaceFrame* target) {
  if (target == nullptr || target->GetFrontTabPanel() == nullptr) return nullptr;
  Rect const frameRect = target->UI_LocalToGlobal(target->GetFrameRect());
  std::vector<long> exclusions;
  // Exclusions come from the group's own window when it has one, else from this window.
  TopLevelWindow* window = target->GetTopLevelWindow() != nullptr ? target->GetTopLevelWindow() : this;
  window->CalculateDropZoneExclusionsForEdges(frameRect, exclusions);
  // A group too small for an overlay offers no zones; the drag goes on without one.
  if (FrameDropZoneOverlayWindow::OverlayRectFor(frameRect, exclusions).IsEmpty()) return nullptr;
  try {
    return new FrameDropZoneOverlayWindow(dragger, point, frameRect, exclusions, target, false);
  } catch (std::exception const&) {
    return nullptr;
  }
}

DropZoneOverlayWindow* TopLevelWindow::GetDropZoneOverlay() const {
  return dynamic_cast<DropZoneOverlayWindow*>(mDropZoneOverlay.get());
}

EdgeDropZoneOverlayWindow* TopLevelWindow::GetEdgeDropZoneOverlay() const {
  return dynamic_cast<EdgeDropZoneOverlayWindow*>(mDropZoneOverlay.get());
}

FrameDropZoneOverlayWindow* TopLevelWindow::GetFrameDropZoneOverlay() const {
  return dynamic_cast<FrameDropZoneOverlayWindow*>(mDropZoneOverlay.get());
}

void TopLevelWindow::DestroyDropZoneOverlay() {
  if (!mDropZoneOverlay) return;
  boost::intrusive_ptr<OS_OverlayWindow> overlay;
  // The member is emptied first, so the getters already answer null while the old overlay fades
  // and detaches.
  overlay.swap(mDropZoneOverlay);
  if (auto* window = dynamic_cast<OverlayWindow*>(overlay.get())) {
    window->UI_SetOpacity(0.0f);
  } else if (overlay->OSWindowBacked()) {
    overlay->UI_SetOpacity(0.0f);
  }
  overlay->DetachFromParent();
}

}  // namespace moxworkspace::workspace
