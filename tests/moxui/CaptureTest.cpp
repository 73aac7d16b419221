/*
 * Tests pointer capture through UI_NodeManager on a headless desktop with two side-by-side
 * windows, each filled with a RecordingView. While a PointerCapture is active, all mouse and key
 * events go to the capture and not to the views, even over the other window, and its DoCursor sets
 * the cursor. Ending the capture, cancelling it with Escape, losing the platform capture or
 * destroying the capture releases the platform capture and calls CaptureEnded once. The file also
 * covers the SuspendMouseOverUpdates and NotifyUserResizing scopes and modal windows.
 */
#include <gtest/gtest.h>

#include "moxui/ui/UI_NodeManager.h"
#include "support/ui/HeadlessDesktop.h"
#include "support/ui/TestViews.h"

using namespace moxui::ui;
using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxtest::HeadlessDesktop;
using moxtest::RecordingView;

namespace {
// Style flags passed to every window that these tests create.
constexpr unsigned long kPopupStyle = 0x80000000 | 0x10000000;

// A drag-like capture: records everything, cancels on Escape, shows a cross cursor.
struct DragCapture : PointerCapture {
  std::vector<MouseEvent> mouse;
  std::vector<KeyboardEvent> keys;
  int ended = 0;
  void DoMouseEvent(MouseEvent const& e) override { mouse.push_back(e); }
  void DoKeyboardEvent(KeyboardEvent const& e) override {
    keys.push_back(e);
    // Cancelling from inside the key handler ends the capture, which is how Escape ends it.
    if (e.GetKey() == Keys::kEscape) Cancel();
  }
  // Returns true after setting the cross cursor, so the test can see the cursor chosen by the
  // capture.
  bool DoCursor(PointF const&, unsigned) override {
    UI_NodeManager::Get()->GetPlatform().SetCursor(moxui::platform::cursor::kCross);
    return true;
  }
  // Counts endings, so the tests can check that each way of ending calls this exactly once.
  void CaptureEnded() override { ++ended; }
};

// Window a spans x 0 to 300 and window b spans x 400 to 700, so a point such as x 500 is over b
// alone.
struct TwoWindows {
  HeadlessDesktop desk;
  OS_WindowPtr a = desk.MakeWindow(Rect(0, 0, 300, 300), u"a", kPopupStyle);
  OS_WindowPtr b = desk.MakeWindow(Rect(400, 0, 300, 300), u"b", kPopupStyle);
  boost::intrusive_ptr<RecordingView> va{new RecordingView(RectF(0, 0, 300, 300))};
  boost::intrusive_ptr<RecordingView> vb{new RecordingView(RectF(0, 0, 300, 300))};
  TwoWindows() {
    a->ChildPushBack(va);
    b->ChildPushBack(vb);
  }
};
}  // namespace

TEST(Capture, TheCapturerReceivesEveryMouseAndKeyEventAcrossWindows) {
  TwoWindows s;
  DragCapture drag;
  // The button is pressed before the capture begins, so the moves that follow arrive as drags.
  s.desk->MouseDown(Point(50, 50));
  UI_NodeManager::Get()->BeginInputCapture(&drag, s.a.get());
  // Beginning the capture on a also takes the platform capture for a's platform window.
  EXPECT_EQ(s.desk->GetCapture(), s.a->GetPlatformWindow());
  s.desk->MouseMove(Point(500, 100));  // over the other window
  s.desk->Key('X', ModKeys::kShift);
  s.desk->MouseUp(Point(510, 110));
  EXPECT_EQ(s.vb->mouse.size(), 0u);
  EXPECT_EQ(s.va->Count(MouseAction::kDrag), 0);
  ASSERT_EQ(drag.mouse.size(), 3u);  // drag, drag to the release point, release
  EXPECT_EQ(drag.mouse[0].GetAction(), MouseAction::kDrag);
  EXPECT_EQ(drag.mouse[0].GetGlobalPosition(), Point(500, 100));
  // The local position matches the global point here.
  EXPECT_EQ(drag.mouse[0].GetLocalPosition(), PointF(500, 100));
  EXPECT_EQ(drag.mouse[2].GetAction(), MouseAction::kUp);
  EXPECT_EQ(drag.mouse[2].GetGlobalPosition(), Point(510, 110));
  // The capture receives both the press and the release of the key.
  EXPECT_EQ(drag.keys.size(), 2u);
  EXPECT_EQ(s.va->keys.size(), 0u);
  EXPECT_EQ(s.desk->CurrentCursor(), moxui::platform::cursor::kCross);
  // The global mouse position follows the last event, and no modifier is held once Shift has been
  // released.
  EXPECT_EQ(GetGlobalMousePosition(), Point(510, 110));
  EXPECT_EQ(GetCurrentModKeys(), 0u);

  UI_NodeManager::Get()->EndInputCapture(&drag);
  EXPECT_EQ(drag.ended, 1);
  EXPECT_FALSE(drag.IsCapturing());
  // Ending releases the platform capture, so a click over b reaches b's view again.
  EXPECT_EQ(s.desk->GetCapture(), 0u);
  s.desk->Click(Point(500, 100));
  EXPECT_EQ(s.vb->Count(MouseAction::kDown), 1);
}

