/*
 * Builds the draggers and drop-zone overlays that the workspace model asks for through
 * DragServiceInterface. A file-level Registration object makes the single instance the default
 * while this file's statics are initialised. Draggers come back as owned trackers. Overlays come
 * back as raw pointers to windows made with new, and CreateDropZoneOverlay also stores the chosen
 * one in the caller's shown pointer. The As methods narrow an overlay by dynamic_cast.
 */
#include "moxworkspace/dragdrop/DragService.h"

#include <exception>
#include <vector>

#include "moxworkspace/dragdrop/EdgeDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/FrameDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/SplitterDragger.h"
#include "moxworkspace/dragdrop/TabDragger.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

using Point = DragService::Point;
using Rect = moxcore::geom::RectT<long>;

namespace {

// Every workspace made after the library is loaded drags through this layer.
struct Registration {
  // Calls Instance here, so the service exists before any workspace asks for one.
  Registration() { Workspace::SetDefaultDragService(&DragService::Instance()); }
} const gRegistration;

}  // namespace

DragService& DragService::Instance() {
  static DragService service;
  return service;
}

std::unique_ptr<OS_Tracker> DragService::CreateTabDragger(WorkspaceFrame* group, bool wholeGroup,
                                                          unsigned long tabIndex) {
  return std::make_unique<TabDragger>(group, wholeGroup, tabIndex);
}

std::unique_ptr<OS_Tracker> DragService::CreateSplitterDragger(TopLevelWindow* window, Point const& point) {
  return std::make_unique<SplitterDragger>(window, point);
}

DropZoneOverlayWindow* DragService::CreateDropZoneOverlay(TopLevelWindow& window, TabDragger* dragger,
                                                          Point const& point, WorkspaceFrame* target,
                                                          boost::intrusive_ptr<OS_OverlayWindow>& shown) {
  // Dropping the window's only content onto its own edges would change nothing.
  bool const offerEdges = dragger == nullptr || !DropResolver::IsWholeContentOf(&window, dragger->GetCarried());
  boost::intrusive_ptr<DropZoneOverlayWindow> made;
  // The edge overlay is asked for first. The group overlay is tried only when the window made no
  // edge overlay and a target group was given.
  if (offerEdges) made = window.CreateEdgeDropZoneOverlay(dragger, point);
  if (!made && target != nullptr) made = window.CreateFrameDropZoneOverlay(dragger, point, target);
  // The window's previous overlay is destroyed only after the new one exists. Because made still
  // holds a reference, the returned pointer stays valid when shown takes it over.
  window.DestroyDropZoneOverlay();
  shown = made;
  return made.get();
}

DropZoneOverlayWindow* DragService::CreateEdgeDropZoneOverlay(TopLevelWindow& window, TabDragger* dragger,
                                                              Point const& point) {
  Rect zoneRect;
  std::vector<Point> polygon;
  DropZone::DropType const type = window.GetEdgeDropZone(point, zoneRect, polygon);
  // The edge overlay sits on zoneRect inset by one on each side, so a zone narrower or shorter
  // than 3 gets none.
  if (type == DropZone::DropNone || zoneRect.width < 3 || zoneRect.height < 3) return nullptr;
  try {
    return new EdgeDropZoneOverlayWindow(&window, dragger, point, zoneRect, polygon, type, false);
  } catch (std::exception const&) {
    // No overlay can be shown there; the drag goes on without one.
    return nullptr;
  }
}

DropZoneOverlayWindow* DragService::CreateFrameDropZoneOverlay(TopLevelWindow& window, TabDragger* dragger,
                                                               Point const& point, WorkspaceFrame* target) {
  // A group that has no front tab panel gets no overlay.
  if (target == nullptr || target->GetFrontTabPanel() == nullptr) return nullptr;
  Rect const frameRect = target->UI_LocalToGlobal(target->GetFrameRect());
  std::vector<long> exclusions;
  // For a target that is not yet in a top-level window, the pointed window's exclusions are used.
  TopLevelWindow* owner = target->GetTopLevelWindow() != nullptr ? target->GetTopLevelWindow() : &window;
  owner->CalculateDropZoneExclusionsForEdges(frameRect, exclusions);
  // A group too small for an overlay offers no zones; the drag goes on without one.
  if (FrameDropZoneOverlayWindow::OverlayRectFor(frameRect, exclusions).IsEmpty()) return nullptr;
  // Only std::exception failures are turned into a null result. Anything else thrown propagates to
  // the caller.
  try {
    return new FrameDropZoneOverlayWindow(dragger, point, frameRect, exclusions, target, false);
  } catch (std::exception const&) {
    return nullptr;
  }
}

DropZoneOverlayWindow* DragService::AsDropZoneOverlay(OS_OverlayWindow* overlay) const {
  // Yields null for overlays of other kinds, and for a null overlay.
  return dynamic_cast<DropZoneOverlayWindow*>(overlay);
}

EdgeDropZoneOverlayWindow* DragService::AsEdgeDropZoneOverlay(OS_OverlayWindow* overlay) const {
  return dynamic_cast<EdgeDropZoneOverlayWindow*>(overlay);
}

FrameDropZoneOverlayWindow* DragService::AsFrameDropZoneOverlay(OS_OverlayWindow* overlay) const {
  return dynamic_cast<FrameDropZoneOverlayWindow*>(overlay);
}

}  // namespace moxworkspace::workspace
