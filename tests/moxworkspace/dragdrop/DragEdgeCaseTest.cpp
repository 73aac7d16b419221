/*
 * Checks drag edge cases. These are dropping a group or tab onto itself, a tab leaving for its own
 * group's edge, a group emptied by a drag that keeps its hidden panels, a drag out of a maximized
 * group, a window that refuses tabs, and one drag replacing another. ScIncDec's scoped counter is
 * checked separately. The drag tests start from MakeTwoGroups: a with three panels, and b with one
 * panel to its right.
 */
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "moxworkspace/dragdrop/ScIncDec.h"
#include "moxworkspace/dragdrop/TabDragger.h"

namespace moxworkspace::test {

namespace {
using DT = ws::DropZone::DropType;
}

class DragEdgeCaseTest : public DragFixture {
 protected:
  // Giving a three panels lets one tab leave while a still keeps others.
  void MakeTwoGroups() {
    a = MainRoot({kPlainPanel, kPlainPanel, kPlainPanel});
    b = AddGroup(Main(), a, kPlainPanel, ws::LayoutManager::InsertionRight);
  }
  ws::WorkspaceFrame* a = nullptr;
  ws::WorkspaceFrame* b = nullptr;
};

TEST_F(DragEdgeCaseTest, DroppingAGroupOrTabOntoItselfChangesNothing) {
  MakeTwoGroups();
  auto const ids = IDs(a);
  // A tab onto the centre of the group it came from.
  Drag(TabPoint(a, 1), {PanelPoint(a), ZonePoint(a, DT::DropCenter)});
  EXPECT_EQ(IDs(a), ids);
  // The whole group onto its own panel area: no zone of its own is offered.
  Drag(GripperPoint(a), {PanelPoint(a), ZonePoint(a, DT::DropLeft)});
  EXPECT_EQ(IDs(a), ids);
  // Neither drop adds a group or a floating window.
  EXPECT_EQ(Main()->GetFrameCount(), 2u);
  EXPECT_TRUE(FloatingWindows().empty());
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(DragEdgeCaseTest, ATabMayLeaveItsGroupForItsOwnEdge) {
  MakeTwoGroups();
  unsigned long const dragged = IDs(a)[2];
  // a keeps its other two tabs, so the dragged tab may form a new group on a's own bottom zone.
  Drag(TabPoint(a, 2), {PanelPoint(a), ZonePoint(a, DT::DropBottom)});
  ASSERT_EQ(Main()->GetFrameCount(), 3u);
  // The dropped panel takes the focus, so its frame is the newly created group.
  auto* holder = dynamic_cast<ws::WorkspaceFrame*>(Ws().GetFocusedTabPanel()->GetFrame());
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder, a);
  EXPECT_EQ(IDs(holder), std::vector<unsigned long>{dragged});
  // The new group sits at or below a's bottom edge.
  EXPECT_GE(holder->UI_LocalToGlobal(holder->UI_GetLocalRect(false)).top,
            a->UI_LocalToGlobal(a->UI_GetLocalRect(false)).Bottom());
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(DragEdgeCaseTest, AGroupEmptiedByADragKeepsItsHiddenPanelsForLater) {
  MakeTwoGroups();
  // c starts with a hiding panel and a plain panel. Removing index 0 with the last two arguments
  // true leaves c with a hidden tab.
  ws::WorkspaceFrame* c = AddGroup(Main(), b, kHidingPanel, ws::LayoutManager::InsertionBottom);
  c->AddTab(kPlainPanel, false);
  boost::intrusive_ptr<ws::TabPanel> hidden(c->GetTabPanel(0));
  ASSERT_TRUE(Ws().RemoveTab(c, 0l, true, true));
  ASSERT_TRUE(c->HasHiddenTabs());
  // After the removal, c's only visible tab is at index 0. Dragging it away leaves c with nothing
  // visible, so c leaves the frame count but stays among the hidden frames.
  Drag(TabPoint(c, 0), {PanelPoint(a), ZonePoint(a, DT::DropCenter)});
  EXPECT_EQ(Main()->GetFrameCount(), 2u);
  ASSERT_EQ(Main()->GetHiddenFrames().size(), 1u);
  EXPECT_TRUE(Main()->CanReanimateFrame(hidden));
  EXPECT_EQ(CheckAll(), "");
  // Bringing the hidden panel back restores c as a third frame.
  EXPECT_TRUE(Main()->ReanimateFrame(hidden));
  EXPECT_EQ(Main()->GetFrameCount(), 3u);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(DragEdgeCaseTest, DraggingOutOfAMaximizedGroupRestoresTheOthersFirst) {
  MakeTwoGroups();
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  floating->UI_SetGlobalStructureRect(Rect(1250, 200, 500, 400));
  ws::WorkspaceFrame* f =
      AddGroup(floating, floating->GetRootFrame(), kPlainPanel, ws::LayoutManager::InsertionRight);
  // f is maximized before the drag, so the test can show that the drag clears the maximized state.
  floating->GetLayoutManager()->SetMaximizedFrame(f->GetLMFrame());
  unsigned long const moved = IDs(f)[0];
  Drag(TabPoint(f, 0), {Point(900, 400), PanelPoint(a), ZonePoint(a, DT::DropCenter)});
  EXPECT_FALSE(floating->GetLayoutManager()->HasMaximizedFrame());
  // f lost its only panel, so only the floating window's root group remains.
  EXPECT_EQ(floating->GetFrameCount(), 1u);
  EXPECT_EQ(IDs(a).back(), moved);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(DragEdgeCaseTest, AWindowThatTakesNoTabsIsNoTarget) {
  MakeTwoGroups();
  // With the main window refusing tabs, the drop over b finds no target and the tab ends in a new
  // floating window.
  Main()->SetAcceptsTabs(false);
  unsigned long const dragged = IDs(a)[0];
  Drag(TabPoint(a, 0), {PanelPoint(b), ZonePoint(b, DT::DropCenter)});
  EXPECT_EQ(IDs(b).size(), 1u);
  ASSERT_EQ(FloatingWindows().size(), 1u);
  EXPECT_EQ(IDs(FloatingWindows()[0]->GetRootFrame()), std::vector<unsigned long>{dragged});
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(DragEdgeCaseTest, AnotherDragReplacesARunningOneWithoutCancellingIt) {
  MakeTwoGroups();
  // The first drag is acquired and begun on a, which sets done to false while the drag runs.
  ASSERT_TRUE(Ws().AcquireTabDragger(a, false, 0));
  bool done = true;
  Ws().GetTracker()->Begin(TabPoint(a, 0), &done);
  EXPECT_FALSE(done);
  size_t const beeps = Desktop().Beeps().size();
  ASSERT_TRUE(Ws().AcquireTabDragger(b, true, 0));
  // Replacing the running drag with one on b adds no beep, unlike the cancellations in
  // GroupAndWindowDragTest.
  EXPECT_EQ(Desktop().Beeps().size(), beeps);
  EXPECT_NE(dynamic_cast<ws::TabDragger*>(Ws().GetTracker()), nullptr);
  // Indices that name no tab start nothing.
  EXPECT_FALSE(Ws().AcquireTabDragger(a, false, 7));
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  EXPECT_FALSE(Ws().AcquireTabDragger(nullptr, true, 0));
  EXPECT_EQ(Ws().EventsStartingWith("TabDrag").size(), 2u);
}

// Each live ScIncDec adds one to the counter: 3 plus two instances gives 5. Leaving the scope
// takes both back off, returning to 3.
TEST(ScIncDecTest, RaisesTheCounterForItsScope) {
  long counter = 3;
  {
    ws::ScIncDec outer(&counter);
    ws::ScIncDec inner(&counter);
    EXPECT_EQ(counter, 5);
  }
  EXPECT_EQ(counter, 3);
}

}  // namespace moxworkspace::test
