/*
 * Moves a tab, or a whole group, between groups and windows under the pointer. The constructor
 * measures the rectangle the dragged content fills, and Begin records the start point and grab
 * offset and tells the host. Each Track finds the target window and group, starts once the pointer
 * is far enough away, tears content off when due, keeps a drop-zone overlay under the pointer and
 * resolves the pending drop. End applies the move if an overlay was showing, then settles the
 * interim window and the focus. The remove hooks clear target state tied to a group or window the
 * model takes away mid-drag.
 */
#include "moxworkspace/dragdrop/TabDragger.h"

#include <algorithm>
#include <cmath>

#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/FrameDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/ScIncDec.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using moxcore::geom::PointF;

TabDragger::TabDragger(WorkspaceFrame* group, bool wholeGroup, unsigned long tabIndex)
    : Tracker(group != nullptr ? group->GetWorkspace() : nullptr, kWantsKeyEvents),
      mWorkspace(group != nullptr ? group->GetWorkspace() : nullptr),
      mStartGroup(group),
      mSourceGroup(group),
      mLastAppliedGroup(group),
      mTabIndex(tabIndex),
      mWholeGroup(wholeGroup) {
  // With no group the workspace is null too, so Track and End return at once.
  if (group == nullptr) return;
  TabPanel* tab = group->GetTabPanel(tabIndex);
  // A whole-group drag carries the front panel, whatever tab was pressed.
  mDraggedPanel = wholeGroup ? group->GetFrontTabPanel() : tab;
  // A tab that is not in front may have no place on screen yet: the front panel's place stands for it.
  TabPanel* measured =
      tab != nullptr && !tab->UI_GetLocalRect(false).IsEmpty() ? tab : group->GetFrontTabPanel();
  if (measured != nullptr) {
    mDragRect = measured->UI_LocalToGlobal(measured->UI_GetLocalRect(false));
  } else {
    // With no panel to measure, the group's tab-panel area in global coordinates is used.
    mDragRect = group->UI_LocalToGlobal(group->GetTabPanelRect());
  }
  TopLevelWindow* window = group->GetTopLevelWindow();
  // When the window has more than one frame, each axis of the drag rectangle takes the group's
  // nearest snap size, converted to tab size. An axis changes only when its snap is nonzero and
  // its converted value is positive; a snap of (300, 0) converted to (290, 0) sets the width to
  // 290 and keeps the height.
  if (window != nullptr && window->GetFrameCount() > 1) {
    Point snap;
    group->GetLMFrame()->GetNearestSnapSize(snap);
    if (snap.x != 0 || snap.y != 0) {
      Point converted = snap;
      group->ConvertFrameToTabSize(converted);
      if (snap.x != 0 && converted.x > 0) mDragRect.width = converted.x;
      if (snap.y != 0 && converted.y > 0) mDragRect.height = converted.y;
    }
  }
}

TabDragger::~TabDragger() {
  try {
    // End runs once through mEnded, so a dragger that has already ended only drops its references
    // here.
    End();
  } catch (std::exception const&) {
    // A drop that fails leaves the panels where they are; the drag object still goes.
  }
  mDragSrcWindow.reset();
  mTabRects.clear();
  mTargetWindow.reset();
  mLastAppliedGroup.reset();
  mSourceGroup.reset();
  mStartGroup.reset();
}

// ---------------------------------------------------------------------------------------------------------
// Hooks

void TabDragger::RemoveGroupHook(TopLevelWindow* window, WorkspaceFrame* group) {
  if (window == nullptr || group == nullptr) return;
  // The local reference keeps the group alive through RemoveFrame, even when the window held the
  // last one.
  boost::intrusive_ptr<WorkspaceFrame> keep(group);
  if (LayoutManager* manager = window->GetLayoutManager();
      manager != nullptr && manager->HasMaximizedFrame()) {
    manager->SetMaximizedFrame(nullptr);
  }
  // The overlay and the target group would refer to the group that is going, so both are cleared
  // first.
  if (mTargetWindow == window) window->DestroyDropZoneOverlay();
  if (mTargetGroup == group) mTargetGroup = nullptr;
  // An empty group that still has hidden tabs or a removed-tab proxy is removed with true. Any
  // other group is first hidden and its native window kept by the base hook, then removed with
  // false.
  if (group->GetTabCount() == 0 && (group->HasHiddenTabs() || group->HasRemovedTabProxy())) {
    window->RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame>(group), true);
  } else {
    OS_TabDragger::RemoveGroupHook(window, group);
    window->RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame>(group), false);
  }
}

