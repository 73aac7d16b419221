/*
 * Checks whole-group drags by the gripper, tearing groups and tabs out of windows, moving a
 * floating window by its only tab, and Ctrl as the key that keeps panels out of every window. It
 * also checks cancelling by Escape or by loss of mouse capture, and drags between two monitors.
 * Most tests start from MakeTwoGroups: a with two panels, and b with one panel to its right.
 */
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/dragdrop/TabDragger.h"

namespace moxworkspace::test {

namespace {
using DT = ws::DropZone::DropType;
// kCtrl is the modifier mask passed with mouse and key events to hold the no-dock key.
constexpr unsigned kCtrl = moxui::ui::ModKeys::kControl;
}  // namespace

class GroupAndWindowDragTest : public DragFixture {
 protected:
  void MakeTwoGroups() {
    a = MainRoot({kPlainPanel, kPlainPanel});
    b = AddGroup(Main(), a, kPlainPanel, ws::LayoutManager::InsertionRight);
  }
  ws::WorkspaceFrame* a = nullptr;
  ws::WorkspaceFrame* b = nullptr;
};

TEST_F(GroupAndWindowDragTest, AWholeGroupMovesByItsGripper) {
  MakeTwoGroups();
  ws::WorkspaceFrame* c = AddGroup(Main(), b, kPlainPanel, ws::LayoutManager::InsertionBottom);
  boost::intrusive_ptr<ws::WorkspaceFrame> keepA(a);
  auto ids = IDs(a);
  // Onto c's left edge: the group itself moves there.
  PressAndMove(GripperPoint(a), {PanelPoint(c), ZonePoint(c, DT::DropLeft)});
  EXPECT_EQ(moxui::utility::ResourceManager::GetCurrentCursorID(), moxui::utility::cursors::kGroupDrag);
  Desktop().MouseUp(ZonePoint(c, DT::DropLeft));
  EXPECT_EQ(CheckAll(), "");
  EXPECT_EQ(a->GetTopLevelWindow(), Main());
  EXPECT_EQ(IDs(a), ids);
  Rect ra = a->UI_LocalToGlobal(a->UI_GetLocalRect(false));
  Rect rc = c->UI_LocalToGlobal(c->UI_GetLocalRect(false));
  // a ends to the left of c and overlaps it vertically, which means it was placed along c's left
  // side.
  EXPECT_LE(ra.Right(), rc.left);
  EXPECT_GT(ra.Bottom(), rc.top);
  EXPECT_EQ(Ws().GetFocusedTabPanel()->GetID(), a->GetFrontTabPanel()->GetID());

  // Onto b's centre: its panels join b and the group goes.
  unsigned long bFirst = IDs(b)[0];
  Drag(GripperPoint(a), {PanelPoint(b), ZonePoint(b, DT::DropCenter)});
  EXPECT_EQ(CheckAll(), "");
  EXPECT_EQ(Main()->GetFrameCount(), 2u);
  // a's panels are appended after b's own panel, in the order they had in a.
  EXPECT_EQ(IDs(b), (std::vector<unsigned long>{bFirst, ids[0], ids[1]}));
  EXPECT_EQ(a->GetTopLevelWindow() == Main() && a->UI_GetParentNode() != nullptr, false);
  // The dragged group is gone: the panel it showed keeps the focus.
  ASSERT_NE(Ws().GetFocusedTabPanel(), nullptr);
  EXPECT_EQ(Ws().GetFocusedTabPanel()->GetFrame(), b);
}

TEST_F(GroupAndWindowDragTest, AWholeGroupTornOutOfItsWindowStaysItself) {
  MakeTwoGroups();
  boost::intrusive_ptr<ws::WorkspaceFrame> keepA(a);
  auto ids = IDs(a);
  // The drag ends far to the right of the main window. The group is torn out whole and becomes the
  // root of the new floating window.
  Drag(GripperPoint(a), {Point(1400, 500), Point(1500, 600)});
  ASSERT_EQ(FloatingWindows().size(), 1u);
  EXPECT_EQ(FloatingWindows()[0]->GetRootFrame(), a);
  EXPECT_EQ(IDs(a), ids);
  EXPECT_EQ(Main()->GetRootFrame(), b);
  EXPECT_EQ(Ws().GetFocusedTabPanel()->GetFrame(), a);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(GroupAndWindowDragTest, TheOnlyTabOfAFloatingWindowMovesTheWindow) {
  MainRoot();
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  floating->UI_SetGlobalStructureRect(Rect(1200, 200, 400, 300));
  unsigned long id = IDs(floating->GetRootFrame())[0];
  Point const start = TabPoint(floating->GetRootFrame(), 0);
  // The drop lies 150 right of and 400 below the press point, far enough to move the window by
  // that offset.
  Point const drop(start.x + 150, start.y + 400);
  // Along its own top edge first: a window is never offered its own edges.
  PressAndMove(start, {Point(start.x + 30, start.y), drop});
  ASSERT_EQ(FloatingWindows().size(), 1u);
  EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
  Desktop().MouseUp(drop);
  ASSERT_EQ(FloatingWindows().size(), 1u);
  ws::TopLevelWindow* moved = FloatingWindows()[0];
  // The window that was moved is no longer interim after the release.
  EXPECT_FALSE(moved->IsInterim());
  EXPECT_EQ(IDs(moved->GetRootFrame()), std::vector<unsigned long>{id});
  Rect tab;
  moved->GetRootFrame()->GetTabRect(0, tab);
  // The tab lies under the drop point, so the window followed the pointer.
  EXPECT_TRUE(moved->GetRootFrame()->UI_LocalToGlobal(tab).Contains(drop));
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(GroupAndWindowDragTest, TheNoDockModifierKeepsPanelsOutOfEveryWindow) {
  MakeTwoGroups();
  unsigned long dragged = IDs(a)[1];
  Point const start = TabPoint(a, 1);
  Desktop().AdvanceTime(1.0);
  Desktop().MouseDown(start);
  Desktop().MouseMove(Point(start.x + 20, start.y + 20));
  // The first move carries no modifier. Ctrl is pressed only once the drag has begun over b.
  Desktop().MouseMove(PanelPoint(b), kCtrl);
  Desktop().MouseMove(ZonePoint(b, DT::DropCenter), kCtrl);
  EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
  // With Ctrl held, the panel is already floating during the drag and no overlay is shown.
  ASSERT_EQ(FloatingWindows().size(), 1u);
  Desktop().MouseUp(ZonePoint(b, DT::DropCenter), moxui::ui::MouseButton::kLeft, kCtrl);
  EXPECT_EQ(IDs(b).size(), 1u);
  ASSERT_EQ(FloatingWindows().size(), 1u);
  EXPECT_EQ(IDs(FloatingWindows()[0]->GetRootFrame()), std::vector<unsigned long>{dragged});
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(GroupAndWindowDragTest, CtrlHeldFromThePressFloatsTheDraggedPanel) {
  MakeTwoGroups();
  unsigned long dragged = IDs(a)[1];
  // The whole gesture with the key down: press, drag past the threshold onto b, release there.
  Drag(TabPoint(a, 1), {PanelPoint(b), ZonePoint(b, DT::DropCenter)}, kCtrl);
  EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
  ASSERT_EQ(FloatingWindows().size(), 1u);
  EXPECT_EQ(IDs(FloatingWindows()[0]->GetRootFrame()), std::vector<unsigned long>{dragged});
  EXPECT_EQ(IDs(a).size(), 1u);
  EXPECT_EQ(IDs(b).size(), 1u);
  // The Ctrl drag ends exactly once, as a single TabDragEnd event.
  EXPECT_EQ(Ws().EventsStartingWith("TabDragEnd").size(), 1u);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(GroupAndWindowDragTest, ACtrlClickWithoutMovingOnlySelectsTheTab) {
  MakeTwoGroups();
  auto const ids = IDs(a);
  a->BringTabToFront(0ul);
  Point const at = TabPoint(a, 1);
  Desktop().MouseDown(at, moxui::ui::MouseButton::kLeft, kCtrl);
  // A move of 3 by 2 pixels starts no drag, so the release acts as a plain click and only brings
  // tab 1 to the front.
  Desktop().MouseMove(Point(at.x + 3, at.y + 2), kCtrl);
  Desktop().MouseUp(Point(at.x + 3, at.y + 2), moxui::ui::MouseButton::kLeft, kCtrl);
  EXPECT_EQ(IDs(a), ids);
  EXPECT_EQ(a->GetFrontTabIndex(), 1u);
  EXPECT_EQ(Ws().GetFocusedTabPanel(), a->GetTabPanel(1));
  EXPECT_TRUE(FloatingWindows().empty());
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(GroupAndWindowDragTest, PressingTheNoDockKeyTakesTheOverlayAwayAtOnce) {
  MakeTwoGroups();
  PressAndMove(TabPoint(a, 1), {PanelPoint(b), ZonePoint(b, DT::DropCenter)});
  ASSERT_NE(Main()->GetDropZoneOverlay(), nullptr);
  // Pressing Ctrl in mid-drag removes the overlay at once and floats the panel.
  Desktop().KeyDown(moxui::ui::Keys::kControl, kCtrl);
  EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
  EXPECT_EQ(FloatingWindows().size(), 1u);
  Desktop().KeyUp(moxui::ui::Keys::kControl, 0);
  // Over the window again without the key: the zone is offered once more and takes the drop.
  Desktop().MouseMove(ZonePoint(b, DT::DropRight));
  ASSERT_NE(Main()->GetDropZoneOverlay(), nullptr);
  Desktop().MouseUp(ZonePoint(b, DT::DropRight));
  EXPECT_TRUE(FloatingWindows().empty());
  // The drop on b's right zone docks the panel as a third group, and its floating window goes.
  EXPECT_EQ(Main()->GetFrameCount(), 3u);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(GroupAndWindowDragTest, EscapeAndLossOfTheMouseCancel) {
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "escape" : "capture lost");
    // Each variant starts from a fresh workspace.
    TearDown();
    SetUp();
    MakeTwoGroups();
    auto idsA = IDs(a);
    auto idsB = IDs(b);
    PressAndMove(TabPoint(a, 1), {PanelPoint(b), ZonePoint(b, DT::DropCenter)});
    ASSERT_NE(Main()->GetDropZoneOverlay(), nullptr);
    size_t beeps = Desktop().Beeps().size();
    if (escape) {
      Desktop().Key(moxui::ui::Keys::kEscape);
    } else {
      Desktop().StealCapture();
    }
    EXPECT_EQ(Ws().GetTracker(), nullptr);
    // Either way of cancelling clears the tracker, beeps once and removes the overlay. The later
    // MouseUp then changes nothing.
    EXPECT_EQ(Desktop().Beeps().size(), beeps + 1);
    EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
    Desktop().MouseUp(ZonePoint(b, DT::DropCenter));
    EXPECT_EQ(IDs(a), idsA);
    EXPECT_EQ(IDs(b), idsB);
    EXPECT_TRUE(FloatingWindows().empty());
    EXPECT_EQ(Ws().EventsStartingWith("TabDragEnd").size(), 1u);
    EXPECT_EQ(CheckAll(), "");
  }
}

TEST_F(GroupAndWindowDragTest, EscapeAfterATearOffLeavesThePanelFloating) {
  MakeTwoGroups();
  unsigned long dragged = IDs(a)[1];
  // The first point lies well outside the main window, so the panel is torn out before the pointer
  // comes back over b.
  PressAndMove(TabPoint(a, 1), {Point(1500, 900), PanelPoint(b)});
  Desktop().Key(moxui::ui::Keys::kEscape);
  Desktop().MouseUp(PanelPoint(b));
  ASSERT_EQ(FloatingWindows().size(), 1u);
  EXPECT_FALSE(FloatingWindows()[0]->IsInterim());
  EXPECT_EQ(IDs(FloatingWindows()[0]->GetRootFrame()), std::vector<unsigned long>{dragged});
  // Three panel ids in total means the cancelled drag neither lost nor duplicated a panel.
  EXPECT_EQ(PanelIDs().size(), 3u);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(GroupAndWindowDragTest, DragsBetweenWindowsOnTwoMonitors) {
  Desktop().SetMonitors(
      {moxui::platform::headless::HeadlessPlatform::MakeMonitor(Rect(0, 0, 1920, 1080)),
       moxui::platform::headless::HeadlessPlatform::MakeMonitor(Rect(1920, 0, 1280, 1024))});
  // ResetDisplaySettings is called after the monitors change and before any group or window is
  // built.
  Ws().ResetDisplaySettings();
  MakeTwoGroups();
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  // The floating window lies on the second monitor, which starts at x = 1920.
  floating->UI_SetGlobalStructureRect(Rect(2200, 300, 600, 400));
  ws::WorkspaceFrame* f = floating->GetRootFrame();
  unsigned long dragged = IDs(a)[1];
  unsigned long fFirst = IDs(f)[0];
  // The path passes (1900, 400) near the monitor boundary. The 0.75 strip point puts the dragged
  // tab after f's first tab.
  Drag(TabPoint(a, 1), {Point(1900, 400), PanelPoint(f), StripPoint(f, 0, 0.75)});
  EXPECT_EQ(IDs(f), (std::vector<unsigned long>{fFirst, dragged}));
  // And back onto the main window's left edge.
  Drag(TabPoint(f, 0), {Point(1900, 400), EdgePoint(Main(), DT::DropLeft)});
  EXPECT_EQ(Main()->GetFrameCount(), 3u);
  EXPECT_EQ(IDs(f), std::vector<unsigned long>{dragged});
  EXPECT_EQ(CheckAll(), "");
}

}  // namespace moxworkspace::test
