/*
 * Tests how HeadlessDesktop input reaches views: hit testing, bubbling, implicit capture,
 * enter/leave with cursors, window z-order and activation, popups, and raw OS events. It also
 * covers timers and main-thread jobs driven by the desk's virtual clock. Most tests build a Scene,
 * inject clicks, moves or time steps through the desk, and then read the log each RecordingView
 * keeps of the events it received.
 */
#include <gtest/gtest.h>

#include "moxcore/threads/MainThread.h"
#include "moxui/ui/OS_PopupWindow.h"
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
// Each window here is made with this style, and the coordinate arithmetic in the tests assumes a
// window's client origin is its global position.
constexpr unsigned long kPopupStyle = 0x80000000 | 0x10000000;

// A window at (100, 100) without decoration holding a view with a child:
//   parent (10, 10, 200, 200) > child (20, 20, 50, 50), so the child covers global (130..180, 130..180).
struct Scene {
  // Declared first because members initialise in declaration order and the window initialiser
  // below needs the desk.
  HeadlessDesktop desk;
  OS_WindowPtr window = desk.MakeWindow(Rect(100, 100, 400, 400), u"", kPopupStyle);
  boost::intrusive_ptr<RecordingView> parent{new RecordingView(RectF(10, 10, 200, 200), "parent")};
  boost::intrusive_ptr<RecordingView> child{new RecordingView(RectF(20, 20, 50, 50), "child")};
  // The parent is attached to the window first and the child to the parent, giving the nesting
  // that the hit tests walk.
  Scene() {
    window->ChildPushBack(parent);
    parent->ChildPushBack(child);
  }
};
}  // namespace

TEST(Events, APressGoesToTheDeepestViewInItsOwnCoordinates) {
  Scene s;
  s.desk->Click(Point(135, 140));
  ASSERT_EQ(s.child->Count(MouseAction::kDown), 1);
  ASSERT_EQ(s.child->Count(MouseAction::kUp), 1);
  // The last entry is the release, so the press sits one before it; its local point is (135 - 130,
  // 140 - 130) = (5, 10).
  auto const& down = s.child->mouse[s.child->mouse.size() - 2];
  EXPECT_EQ(down.local, PointF(5, 10));
  EXPECT_EQ(down.clicks, 1);
  EXPECT_EQ(s.parent->Count(MouseAction::kDown), 0);  // handled below

  // Unhandled, it bubbles to the parent with the parent's coordinates and the original target.
  s.child->handleMouse = false;
  s.desk->Click(Point(135, 140));
  ASSERT_EQ(s.parent->Count(MouseAction::kDown), 1);
  auto it = std::find_if(s.parent->mouse.begin(), s.parent->mouse.end(),
                         [](auto const& m) { return m.action == MouseAction::kDown; });
  // In parent coordinates the same press is (135 - 110, 140 - 110) = (25, 30).
  EXPECT_EQ(it->local, PointF(25, 30));
  EXPECT_EQ(it->target, s.child.get());
  EXPECT_EQ(it->clicks, 2);  // second press at the same place in time: a double click
}

TEST(Events, HiddenAndUncoveredViewsAreNotHit) {
  Scene s;
  s.child->UI_Show(false);
  s.desk->Click(Point(135, 140));
  EXPECT_TRUE(s.child->mouse.empty());
  EXPECT_EQ(s.parent->Count(MouseAction::kDown), 1);
  // Later siblings lie above earlier ones.
  boost::intrusive_ptr<RecordingView> cover(new RecordingView(RectF(0, 0, 100, 100), "cover"));
  s.window->ChildPushBack(cover);
  s.desk->Click(Point(115, 115));
  EXPECT_EQ(cover->Count(MouseAction::kDown), 1);
  // HitTest takes window-local points: with the child hidden and the cover spanning only 0..100,
  // (150, 150) lands in the parent (10..210), and (390, 390) is inside the window but under no
  // view.
  EXPECT_EQ(UI_NodeManager::HitTest(s.window.get(), PointF(150, 150)), s.parent.get());
  EXPECT_EQ(UI_NodeManager::HitTest(s.window.get(), PointF(390, 390)), s.window.get());
}

TEST(Events, APressedViewKeepsTheMouseUntilRelease) {
  Scene s;
  s.desk->MouseDown(Point(135, 140));
  // The move and the release both arrive at the pressed child, not at the view under the pointer.
  s.desk->MouseMove(Point(900, 900));  // far outside the window
  s.desk->MouseUp(Point(900, 900));
  ASSERT_EQ(s.child->Count(MouseAction::kDrag), 1);
  ASSERT_EQ(s.child->Count(MouseAction::kUp), 1);
  // The child's global origin is (130, 130), so the release reads as (770, 770) in its own
  // coordinates, far outside its bounds.
  EXPECT_EQ(s.child->mouse.back().local, PointF(900 - 130, 900 - 130));
  EXPECT_EQ(s.desk->GetCapture(), 0u);  // the implicit capture ends with the release
}