TEST(Capture, EscapeAndLostCaptureEndTheCapture) {
  TwoWindows s;
  DragCapture drag;
  UI_NodeManager::Get()->BeginInputCapture(&drag, s.b.get());
  s.desk->Key(Keys::kEscape);
  // Escape reaches the capture, which cancels itself, and the capture is then cleared from the
  // node manager.
  EXPECT_TRUE(drag.HasBeenCancelled());
  EXPECT_EQ(drag.ended, 1);
  EXPECT_EQ(UI_NodeManager::Get()->GetInputCapture(), nullptr);
  EXPECT_EQ(drag.keys.size(), 1u);  // the release of Escape goes the normal way

  DragCapture second;
  UI_NodeManager::Get()->BeginInputCapture(&second, s.b.get());
  // Losing the platform capture counts as a cancel and also calls CaptureEnded.
  s.desk->StealCapture();
  EXPECT_TRUE(second.HasBeenCancelled());
  EXPECT_EQ(second.ended, 1);

  // A capture destroyed while running ends itself.
  {
    DragCapture shortLived;
    UI_NodeManager::Get()->BeginInputCapture(&shortLived, s.a.get());
  }
  EXPECT_EQ(UI_NodeManager::Get()->GetInputCapture(), nullptr);
  EXPECT_EQ(s.desk->GetCapture(), 0u);
}

TEST(Capture, ScopesSuspendMouseOverAndReportUserResizing) {
  TwoWindows s;
  {
    UI_NodeManager::SuspendMouseOverUpdates suspend;
    s.desk->MouseMove(Point(50, 50));
    // Mouse-over updates are suspended inside this scope, so entering va produces no Enter.
    EXPECT_EQ(s.va->Count(MouseAction::kEnter), 0);
  }
  s.desk->MouseMove(Point(60, 60));
  // Once the scope ends, the next move delivers the Enter.
  EXPECT_EQ(s.va->Count(MouseAction::kEnter), 1);

  std::vector<std::tuple<bool, UI_Node*, bool>> heard;
  // The returned id is what later removes the callback.
  long id = UI_NodeManager::Get()->InstallUserResizeFunction(
      [&](bool begin, UI_Node* n, bool flag) { heard.emplace_back(begin, n, flag); });
  {
    // The begin callback is called on construction and the end callback on destruction, each with
    // the same node and flag.
    UI_NodeManager::NotifyUserResizing resizing(s.a.get(), true);
    EXPECT_TRUE(UI_NodeManager::Get()->IsUserResizing());
  }
  // Removed before the second scope, so that scope adds nothing and exactly two calls are heard.
  UI_NodeManager::Get()->RemoveUserResizeFunction(id);
  { UI_NodeManager::NotifyUserResizing again(s.b.get()); }
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], std::make_tuple(true, static_cast<UI_Node*>(s.a.get()), true));
  EXPECT_EQ(heard[1], std::make_tuple(false, static_cast<UI_Node*>(s.a.get()), true));
}

TEST(Capture, AModalWindowRefusesInputElsewhereWithABeep) {
  TwoWindows s;
  // The dialog is created with window a as its last argument.
  auto dialog = s.desk.MakeWindow(Rect(100, 400, 200, 200), u"dialog", kPopupStyle, 0, s.a.get());
  boost::intrusive_ptr<RecordingView> dv(new RecordingView(RectF(0, 0, 200, 200)));
  dialog->ChildPushBack(dv);
  UI_NodeManager::Get()->SetModalWindow(dialog.get());
  s.desk->Click(Point(500, 100));
  EXPECT_EQ(s.vb->Count(MouseAction::kDown), 0);
  // The click over b is refused and produces one beep.
  EXPECT_EQ(s.desk->Beeps().size(), 1u);
  s.desk->Click(Point(150, 450));
  // Clicks inside the modal dialog itself still reach it.
  EXPECT_EQ(dv->Count(MouseAction::kDown), 1);
  UI_NodeManager::Get()->SetModalWindow(nullptr);
  s.desk->Click(Point(500, 100));
  EXPECT_EQ(s.vb->Count(MouseAction::kDown), 1);
}
