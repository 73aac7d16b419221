#include "moxworkspace/dragdrop/SplitterDragger.h"

#include "moxcore/geom/Rounding.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxworkspace/model/TopLevelWindow.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointF;
using Point = moxcore::geom::PointT<long>;

SplitterDragger::SplitterDragger(TopLevelWindow* window, Point const& globalPoint)
    : Tracker(window != nullptr ? window->GetWorkspace() : nullptr, kWantsKeyEvents), mWindow(window) {
  LayoutManager* manager = mWindow != nullptr ? mWindow->GetLayoutManager() : nullptr;
  if (manager == nullptr) return;
  Point const local = ToWindow(globalPoint);
  manager->AcquireTracker(local.x, local.y, mLayoutTracker);
}

SplitterDragger::~SplitterDragger() {
  Finish();
  mLayoutTracker.reset();
  // The host hears the end last, once the line has settled.
  mNotifier.reset();
}

Point SplitterDragger::ToWindow(Point const& global) const {
  if (mWindow == nullptr) return global;
  PointF const local =
      mWindow->UI_GlobalToLocal(PointF(static_cast<float>(global.x), static_cast<float>(global.y)));
  return moxcore::geom::RoundScaled(local);
}

void SplitterDragger::Begin(Point const& point, bool* endNow) {
  if (endNow != nullptr) *endNow = false;
  LayoutManager* manager = mWindow != nullptr ? mWindow->GetLayoutManager() : nullptr;
  if (manager == nullptr || mAdjustingMarked) return;
  manager->SetUserAdjustingSplitter(true);
  mAdjustingMarked = true;
  if (!mLayoutTracker) {
    // Without a line under the press the drag moves nothing, but it holds the mouse all the same, so
    // that the release ends it.
    Tracker::Begin(point, endNow);
    return;
  }
  mLayoutTracker->BeginTracking(ToWindow(point));
  mLayoutTracking = true;
  mNotifier = std::make_unique<Workspace::NotifySplitterDragBeginAndEnd>(GetTrackerWorkspace(), mWindow);
  Tracker::Begin(point, endNow);
}

void SplitterDragger::Track(Point const& point, moxui::ui::KeyboardEvent const*) {
  if (!mLayoutTracker || !mLayoutTracking) return;
  mLayoutTracker->TrackTo(ToWindow(point));
}

void SplitterDragger::End() {
  Tracker::End();
  Finish();
}

void SplitterDragger::Finish() {
  Tracker::End();
  if (mLayoutTracking) {
    mLayoutTracking = false;
    mLayoutTracker->EndTracking();
  }
  if (mAdjustingMarked) {
    mAdjustingMarked = false;
    // The window may have closed under the drag; its layout is gone then.
    if (mWindow != nullptr && mWindow->GetLayoutManager() != nullptr) {
      mWindow->GetLayoutManager()->SetUserAdjustingSplitter(false);
    }
  }
}

void SplitterDragger::DoKeyEvent(moxui::ui::KeyboardEvent const& event) {
  if (event.IsDown() && event.GetOSCode() == moxui::ui::Keys::kEscape) Cancel();
}

}  // namespace moxworkspace::workspace
