#pragma once

#include <memory>

#include "moxcore/geom/Point.h"
#include "moxworkspace/dragdrop/Tracker.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/Workspace.h"

namespace moxworkspace::workspace {

class TopLevelWindow;

// Drags the dividing line under the press in one window: the window's layout tracker moves the line
// (with its crossing lines, limits and snapping); this object feeds it the pointer and tells the host
// when the drag begins and ends.
class SplitterDragger : public Tracker {
 public:
  // The point is global; without a line under it the dragger does nothing until it is released.
  SplitterDragger(TopLevelWindow* window, moxcore::geom::PointT<long> const& globalPoint);
  ~SplitterDragger() override;

  void Begin(moxcore::geom::PointT<long> const& point, bool* endNow) override;
  void Track(moxcore::geom::PointT<long> const& point, moxui::ui::KeyboardEvent const* event) override;
  void End() override;
  void DoKeyEvent(moxui::ui::KeyboardEvent const& event) override;

  bool HasLayoutTracker() const { return mLayoutTracker != nullptr; }

 private:
  moxcore::geom::PointT<long> ToWindow(moxcore::geom::PointT<long> const& global) const;
  // Ends the layout tracker and clears the user-adjusting mark, each once and only when set.
  void Finish();

  TopLevelWindow* mWindow;
  std::unique_ptr<Workspace::NotifySplitterDragBeginAndEnd> mNotifier;
  std::unique_ptr<LayoutManager::Tracker> mLayoutTracker;
  bool mAdjustingMarked = false;
  bool mLayoutTracking = false;
};

}  // namespace moxworkspace::workspace