void TabDragger::RemoveWindowHook(TopLevelWindow* window) {
  if (window == nullptr || mWorkspace == nullptr) return;
  // The local reference keeps the window alive through RemoveWindow.
  boost::intrusive_ptr<TopLevelWindow> keep(window);
  // Target state tied to this window is dropped before the window goes.
  if (mTargetWindow == window) {
    window->DestroyDropZoneOverlay();
    mTargetWindow.reset();
    mTargetGroup = nullptr;
  }
  // Dropping the interim window here is what lets ReleaseEmptyDragSrcWindow and End see that it is
  // gone.
  if (mDragSrcWindow == window) mDragSrcWindow.reset();
  // The workspace keeps the window's data only when its layout has frames that can be reanimated.
  bool const keepData =
      window->GetLayoutManager() != nullptr && window->GetLayoutManager()->HasAnyReanimatableFrames();
  // The drag holds the mouse with the main window, which is never removed, so a removed window may
  // close at once: keeping its native window would only leave the keyboard with a dead window.
  mWorkspace->RemoveWindow(window, keepData);
}

// ---------------------------------------------------------------------------------------------------------
// Tracking

void TabDragger::Begin(Point const& point, bool* endNow) {
  if (endNow != nullptr) *endNow = false;
  // mBegun gates Track and End; mStarted turns true only later, once the pointer has moved far
  // enough.
  mBegun = true;
  mStartPoint = point;
  mLastPoint = point;
  TabPanel* front = nullptr;
  if (mStartGroup) {
    Rect tabRect;
    mStartGroup->GetTabRect(mStartGroup->GetFrontTabIndex(), tabRect);
    PointF const local =
        mStartGroup->UI_GlobalToLocal(PointF(static_cast<float>(point.x), static_cast<float>(point.y)));
    // The grab offset is the press position relative to the front tab's rectangle in the group's
    // local space, floored to whole units: a press at local (37.6, 12.2) over a tab at (20, 4)
    // gives (17, 8).
    mGrabOffset = Point(static_cast<long>(std::floor(local.x)) - tabRect.left,
                        static_cast<long>(std::floor(local.y)) - tabRect.top);
    front = mStartGroup->GetFrontTabPanel();
  }
  // The host hears the start even without a start group, with a null panel.
  if (mWorkspace != nullptr) mWorkspace->NotifyTabDragBegin(front);
  Tracker::Begin(point, endNow);
}

bool TabDragger::IsNoDock(ui::KeyboardEvent const* event) const {
  // Without an event, the modifier keys held now decide.
  return DropResolver::IsNoDock(event != nullptr ? event->GetModKey() : ui::GetCurrentModKeys());
}

TopLevelWindow* TabDragger::WindowUnder(Point const& point) const {
  if (mWorkspace == nullptr) return nullptr;
  auto* window = dynamic_cast<TopLevelWindow*>(mWorkspace->GetTopLevelWindowFromPos(point));
  // No window, or a window that is neither interim nor the drag source, is the answer at once;
  // only the interim window or the drag source makes it look below.
  if (window == nullptr || (!window->IsInterim() && window != mDragSrcWindow.get())) return window;
  // The interim window rides under the pointer: whatever lies below it is what the pointer is over.
  ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false);
  if (manager == nullptr) return nullptr;
  moxui::platform::Platform& platform = manager->GetPlatform();
  // Takes the first window in the platform's z-order that is visible, not transparent, not
  // minimized, contains the point, and is neither interim nor the drag source. A matching handle
  // with no TopLevelWindow behind it ends the search with null.
  for (ui::PlatformWindow handle : platform.GetZOrder()) {
    if (!platform.IsVisible(handle)) continue;
    if ((platform.GetExStyle(handle) & moxui::platform::exstyle::kTransparent) != 0) continue;
    if ((platform.GetStyle(handle) & moxui::platform::style::kMinimize) != 0) continue;
    if (!platform.GetWindowRect(handle).Contains(point)) continue;
    auto* candidate = dynamic_cast<TopLevelWindow*>(ui::OS_Window::FromPlatformWindow(handle));
    if (candidate != nullptr && (candidate->IsInterim() || candidate == mDragSrcWindow.get())) continue;
    return candidate;
  }
  return nullptr;
}

