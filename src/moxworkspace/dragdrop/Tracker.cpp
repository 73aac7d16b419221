#include "moxworkspace/dragdrop/Tracker.h"

#include "moxui/ui/PointerCapture.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;

// The drag's one road for input. While the drag runs the framework hands this capture every mouse event
// and key, whichever window is under the pointer or active: moves go to Track, the release of the left
// button ends the drag and applies it, keys go to DoKeyEvent, and the loss of the mouse (the platform took
// it away, or another capture began) cancels the drag. It also keeps the cursor the drag's own while the
// pointer crosses views that would set theirs.
class Tracker::Capture : public ui::PointerCapture {
 public:
  explicit Capture(Tracker& tracker) : mTracker(tracker) {}

  void DoMouseEvent(ui::MouseEvent const& event) override {
    switch (event.GetAction()) {
      case ui::MouseAction::kMove:
      case ui::MouseAction::kDrag:
        mTracker.Track(event.GetGlobalPosition(), nullptr);
        if (mTracker.HasBeenCancelled()) Release(false);
        break;
      case ui::MouseAction::kUp:
        if (event.GetButton() == ui::MouseButton::kLeft) Release(false);
        break;
      default:
        break;
    }
  }

  void DoKeyboardEvent(ui::KeyboardEvent const& event) override {
    if (!mTracker.WantsKeyEvents()) return;
    mTracker.DoKeyEvent(event);
    if (mTracker.HasBeenCancelled()) Release(false);
  }

  bool DoCursor(moxcore::geom::PointF const&, unsigned) override {
    if (mTracker.mCursor < 0 || mTracker.mWorkspace == nullptr) return false;
    try {
      mTracker.mWorkspace->GetResourceManager()->SetCursor(mTracker.mCursor);
    } catch (std::exception const&) {
      return false;
    }
    return true;
  }

  // The framework marks a capture it takes away as cancelled before ending it; the drag ends cancelled
  // then. A capture the drag gives back itself ends without that mark.
  void CaptureEnded() override {
    if (HasBeenCancelled()) Release(true);
  }

 private:
  // The workspace ends the drag when it still holds this one. That destroys the tracker and this capture
  // with it: nothing may be touched afterwards.
  void Release(bool cancel) {
    Workspace* workspace = mTracker.mWorkspace;
    if (workspace != nullptr && workspace->GetTracker() == &mTracker) workspace->ReleaseTracker(cancel);
  }

  Tracker& mTracker;
};

namespace {

OS_TopLevelWindow* MainWindowOf(Workspace* workspace) {
  return workspace != nullptr ? workspace->GetMainTopLevelWindow() : nullptr;
}

}  // namespace

Tracker::Tracker(Workspace* workspace, unsigned char flags)
    : OS_Tracker(MainWindowOf(workspace)),
      mFlags(static_cast<unsigned char>(flags & (kWantsKeyEvents | kWantsIdleEvents))),
      mWorkspace(workspace) {}

Tracker::~Tracker() {
  ReleaseMouse();
}

void Tracker::Begin(moxcore::geom::PointT<long> const&, bool* endNow) {
  if (endNow != nullptr) *endNow = false;
  ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false);
  if (manager == nullptr) return;
  // A capture that was taken away once is not begun again.
  if (!mCapture || mCapture->HasBeenCancelled()) mCapture = std::make_unique<Capture>(*this);
  OS_TopLevelWindow* window = GetCaptureWindow();
  if (window == nullptr || window->GetPlatformWindow() == 0) return;
  manager->BeginInputCapture(mCapture.get(), window);
  mFlags |= kTracking;
}

void Tracker::End() {
  ReleaseMouse();
}

void Tracker::ReleaseMouse() {
  mFlags &= static_cast<unsigned char>(~kTracking);
  if (!mCapture) return;
  if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false)) manager->EndInputCapture(mCapture.get());
}

void Tracker::Cancel() {
  mFlags |= kCancelled;
  WarningBeep();
}

void Tracker::SetDragCursor(int cursorId) {
  mCursor = cursorId;
  if (cursorId < 0 || mWorkspace == nullptr) return;
  try {
    mWorkspace->GetResourceManager()->SetCursor(cursorId);
  } catch (std::exception const&) {
    // A missing cursor image leaves the pointer as it is; the drag goes on.
  }
}

}  // namespace moxworkspace::workspace
