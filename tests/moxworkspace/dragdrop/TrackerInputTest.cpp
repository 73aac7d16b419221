/*
 * Drives a fake desktop through mouse, key and capture events while a recording drag sits in the
 * workspace, then checks the drag's log and whether the workspace still holds it. Each drag test
 * first calls StartDrag, which presses the mouse, gives ownership of the drag to the workspace and
 * begins it, keeping only a raw pointer. The fixture owns the log and the drag writes into it by
 * reference, so entries survive the drag and its destruction shows up as "gone".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/dragdrop/Tracker.h"
#include "support/model/WorkspaceFixture.h"

// The one road of a drag's input: the tracker's capture receives every move, the release, every key and
// the loss of the mouse, and ends the drag through the workspace.

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
namespace ui = moxui::ui;

// A drag that writes down what reaches it.
class RoutingTracker : public ws::Tracker {
 public:
  // The log is held by reference, so it must outlive the drag; kWantsKeyEvents lets the key test
  // see keys arrive.
  RoutingTracker(ws::Workspace& workspace, std::vector<std::string>& log)
      : ws::Tracker(&workspace, kWantsKeyEvents), mLog(log) {}
  ~RoutingTracker() override { mLog.push_back("gone"); }
  void Track(Point const& point, ui::KeyboardEvent const*) override {
    mLog.push_back("track " + std::to_string(point.x) + "," + std::to_string(point.y));
    // cancelAt starts at (-1000, -1000), a point no test moves to, so a move cancels only in the
    // test that sets it.
    if (point == cancelAt) mCancelled = true;
  }
  void DoKeyEvent(ui::KeyboardEvent const& event) override {
    // Key releases are ignored, so one key yields at most one log entry.
    if (!event.IsDown()) return;
    mLog.push_back("key " + std::to_string(event.GetKey()));
    if (event.GetKey() == ui::Keys::kEscape) mCancelled = true;
  }
  // Reached from outside the drag, as when the capture is lost; logging "cancel" tells this apart
  // from cancels the drag sets itself in Track or DoKeyEvent, which log nothing extra.
  void Cancel() override {
    mCancelled = true;
    mLog.push_back("cancel");
  }
  bool HasBeenCancelled() const override { return mCancelled; }

  Point cancelAt{-1000, -1000};

 private:
  std::vector<std::string>& mLog;
  bool mCancelled = false;
};

class TrackerInputTest : public WorkspaceFixture {
 protected:
  RoutingTracker* StartDrag(Point at) {
    Desktop().MouseDown(at);
    auto tracker = std::make_unique<RoutingTracker>(Ws(), log);
    RoutingTracker* raw = tracker.get();
    Ws().SetTracker(std::move(tracker));
    // endNow starts true, so the check below proves Begin cleared it rather than leaving it
    // untouched.
    bool endNow = true;
    raw->Begin(at, &endNow);
    EXPECT_FALSE(endNow);
    EXPECT_TRUE(raw->IsTracking());
    return raw;
  }
  std::vector<std::string> log;
};

TEST_F(TrackerInputTest, MovesReachTheDragAndReleaseEndsItOnce) {
  MainRoot({kPlainPanel});
  StartDrag(Point(300, 300));
  Desktop().MouseMove(Point(320, 310));
  Desktop().MouseMove(Point(1500, 900));  // outside every window: the capture still delivers it
  Desktop().MouseUp(Point(1500, 900));
  // After the release the workspace drops the drag, so "gone" follows the two tracks exactly once,
  // and both the desktop capture and the node manager's input capture are cleared.
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"track 320,310", "track 1500,900", "gone"}));
  EXPECT_EQ(Desktop().GetCapture(), 0u);
  EXPECT_EQ(ui::UI_NodeManager::Get()->GetInputCapture(), nullptr);
}

TEST_F(TrackerInputTest, LosingTheCaptureCancelsTheDrag) {
  MainRoot({kPlainPanel});
  StartDrag(Point(300, 300));
  Desktop().MouseMove(Point(310, 300));
  Desktop().StealCapture();
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"track 310,300", "cancel", "gone"}));
}

TEST_F(TrackerInputTest, ADragCancelledWhileTrackingIsReleasedAtOnce) {
  MainRoot({kPlainPanel});
  RoutingTracker* tracker = StartDrag(Point(300, 300));
  tracker->cancelAt = Point(350, 300);
  Desktop().MouseMove(Point(350, 300));
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"track 350,300", "gone"}));
  Desktop().MouseMove(Point(360, 300));  // nothing left to track
  Desktop().MouseUp(Point(360, 300));
  // Still two entries: the later move and release found no tracker to reach.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TrackerInputTest, KeysReachTheDragWhicheverWindowIsActiveAndACancellingKeyEndsIt) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kHidingPanel});
  StartDrag(Point(300, 300));
  // Activating the floating window shows that keys do not depend on the main window being active.
  Desktop().Activate(floating->GetPlatformWindow());
  Desktop().Key('A');
  ASSERT_NE(Ws().GetTracker(), nullptr);
  Desktop().Key(ui::Keys::kEscape);
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"key " + std::to_string('A'),
                                           "key " + std::to_string(ui::Keys::kEscape), "gone"}));
}

TEST_F(TrackerInputTest, WithoutADragMouseInputIsTheFrameworks) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kHidingPanel);
  // Focus starts on the right panel, so the focused left panel after the click proves the click
  // reached the framework.
  Ws().SetFocusedTabPanel(right->GetTabPanel(0));
  Desktop().Click(CenterOf(root->GetTabPanel(0)));
  EXPECT_TRUE(root->GetTabPanel(0)->IsFocused());
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace moxworkspace::test