void TabDragger::UpdateTarget(bool noDock) {
  // The target group is found afresh on each call. A window that takes no tabs or has no layout
  // counts as no window, and so does any window while the no-dock modifier is held.
  mTargetGroup = nullptr;
  TopLevelWindow* candidate = WindowUnder(mLastPoint);
  if (candidate != nullptr &&
      (!candidate->AcceptsTabs() || noDock || candidate->GetLayoutManager() == nullptr)) {
    candidate = nullptr;
  }
  if (candidate != nullptr) mTargetGroup = candidate->GetFrameFromPos(mLastPoint);
  // Changing the target window destroys the old window's overlay, so no overlay is left on a
  // window that is no longer the target.
  if (candidate != mTargetWindow.get()) {
    if (mTargetWindow) mTargetWindow->DestroyDropZoneOverlay();
    mTargetWindow = candidate;
  }
  // Over the source group, the cached tab rectangles are refreshed once after the pointer comes
  // back from another group. Over any other group they are marked stale, and the drop type is
  // reset when that window shows no overlay.
  if (mTargetGroup != nullptr && mTargetGroup == mSourceGroup.get()) {
    if (mTabWellChanged) {
      mTabRects = mSourceGroup->GetTabRects();
      mTabWellChanged = false;
    }
  } else if (mTargetGroup != nullptr) {
    mTabWellChanged = true;
    if (mTargetWindow->GetDropZoneOverlay() == nullptr) mDropType = DropZone::DropNone;
  }
}

bool TabDragger::IsWholeFloatingContent() const {
  if (!mSourceGroup) return false;
  TopLevelWindow* window = mSourceGroup->GetTopLevelWindow();
  // When this holds, TearOffWhenDue moves the content even without the no-dock modifier.
  return window != nullptr && !window->IsMain() && window != mDragSrcWindow.get() &&
         DropResolver::IsWholeContentOf(window, GetCarried());
}

WorkspaceFrame* TabDragger::CarrierGroup() const {
  // While the source group exists it carries the content; without it, the interim window's root
  // frame does.
  if (mSourceGroup) return mSourceGroup.get();
  return mDragSrcWindow ? mDragSrcWindow->GetRootFrame() : nullptr;
}

DropResolver::Carried TabDragger::GetCarried() const {
  DropResolver::Carried carried;
  carried.source = mSourceGroup.get();
  carried.carrier = CarrierGroup();
  carried.dragged = mDraggedPanel.get();
  carried.wholeGroup = mWholeGroup;
  carried.tabIndex = mTabIndex;
  return carried;
}

namespace {

bool InTabWell(WorkspaceFrame* group, TabDragger::Point const& point) { return DropResolver::InTabWell(group, point); }

}  // namespace

// One pointer position: find the window and group under it, start or tear off when it is time, let the
// overlay follow the pointer (or show one), resolve what a drop now would do, and carry the interim
// window along.
void TabDragger::Track(Point const& point, ui::KeyboardEvent const* event) {
  // A call that comes back in while a move is applied (mInProgress nonzero), or that comes after
  // End, before Begin, or without a start group or workspace, is ignored.
  if (mInProgress != 0 || mEnded || !mBegun || !mStartGroup || mWorkspace == nullptr) return;
  // The last point is kept so that key events can replay it.
  mLastPoint = point;
  bool const noDock = IsNoDock(event);
  UpdateTarget(noDock);
  bool inEdge = InEdgeZone(point);
  // Until the drag starts, moves within the start distance do nothing more.
  if (!mStarted && !StartWhenFarEnough(point, event, noDock, inEdge)) return;
  TearOffWhenDue(event, noDock, inEdge);
  DropZoneOverlayWindow* overlay = FollowOverlay(point, inEdge);
  // With no overlay left over the target window, the move is tried directly, and a new overlay is
  // shown when the pointer is over a group or an edge zone.
  if (overlay == nullptr && mTargetWindow) {
    MoveWithoutOverlay(point, event);
    if (mTargetGroup != nullptr || inEdge) ShowOverlay(point);
  }
  // The pending drop is worked out again on every move and cleared in End.
  mPending = ResolveTarget();
  FollowWithInterimWindow(point);
}

