#pragma once

#include <memory>

#include "moxcore/geom/Point.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/native/OS_Tracker.h"

namespace moxworkspace::workspace {

class Workspace;

// A drag in progress: the modal object the workspace owns while the mouse button is held. From Begin on
// it holds the framework's input capture with the main window's native window, and through it alone it
// sees every move, the release, every key and the loss of the mouse; the release and the loss end the
// drag through the workspace (ReleaseTracker). Mouse-over highlighting stays off for its whole life.
class Tracker : public OS_Tracker {
 public:
  enum Flag : unsigned char {
    kWantsKeyEvents = 1,
    kWantsIdleEvents = 2,
    kTracking = 4,
    kCancelled = 8,
  };

  Tracker(Workspace* workspace, unsigned char flags);
  ~Tracker() override;

  bool WantsKeyEvents() const override { return (mFlags & kWantsKeyEvents) != 0; }
  bool WantsIdleEvents() const override { return (mFlags & kWantsIdleEvents) != 0; }
  // Takes the mouse; the out flag is cleared (a tracker never asks to end at once here).
  void Begin(moxcore::geom::PointT<long> const& point, bool* endNow) override;
  void Track(moxcore::geom::PointT<long> const& point, moxui::ui::KeyboardEvent const* event) override = 0;
  // Gives the mouse back when the drag still holds it.
  void End() override;
  void DoIdleEvent(moxui::ui::OS_Event const&) override {}
  void DoKeyEvent(moxui::ui::KeyboardEvent const&) override {}
  // Marks the drag cancelled and warns the user.
  void Cancel() override;
  bool HasBeenCancelled() const override { return (mFlags & kCancelled) != 0; }
  bool IsTracking() const { return (mFlags & kTracking) != 0; }

  Workspace* GetTrackerWorkspace() const { return mWorkspace; }

 protected:
  // The cursor shown for the rest of the drag (a resource cursor id; negative: the framework's choice).
  void SetDragCursor(int cursorId);

 private:
  class Capture;

  void ReleaseMouse();

  unsigned char mFlags;
  long mReserved[2] = {0, 0};
  moxui::ui::UI_NodeManager::SuspendMouseOverUpdates mSuspendMouseOver;
  Workspace* mWorkspace;
  std::unique_ptr<Capture> mCapture;
  int mCursor = -1;
};

}  // namespace moxworkspace::workspace
