#include "moxworkspace/dragdrop/Tracker.h"

#include "moxui/ui/PointerCapture.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;

// The framework's side of the drag: keys go to the tracker whichever window is active, and the cursor
// stays the drag's own while the pointer crosses views that would set theirs. Mouse moves and the
// release reach the tracker through the window layer, so they are not handled here.
class Tracker::Capture : public ui::PointerCapture {
 public:
  explicit Capture(Tracker& tracker) : mTracker(tracker) {}

  void DoMouseEvent(ui::MouseEvent const&) override {}

  void DoKeyboardEvent(ui::KeyboardEvent const& event) override {
    if (!mTracker.WantsKeyEvents()) return;
    Workspace* workspace = mTracker.mWorkspace;
    mTracker.DoKeyEvent(event);
    // Releasing destroys the tracker and this capture with it: nothing may be touched afterwards.
    if (mTracker.HasBeenCancelled() && workspace != nullptr && workspace->GetTracker() == &mTracker) {
      workspace->ReleaseTracker(false);
    }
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

  // The framework ends the capture itself only when the platform took the mouse away; the window
  // layer cancels the drag then.
  void Cancel() override {}

 private:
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
  if (!mCapture) mCapture = std::make_unique<Capture>(*this);
  OS_TopLevelWindow* window = GetCaptureWindow();
  if (window == nullptr || window->GetPlatformWindow() == 0) return;
  manager->BeginInputCapture(mCapture.get(), window);
  mFlags |= kTracking;
}

void Tracker::End() {
  // While the workspace still holds the drag, giving the mouse back would read as its loss and end the
  // drag under this call; the mouse then goes back when the workspace lets the drag go.
  if (mWorkspace != nullptr && mWorkspace->GetTracker() == this) return;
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