bool TabDragger::InEdgeZone(Point const& point) const {
  if (!mTargetWindow) return false;
  Rect edgeRect;
  std::vector<Point> polygon;
  if (mTargetWindow->GetEdgeDropZone(point, edgeRect, polygon) == DropZone::DropNone) return false;
  // The only content of a window is not offered that window's own edges.
  return !DropResolver::IsWholeContentOf(mTargetWindow.get(), GetCarried());
}

bool TabDragger::StartWhenFarEnough(Point const& point, ui::KeyboardEvent const* event, bool noDock,
                                    bool& inEdge) {
  double const dx = static_cast<double>(point.x - mStartPoint.x);
  double const dy = static_cast<double>(point.y - mStartPoint.y);
  // The straight-line distance is used: from a press at (100, 100), a move to (103, 104) is 5 away
  // and starts the drag only if 5 exceeds kStartDistance.
  if (std::sqrt(dx * dx + dy * dy) <= kStartDistance) return false;
  SetDragCursor(mWholeGroup ? moxui::utility::cursors::kGroupDrag : moxui::utility::cursors::kTabDrag);
  mStarted = true;
  // Outside an edge zone the content is moved at once, and the target and edge zone are then
  // looked up again for the new state.
  if (!inEdge) {
    ApplyMove(event, false);
    UpdateTarget(noDock);
    inEdge = InEdgeZone(point);
  }
  return true;
}

void TabDragger::TearOffWhenDue(ui::KeyboardEvent const* event, bool noDock, bool& inEdge) {
  // Tear-off is due when the no-dock modifier is held before any interim window exists, or
  // whenever the carried content is all of a floating window.
  if ((noDock && !mDragSrcWindow) || IsWholeFloatingContent()) {
    ApplyMove(event, false);
    UpdateTarget(noDock);
    if (mTargetGroup != nullptr) mTargetGroup->UI_UpdateNow();
    inEdge = InEdgeZone(mLastPoint);
  }
  // With no group, edge zone, target window or interim window under the drag, the content is moved
  // as well.
  if (mTargetGroup == nullptr && !inEdge && !mTargetWindow && !mDragSrcWindow) ApplyMove(event, false);
}

DropZoneOverlayWindow* TabDragger::FollowOverlay(Point const& point, bool inEdge) {
  DropZoneOverlayWindow* overlay = mTargetWindow ? mTargetWindow->GetDropZoneOverlay() : nullptr;
  if (overlay == nullptr) return nullptr;
  // Leaving the overlay's rectangle destroys it; the drop type is kept only over an edge zone.
  if (!overlay->GetGlobalRect().Contains(point)) {
    mTargetWindow->DestroyDropZoneOverlay();
    if (!inEdge) mDropType = DropZone::DropNone;
    return nullptr;
  }
  // A one-zone overlay needs no hit test: its active zone is the drop type.
  if (overlay->GetZoneCount() <= 1) {
    mDropType = overlay->GetActiveDropZone();
    return overlay;
  }
  DropZone::DropType const zone = overlay->DropZoneFromPoint(point);
  auto* frameOverlay = dynamic_cast<FrameDropZoneOverlayWindow*>(overlay);
  // Over the source group's own strip the tab moves along it, without an overlay.
  if (zone == DropZone::DropTabWell && frameOverlay != nullptr && mSourceGroup &&
      frameOverlay->GetRootFrame() == mSourceGroup.get()) {
    mTargetWindow->DestroyDropZoneOverlay();
    return nullptr;
  }
  // The overlay repaints and the feedback hook fires only when the zone under the pointer changes.
  if (zone != mDropType) {
    mDropType = zone;
    overlay->UI_Invalidate();
    Feedback(0);
  }
  return overlay;
}

void TabDragger::MoveWithoutOverlay(Point const& point, ui::KeyboardEvent const* event) {
  // Over a target's tab strip the drop becomes a tab-well drop, and the content moves at once only
  // within its own group. An empty main window also takes the content directly.
  if (mTargetGroup != nullptr && InTabWell(mTargetGroup, point)) {
    mDropType = DropZone::DropTabWell;
    if (mTargetGroup == mSourceGroup.get()) ApplyMove(event, false);
  } else if (mTargetGroup == nullptr && mTargetWindow->IsMain() && mTargetWindow->GetRootFrame() == nullptr) {
    ApplyMove(event, false);
  }
}