TEST(Events, WheelEnterLeaveAndCursors) {
  Scene s;
  s.child->cursorId = moxui::platform::cursor::kHand;
  s.desk->MouseMove(Point(135, 140));
  s.desk->Wheel(Point(135, 140), -120, ModKeys::kShift);
  // The point (300, 300) is still inside the parent (global 110..310), so the child is left, the
  // parent is entered and the cursor goes back to the arrow.
  s.desk->MouseMove(Point(300, 300));
  ASSERT_EQ(s.child->Count(MouseAction::kEnter), 1);
  ASSERT_EQ(s.child->Count(MouseAction::kLeave), 1);
  auto wheel = std::find_if(s.child->mouse.begin(), s.child->mouse.end(),
                            [](auto const& m) { return m.action == MouseAction::kWheel; });
  ASSERT_NE(wheel, s.child->mouse.end());
  EXPECT_EQ(wheel->wheel, -120);
  EXPECT_EQ(wheel->mods, ModKeys::kShift);
  // The cursors are recorded in the order they were set: the child's hand on entry, then the arrow
  // once the pointer was over the parent.
  EXPECT_EQ(s.desk->CursorsSet(),
            (std::vector<long>{moxui::platform::cursor::kHand, moxui::platform::cursor::kArrow}));
  EXPECT_EQ(s.parent->Count(MouseAction::kEnter), 1);  // now over the parent
  // Leaving the window leaves the view under the pointer.
  s.desk->MouseMove(Point(1000, 1000));
  EXPECT_EQ(s.parent->Count(MouseAction::kLeave), 1);
  EXPECT_EQ(UI_NodeManager::Get()->GetMouseOverNode(), nullptr);
}

TEST(Events, OverlappingWindowsRouteByZOrder) {
  HeadlessDesktop desk;
  auto back = desk.MakeWindow(Rect(0, 0, 300, 300), u"back", kPopupStyle);
  // The window made last starts out active and on top, so it takes the overlap.
  auto front = desk.MakeWindow(Rect(200, 200, 300, 300), u"front", kPopupStyle);
  boost::intrusive_ptr<RecordingView> bv(new RecordingView(RectF(0, 0, 300, 300))),
      fv(new RecordingView(RectF(0, 0, 300, 300)));
  back->ChildPushBack(bv);
  front->ChildPushBack(fv);
  EXPECT_TRUE(front->UI_IsActive());
  desk->Click(Point(250, 250));
  EXPECT_EQ(fv->Count(MouseAction::kDown), 1);
  EXPECT_EQ(bv->Count(MouseAction::kDown), 0);

  // Clicking the uncovered part of the back window activates it and raises it above.
  desk->Click(Point(50, 50));
  EXPECT_TRUE(back->UI_IsActive());
  // The first entry of the z-order is the topmost window.
  EXPECT_EQ(desk->GetZOrder().front(), back->GetPlatformWindow());
  desk->Click(Point(250, 250));
  // The back view now has two presses: the one at (50, 50) and the one in the overlap.
  EXPECT_EQ(bv->Count(MouseAction::kDown), 2);
  EXPECT_EQ(fv->Count(MouseAction::kDown), 1);

  // A hidden window takes nothing; a transparent one lets the pointer through.
  back->UI_Show(false);
  EXPECT_EQ(desk->WindowFromPoint(Point(250, 250)), front->GetPlatformWindow());
  // This overlay covers everything, yet the point still resolves to the front window.
  auto overlay = desk.MakeWindow(Rect(0, 0, 1000, 1000), u"", kPopupStyle, 0x80020);
  EXPECT_EQ(desk->WindowFromPoint(Point(250, 250)), front->GetPlatformWindow());
}

