/*
 * Tests that drag tabs with the pointer through the fixture's headless desktop and check where the
 * dragged panel ends up. A short move stays a click, and a drop on a strip reorders or inserts at
 * an index. A drop on a group's zones or on a window's edges splits the layout, and a drop outside
 * every window makes a floating window. Each test builds its arrangement, drives press, move and
 * release, then checks panel IDs, frame counts and CheckAll, which the tests expect to be empty.
 */
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/TabDragger.h"

namespace moxworkspace::test {

namespace {
using DT = ws::DropZone::DropType;
}

class TabDragTest : public DragFixture {
 protected:
  // Main window: group a (three tabs) on the left, group b (one tab) on the right.
  void MakeTwoGroups() {
    // On failure the ASSERT_TRUE below ends only this helper, not the test that called it.
    a = MainRoot({kPlainPanel, kPlainPanel, kPlainPanel});
    b = AddGroup(Main(), a, kPlainPanel, ws::LayoutManager::InsertionRight);
    ASSERT_TRUE(a && b);
  }
  ws::WorkspaceFrame* a = nullptr;
  ws::WorkspaceFrame* b = nullptr;
};

// The move of 3 and 4 pixels leaves the dragger tracking but not started, so no overlay appears
// and the release leaves a untouched. Exactly two events named TabDrag are recorded for the whole
// press.
TEST_F(TabDragTest, MovesOfAtMostFivePixelsAreAClick) {
  MakeTwoGroups();
  auto before = IDs(a);
  Point start = TabPoint(a, 1);
  PressAndMove(start, {Point(start.x + 3, start.y + 4)});
  // A press on a tab installs a TabDragger as the workspace tracker even before any drag starts.
  auto* dragger = dynamic_cast<ws::TabDragger*>(Ws().GetTracker());
  ASSERT_NE(dragger, nullptr);
  EXPECT_FALSE(dragger->HasStarted());
  EXPECT_TRUE(dragger->IsTracking());
  EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
  Desktop().MouseUp(Point(start.x + 3, start.y + 4));
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  EXPECT_EQ(IDs(a), before);
  EXPECT_EQ(Main()->GetFrameCount(), 2u);
  EXPECT_TRUE(FloatingWindows().empty());
  EXPECT_EQ(Ws().EventsStartingWith("TabDrag").size(), 2u);
}

TEST_F(TabDragTest, ReordersWithinItsOwnStrip) {
  MakeTwoGroups();
  auto ids = IDs(a);
  // Past the middle of the last tab: the first tab goes last.
  Drag(TabPoint(a, 0), {StripPoint(a, 2, 0.75)});
  // The moved tab also becomes the front tab of a.
  EXPECT_EQ(IDs(a), (std::vector<unsigned long>{ids[1], ids[2], ids[0]}));
  EXPECT_EQ(a->GetFrontTabPanel()->GetID(), ids[0]);
  // Back before the middle of the first tab.
  Drag(TabPoint(a, 2), {StripPoint(a, 0, 0.25)});
  EXPECT_EQ(IDs(a), ids);
  EXPECT_EQ(CheckAll(), "");
  EXPECT_EQ(Main()->GetFrameCount(), 2u);
}

TEST_F(TabDragTest, DropsIntoAnotherStripAtTheInsertIndex) {
  MakeTwoGroups();
  auto ids = IDs(a);
  unsigned long b0 = IDs(b)[0];
  // Before b's only tab.
  Drag(TabPoint(a, 0), {StripPoint(b, 0, 0.25)});
  EXPECT_EQ(IDs(b), (std::vector<unsigned long>{ids[0], b0}));
  // After b's last tab (the insert index is the tab count there).
  Drag(TabPoint(a, 0), {StripPoint(b, 1, 0.75)});
  // The second drag's TabPoint(a, 0) is ids[1], since ids[0] left a in the first drag. b then
  // holds two tabs, so three quarters across its tab 1 appends at index 2.
  EXPECT_EQ(IDs(b), (std::vector<unsigned long>{ids[0], b0, ids[1]}));
  EXPECT_EQ(IDs(a), (std::vector<unsigned long>{ids[2]}));
  // Focus follows the last panel dropped.
  EXPECT_EQ(Ws().GetFocusedTabPanel()->GetID(), ids[1]);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(TabDragTest, DropsOntoEachZoneOfAGroup) {
  struct Case {
    DT zone;
    char const* where;  // where the new group lies relative to b
  } const cases[] = {{DT::DropTop, "above"},   {DT::DropLeft, "left"},     {DT::DropBottom, "below"},
                     {DT::DropRight, "right"}, {DT::DropCenter, "inside"}, {DT::DropTabWell, "inside"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.where + std::string(" ") + std::to_string(c.zone));
    // Each case rebuilds the fixture, so every drag starts from the same two groups.
    TearDown();
    SetUp();
    MakeTwoGroups();
    unsigned long dragged = IDs(a)[1];
    Drag(TabPoint(a, 1), {PanelPoint(b), ZonePoint(b, c.zone)});
    EXPECT_EQ(Ws().GetTracker(), nullptr);
    EXPECT_EQ(CheckAll(), "");
    EXPECT_EQ(AllPanels().size(), 4u);
    ws::WorkspaceFrame* holder = dynamic_cast<ws::WorkspaceFrame*>(Ws().GetFocusedTabPanel()->GetFrame());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(Ws().GetFocusedTabPanel()->GetID(), dragged);
    Rect nb = b->UI_LocalToGlobal(b->UI_GetLocalRect(false));
    Rect nh = holder->UI_LocalToGlobal(holder->UI_GetLocalRect(false));
    // A 5-pixel tolerance allows for the gap between groups: with nb.top = 504, a holder whose
    // bottom is 500 counts as above.
    std::string where = holder == b                 ? "inside"
                        : nh.Bottom() <= nb.top + 5 ? "above"
                        : nh.top >= nb.Bottom() - 5 ? "below"
                        : nh.Right() <= nb.left + 5 ? "left"
                        : nh.left >= nb.Right() - 5 ? "right"
                                                    : "overlapping";
    EXPECT_EQ(where, c.where);
    // A side zone adds a third group; center and tab well put the tab into b, keeping two.
    EXPECT_EQ(Main()->GetFrameCount(), holder == b ? 2u : 3u);
  }
}

TEST_F(TabDragTest, DropsOntoEachEdgeOfAWindow) {
  for (DT edge : {DT::DropTop, DT::DropLeft, DT::DropBottom, DT::DropRight}) {
    SCOPED_TRACE(edge);
    TearDown();
    SetUp();
    MakeTwoGroups();
    Rect const area = Main()->UI_LocalToGlobal(Main()->UI_GetLocalRect(false));
    Drag(TabPoint(a, 1), {PanelPoint(b), EdgePoint(Main(), edge)});
    EXPECT_EQ(CheckAll(), "");
    ASSERT_EQ(Main()->GetFrameCount(), 3u);
    auto* holder = dynamic_cast<ws::WorkspaceFrame*>(Ws().GetFocusedTabPanel()->GetFrame());
    ASSERT_NE(holder, nullptr);
    Rect const r = holder->UI_LocalToGlobal(holder->UI_GetLocalRect(false));
    // A group dropped on a window edge spans the whole window along that edge: full width at the
    // top or bottom, full height at the sides.
    switch (edge) {
      case DT::DropTop:
        EXPECT_EQ(r.top, area.top);
        EXPECT_EQ(r.width, area.width);
        break;
      case DT::DropLeft:
        EXPECT_EQ(r.left, area.left);
        EXPECT_EQ(r.height, area.height);
        break;
      case DT::DropBottom:
        EXPECT_EQ(r.Bottom(), area.Bottom());
        EXPECT_EQ(r.width, area.width);
        break;
      default:
        EXPECT_EQ(r.Right(), area.Right());
        EXPECT_EQ(r.height, area.height);
        break;
    }
  }
}

TEST_F(TabDragTest, OutsideEveryWindowMakesAFloatingWindowWhereDropped) {
  MakeTwoGroups();
  unsigned long dragged = IDs(a)[2];
  Point const drop(1500, 900);
  // While the pointer is still down, the floating window already exists as an interim window and
  // the cursor shows a tab drag.
  PressAndMove(TabPoint(a, 2), {Point(1300, 850), drop});
  ASSERT_EQ(FloatingWindows().size(), 1u);
  ws::TopLevelWindow* floating = FloatingWindows()[0];
  EXPECT_TRUE(floating->IsInterim());
  EXPECT_EQ(moxui::utility::ResourceManager::GetCurrentCursorID(), moxui::utility::cursors::kTabDrag);
  Rect const during = floating->UI_GetGlobalStructureRect();
  Desktop().MouseUp(drop);
  ASSERT_EQ(FloatingWindows().size(), 1u);
  EXPECT_FALSE(floating->IsInterim());
  // Release makes the window permanent without moving it from where it was carried.
  EXPECT_EQ(floating->UI_GetGlobalStructureRect(), during);
  // The pointer still holds the tab it dragged.
  ws::WorkspaceFrame* root = floating->GetRootFrame();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->UI_LocalToGlobal(Rect()).left >= 0);
  Rect tab;
  root->GetTabRect(0, tab);
  EXPECT_TRUE(root->UI_LocalToGlobal(tab).Contains(drop));
  EXPECT_EQ(IDs(root), std::vector<unsigned long>{dragged});
  ASSERT_NE(Ws().GetFocusedTabPanel(), nullptr);
  EXPECT_EQ(Ws().GetFocusedTabPanel()->GetID(), dragged);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(TabDragTest, TheCarriedWindowStaysBelowTheTopOfTheMonitor) {
  MakeTwoGroups();
  // Carried to y = 2, the window's structure rect is held at the monitor's top, 0.
  Drag(TabPoint(a, 0), {Point(1500, 300), Point(1500, 2)});
  ASSERT_EQ(FloatingWindows().size(), 1u);
  Rect const structure = FloatingWindows()[0]->UI_GetGlobalStructureRect();
  EXPECT_EQ(structure.top, 0);
  EXPECT_EQ(CheckAll(), "");
}

}  // namespace moxworkspace::test