void TabDragger::FollowWithInterimWindow(Point const& point) {
  if (!mDragSrcWindow) return;
  // An interim window whose root frame has emptied is released; otherwise it follows the pointer.
  if (mDragSrcWindow->GetRootFrame() == nullptr) {
    ReleaseEmptyDragSrcWindow();
  } else {
    mDragSrcWindow->SetDragPosition(point, mWholeGroup);
  }
}

void TabDragger::ShowOverlay(Point const& point) {
  // Over its own tab strip the dragged tab only moves along it.
  if (mSourceGroup && mTargetGroup == mSourceGroup.get() && InTabWell(mSourceGroup.get(), point)) return;
  WorkspaceFrame* group = DropResolver::OverlayGroup(mTargetGroup, GetCarried());
  DropZoneOverlayWindow* overlay = mTargetWindow->CreateDropZoneOverlay(this, point, group);
  if (overlay == nullptr) return;
  overlay->UI_SetOpacity(0.15f);
  overlay->UI_Show(true);
  // The carried window stays above the overlay: the tint is for the target, not for what is carried.
  if (mDragSrcWindow) mDragSrcWindow->UI_BringToTop();
  // The drop type starts as the new overlay's active zone. A one-zone overlay fires feedback here,
  // because FollowOverlay never reports a change for it.
  mDropType = overlay->GetActiveDropZone();
  if (overlay->GetZoneCount() == 1) Feedback(0);
}

void TabDragger::DoKeyEvent(ui::KeyboardEvent const& event) {
  // Escape cancels. Any other key event replays the last point, so changing the modifiers switches
  // docking off or on without moving the pointer.
  if (event.IsDown() && event.GetKey() == ui::Keys::kEscape) {
    Cancel();
    return;
  }
  Track(mLastPoint, &event);
}

void TabDragger::ReleaseEmptyDragSrcWindow() {
  // The removal goes through RemoveWindowHook, which also clears mDragSrcWindow.
  if (mDragSrcWindow && mDragSrcWindow->GetRootFrame() == nullptr) RemoveWindowHook(mDragSrcWindow.get());
}

// ---------------------------------------------------------------------------------------------------------
// End

void TabDragger::End() {
  // mEnded lets End run once, whether the tracker or the destructor calls it.
  if (mEnded) return;
  mEnded = true;
  mPending.reset();
  Tracker::End();
  // A dragger that never began moved nothing and told the host nothing.
  if (mWorkspace == nullptr || !mBegun) return;
  bool const mainWithoutRoot =
      mTargetWindow && mTargetWindow->IsMain() && mTargetWindow->GetRootFrame() == nullptr;
  // The move is applied only for a drag that started, was not cancelled, and ends over an overlay
  // or over a main window with no root frame.
  if (mStarted && mTargetWindow && (mTargetWindow->GetDropZoneOverlay() != nullptr || mainWithoutRoot) &&
      !HasBeenCancelled()) {
    ApplyMove(nullptr, true);
  }
  if (mTargetWindow) mTargetWindow->DestroyDropZoneOverlay();
  if (mDragSrcWindow) {
    if (mDragSrcWindow->GetRootFrame() == nullptr) {
      ReleaseEmptyDragSrcWindow();
    } else {
      // The swap clears mDragSrcWindow before the workspace takes the window over as permanent.
      boost::intrusive_ptr<TopLevelWindow> window;
      window.swap(mDragSrcWindow);
      mWorkspace->MakeWindowPermanent(window);
    }
  }
  if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false)) manager->ClearPreviousFocus();
  // The source group may be gone (torn off, moved whole, emptied): the dragged panel keeps the focus then.
  TabPanel* focus = nullptr;
  // The source group counts only while it is still in a window and under a parent node.
  if (mSourceGroup && mSourceGroup->GetTopLevelWindow() != nullptr &&
      mSourceGroup->UI_GetParentNode() != nullptr) {
    focus = mSourceGroup->GetFrontTabPanel();
  }
  if (focus == nullptr && mDraggedPanel && mDraggedPanel->GetFrame() != nullptr) focus = mDraggedPanel.get();
  if (focus != nullptr) mWorkspace->SetFocusedTabPanel(focus);
  // The host hears the end even when no panel gets the focus, with null.
  mWorkspace->NotifyTabDragEnd(focus);
}

}  // namespace moxworkspace::workspace