TEST(Events, TimersFireFromTheVirtualClock) {
  Scene s;
  // The timers are due as follows: the repeating one at 0.1, 0.2 and so on, the one-shot at 0.25,
  // and the removed one would have fired at 0.05.
  unsigned long repeating = s.child->UI_InstallTimer(0.1);
  unsigned long once = s.child->UI_InstallTimer(0.25, false);
  unsigned long removed = s.child->UI_InstallTimer(0.05);
  EXPECT_NE(repeating, once);
  s.child->UI_RemoveTimer(removed);
  // The clock is now at 0.05, before the first repeat and with the removed timer gone, so nothing
  // has fired.
  s.desk->AdvanceTime(0.05);
  EXPECT_TRUE(s.child->timers.empty());
  // Ending at 0.55, the repeating timer fires at 0.1 through 0.5 (five times) and the one-shot
  // fires once at 0.25, so it lands at index 2 after the repeats at 0.1 and 0.2.
  s.desk->AdvanceTime(0.5);
  EXPECT_EQ(std::count(s.child->timers.begin(), s.child->timers.end(), repeating), 5);
  EXPECT_EQ(std::count(s.child->timers.begin(), s.child->timers.end(), once), 1);
  EXPECT_EQ(std::count(s.child->timers.begin(), s.child->timers.end(), removed), 0);
  // In time order: the one-shot fired between the second and third repeat.
  EXPECT_EQ(s.child->timers[2], once);
  EXPECT_DOUBLE_EQ(CurrentTime(), 0.55);

  // A view that dies takes its timers with it.
  s.parent->ChildRemove(s.child.get());
  s.child.reset();
  s.desk->AdvanceTime(1.0);
}

TEST(Events, TheClientFunctionAndOverridesSeeRawMessagesFirst) {
  HeadlessDesktop desk;
  // Static so that the captureless lambda below can use it, and cleared because it outlives each
  // run of the test.
  static std::vector<unsigned> seen;
  seen.clear();
  struct RawWindow : OS_Window {
    std::vector<unsigned> raw;
    void UI_HandleOSEvent(OS_Event* e) override {
      raw.push_back(e->message);
      OS_Window::UI_HandleOSEvent(e);
    }
  };
  boost::intrusive_ptr<RawWindow> w(new RawWindow);
  // Created directly rather than through MakeWindow, because the window is this subclass.
  w->UI_CreateWindow(u"", 0, Rect(0, 0, 200, 200), kPopupStyle, 0);
  boost::intrusive_ptr<RecordingView> v(new RecordingView(RectF(0, 0, 200, 200)));
  w->ChildPushBack(v);
  // The client function runs before the views see the message: marking the press handled stops it
  // there, while the release still reaches the view.
  w->UI_SetClientOSEventFunc([](OS_Event* e) {
    seen.push_back(e->message);
    if (e->message == msg::kLButtonDown) e->handled = true;  // the host swallows presses
  });
  desk->Click(Point(10, 10));
  EXPECT_NE(std::find(w->raw.begin(), w->raw.end(), msg::kLButtonDown), w->raw.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), msg::kLButtonUp), seen.end());
  EXPECT_EQ(v->Count(MouseAction::kDown), 0);
  EXPECT_EQ(v->Count(MouseAction::kUp), 1);
}

TEST(Events, APressOutsideAPopupClosesIt) {
  Scene s;
  boost::intrusive_ptr<OS_PopupWindow> popup(new OS_PopupWindow(s.window.get(), Rect(600, 100, 100, 100)));
  popup->UI_Show(true);
  EXPECT_TRUE(s.window->UI_IsActive());  // showing a popup does not take activation
  // A press inside the popup leaves it open.
  s.desk->Click(Point(650, 150));
  EXPECT_TRUE(popup->UI_IsShown());
  // A press in the owner both closes the popup and reaches the child below it.
  s.desk->Click(Point(135, 140));
  EXPECT_FALSE(popup->UI_IsShown());
  EXPECT_EQ(s.child->Count(MouseAction::kDown), 1);
}

TEST(Events, MainThreadJobsRunOnTheVirtualClockInOrderWithTimers) {
  Scene s;
  std::vector<std::string> order;
  // The delay of 200 falls due by the second step (clock 0.2) but not by the first (clock 0.1), as
  // the checks show.
  moxcore::threads::AsyncCallFromMainThread([&] { order.push_back("job"); }, 200);
  s.child->UI_InstallTimer(0.15, false);
  // Due at 0.25, so it runs only in the third step (clock 0.3), after the job and the timer.
  s.desk->PostJob([&] { order.push_back("platform job"); }, 0.25);
  s.desk->AdvanceTime(0.1);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(s.child->timers.empty());
  s.desk->AdvanceTime(0.1);
  EXPECT_EQ(order, std::vector<std::string>{"job"});
  EXPECT_EQ(s.child->timers.size(), 1u);
  s.desk->AdvanceTime(0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"job", "platform job"}));
  // Without a delay the job runs on the next ProcessEvents, with no time step needed.
  moxcore::threads::AsyncCallFromMainThread([&] { order.push_back("now"); });
  s.desk->ProcessEvents();
  EXPECT_EQ(order.back(), "now");
}
