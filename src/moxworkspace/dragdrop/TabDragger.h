#pragma once

#include <optional>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxworkspace/dragdrop/DropResolver.h"
#include "moxworkspace/dragdrop/OS_TabDragger.h"
#include "moxworkspace/dragdrop/Tracker.h"
#include "moxworkspace/layout/DropZone.h"

namespace moxworkspace::workspace {

class DropZoneOverlayWindow;
class TabPanel;
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;

// Drags one tab, or a whole panel group by its gripper: within its own tab strip, into another group's
// strip, onto a group's edges or centre, onto a window's edges, or out of every window into a new
// floating window. Outside every window the panels travel in an interim window that follows the pointer.
class TabDragger : public OS_TabDragger, public Tracker {
 public:
  using Point = moxcore::geom::PointT<long>;
  using Rect = moxcore::geom::RectT<long>;

  // The pointer must move further than this from the press before anything moves.
  static constexpr double kStartDistance = 5.0;
  // The modifier key that keeps the dragged panels out of every window.
  static constexpr unsigned kNoDockModKey = DropResolver::kNoDockModKey;

  TabDragger(WorkspaceFrame* group, bool wholeGroup, unsigned long tabIndex);
  ~TabDragger() override;

  // ---- OS_TabDragger ----
  void RemoveGroupHook(TopLevelWindow* window, WorkspaceFrame* group) override;
  void RemoveWindowHook(TopLevelWindow* window) override;

  // ---- Tracker ----
  void Begin(Point const& point, bool* endNow) override;
  void Track(Point const& point, moxui::ui::KeyboardEvent const* event) override;
  void End() override;
  void DoKeyEvent(moxui::ui::KeyboardEvent const& event) override;

  // ---- Queries ----
  bool IsWholeGroup() const { return mWholeGroup; }
  bool HasStarted() const { return mStarted; }
  // The group that still holds the dragged tabs in its window; null once they travel in the interim window.
  WorkspaceFrame* GetSourceGroup() const { return mSourceGroup.get(); }
  WorkspaceFrame* GetStartGroup() const { return mStartGroup.get(); }
  TopLevelWindow* GetTargetWindow() const { return mTargetWindow.get(); }
  WorkspaceFrame* GetTargetGroup() const { return mTargetGroup; }
  TopLevelWindow* GetDragSrcWindow() const { return mDragSrcWindow.get(); }
  DropZone::DropType GetDropType() const { return mDropType; }
  Rect const& GetDragRect() const { return mDragRect; }
  // What a drop now would do, resolved at the last pointer move; null when it would do nothing there
  // (outside every window a drop keeps the panels in the interim window).
  DockRequest const* GetPendingRequest() const { return mPending ? &mPending->request : nullptr; }
  unsigned long GetTabIndex() const { return mTabIndex; }
  // What the drag carries, as the resolver sees it.
  DropResolver::Carried GetCarried() const;

  // Where dragged tabs would go in a group's strip (DropResolver::InsertIndexFor).
  static unsigned long InsertIndexFor(WorkspaceFrame const& group, Point const& globalPoint,
                                      std::vector<Rect> const& tabRects) {
    return DropResolver::InsertIndexFor(group, globalPoint, tabRects);
  }

 private:
  void UpdateTarget(bool noDock);
  // The steps of one pointer move.
  bool InEdgeZone(Point const& point) const;
  bool StartWhenFarEnough(Point const& point, moxui::ui::KeyboardEvent const* event, bool noDock, bool& inEdge);
  void TearOffWhenDue(moxui::ui::KeyboardEvent const* event, bool noDock, bool& inEdge);
  // Lets the shown overlay follow the pointer; answers it, or null once there is none.
  DropZoneOverlayWindow* FollowOverlay(Point const& point, bool inEdge);
  void MoveWithoutOverlay(Point const& point, moxui::ui::KeyboardEvent const* event);
  void FollowWithInterimWindow(Point const& point);
  // The place the target window's overlay (or the strip under the pointer) stands for, as a request.
  std::optional<DropResolver::Target> ResolveTarget() const;
  // The window under the pointer that takes drops: interim windows are looked through.
  TopLevelWindow* WindowUnder(Point const& point) const;
  // The dragged tabs make up the whole of a floating window that is not the interim one.
  bool IsWholeFloatingContent() const;
  // The group that carries the dragged tabs now: the source group, else the interim window's.
  WorkspaceFrame* CarrierGroup() const;
  bool IsNoDock(moxui::ui::KeyboardEvent const* event) const;
  void ApplyMove(moxui::ui::KeyboardEvent const* event, bool final);
  void TearOff();
  void Drop(bool final);
  // Removes the group from its window when it is empty, and the window when it has no group left.
  void RemoveIfEmpty(boost::intrusive_ptr<WorkspaceFrame> const& group,
                     boost::intrusive_ptr<TopLevelWindow> const& window);
  void ReleaseEmptyDragSrcWindow();
  void ShowOverlay(Point const& point);

  Point mStartPoint;
  Point mGrabOffset;
  Point mLastPoint;
  Rect mDragRect;
  Workspace* mWorkspace;
  boost::intrusive_ptr<WorkspaceFrame> mStartGroup;
  boost::intrusive_ptr<WorkspaceFrame> mSourceGroup;
  boost::intrusive_ptr<TopLevelWindow> mTargetWindow;
  WorkspaceFrame* mTargetGroup = nullptr;
  long mInProgress = 0;
  DropZone::DropType mDropType = DropZone::DropTabWell;
  boost::intrusive_ptr<WorkspaceFrame> mLastAppliedGroup;
  DropZone::DropType mLastAppliedDropType = DropZone::DropTabWell;
  unsigned long mTabIndex;
  bool mWholeGroup;
  bool mStarted = false;
  bool mTabWellChanged = true;
  std::vector<Rect> mTabRects;
  boost::intrusive_ptr<TopLevelWindow> mDragSrcWindow;
  // The panel that was dragged, for focus once the drag is over whatever became of its groups.
  boost::intrusive_ptr<TabPanel> mDraggedPanel;
  std::optional<DropResolver::Target> mPending;
  bool mBegun = false;
  bool mEnded = false;
};

}  // namespace moxworkspace::workspace
