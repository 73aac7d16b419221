/*
 * Checks top-level windows in the workspace: the main window, and floating and interim windows
 * made through the workspace. Each case builds groups with fixture helpers, then checks how the
 * window's layout manager places groups on each side, picks the root group, finds groups by
 * position, keeps hidden or removed groups for reanimation, hosts static border elements, computes
 * edge drop zones, mega-zooms, closes and reacts to activation and the cursor. Many cases assert
 * that CheckWorkspace returns an empty string after a structural change. Windows, groups and
 * panels the test still inspects after their owner lets go are held in intrusive pointers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moxui/controls/UI_TabWell.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TablessWorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::Rect;
using Insertion = ws::LayoutManager::InsertionType;

class TopLevelWindowTest : public WorkspaceFixture {
 protected:
  // Both helpers map a node's own local rectangle to global coordinates, so edges of groups,
  // panels and the window can be compared directly.
  static Rect GlobalRect(ws::WorkspaceFrameBase* frame) {
    return frame->UI_LocalToGlobal(frame->UI_GetLocalRect(false));
  }
  static Rect PanelGlobal(ws::TabPanel* tab) { return tab->UI_LocalToGlobal(tab->UI_GetLocalRect(false)); }
};

// ---- Construction ----

TEST_F(TopLevelWindowTest, WindowsKnowWhatTheyAre) {
  // The main window accepts tabs, is not interim, and its layout manager uses a splitter half
  // width of 2 and a border of 1.
  ws::TopLevelWindow* main = Main();
  EXPECT_TRUE(main->IsMain());
  EXPECT_FALSE(main->IsInterim());
  EXPECT_TRUE(main->AcceptsTabs());
  EXPECT_EQ(main->UI_GetNodeID(), "TopLevelWindow");
  EXPECT_EQ(main->GetWorkspace(), &Ws());
  ASSERT_NE(main->GetLayoutManager(), nullptr);
  EXPECT_EQ(main->GetLayoutManager()->GetSplitterHalfWidth(), 2);
  EXPECT_EQ(main->GetLayoutManager()->GetBorderSize(), 1);

  // Without a rectangle a floating window stands at (100, 100) and is 640 x 480.
  boost::intrusive_ptr<ws::TopLevelWindow> floating = Ws().AddTopLevelWindow(false, nullptr);
  EXPECT_FALSE(floating->IsMain());
  EXPECT_EQ(floating->UI_GetGlobalStructureRect(), Rect(100, 100, 640, 480));
  // A window made this way has no group yet, so its root frame is null.
  EXPECT_EQ(floating->GetRootFrame(), nullptr);
  EXPECT_FALSE(floating->UI_IsRootViewOpaque());

  // An interim window keeps its interim flag until MakePermanent clears it.
  boost::intrusive_ptr<ws::TopLevelWindow> interim = Ws().AddTopLevelWindow(true, nullptr);
  EXPECT_TRUE(interim->IsInterim());
  interim->CreateRootFrame(kPlainPanel, true, false);
  // Making it permanent also hands focus to the first panel of the root group made just above.
  interim->MakePermanent();
  EXPECT_FALSE(interim->IsInterim());
  EXPECT_EQ(Ws().GetFocusedTabPanel(), interim->GetRootFrame()->GetTabPanel(0));
}

TEST_F(TopLevelWindowTest, LayoutHostAnswersFollowTheWorkspace) {
  ws::TopLevelWindow* main = Main();
  EXPECT_TRUE(main->GetSplitterSnappingEnabled());
  // Holding the snapping toggle modifier turns snapping off while the workspace has it on.
  Desktop().SetModifierKeys(ws::TopLevelWindow::kSnappingToggleModKey);
  EXPECT_FALSE(main->GetSplitterSnappingEnabled());
  Desktop().SetModifierKeys(0);
  // With the workspace switch off, snapping stays off with no modifier held.
  Ws().SetSplitterSnappingEnabled(false);
  EXPECT_FALSE(main->GetSplitterSnappingEnabled());

  // The layout flag is read from the workspace each time, so it follows every change.
  Ws().SetLayoutEnabled(false);
  EXPECT_FALSE(main->GetLayoutEnabled());
  Ws().SetLayoutEnabled(true);
  EXPECT_TRUE(main->GetLayoutEnabled());
  // The minimum tab width is 35 and the minimum height matches the tab well's own minimum.
  EXPECT_EQ(main->GetTabMinWidth(), 35);
  EXPECT_EQ(main->GetTabMinHeight(), static_cast<long>(moxui::controls::GetTabWellMinHeight()));
}

// ---- Groups on every side ----

struct SideCase {
  // The side of the target on which the new group is inserted; name labels the trace.
  Insertion side;
  char const* name;
};

TEST_F(TopLevelWindowTest, GroupsGoOnEverySideOfTheirTarget) {
  for (SideCase const c :
       {SideCase{ws::LayoutManager::InsertionTop, "top"}, SideCase{ws::LayoutManager::InsertionLeft, "left"},
        SideCase{ws::LayoutManager::InsertionBottom, "bottom"},
        SideCase{ws::LayoutManager::InsertionRight, "right"}}) {
    // SCOPED_TRACE tags any failure with the side's name.
    SCOPED_TRACE(c.name);
    // Each pass ends by removing the added group, so GetFrameCount is 2 again after the next
    // insertion.
    ws::WorkspaceFrame* root = MainRoot();
    ws::WorkspaceFrame* added = AddGroup(Main(), root, kPlainPanel, c.side);
    ASSERT_EQ(CheckWorkspace(), "");
    Rect const a = GlobalRect(root), b = GlobalRect(added);
    // A new group shares the touching edge with the root; top and left also check matching width
    // or height, while bottom and right only check the edge.
    switch (c.side) {
      case ws::LayoutManager::InsertionTop:
        EXPECT_EQ(b.Bottom(), a.top);
        EXPECT_EQ(b.width, a.width);
        break;
      case ws::LayoutManager::InsertionLeft:
        EXPECT_EQ(b.Right(), a.left);
        EXPECT_EQ(b.height, a.height);
        break;
      case ws::LayoutManager::InsertionBottom:
        EXPECT_EQ(a.Bottom(), b.top);
        break;
      default:
        EXPECT_EQ(a.Right(), b.left);
        break;
    }
    // The two groups share the window between them.
    Rect const client = Main()->UI_LocalToGlobal(Main()->UI_GetLocalRect(false));
    // The bounding union of the two groups is exactly the client rectangle.
    EXPECT_EQ(a.Union(b), client);
    EXPECT_EQ(Main()->GetFrameCount(), 2u);
    // Index 1 is the added group and index 2 is past the end, which yields null.
    EXPECT_EQ(Main()->GetFrame(1), added);
    EXPECT_EQ(Main()->GetFrame(2), nullptr);
    // Closing the new group gives the root the whole window again.
    ASSERT_TRUE(Ws().RemoveTab(added, 0L, false, false));
    EXPECT_EQ(GlobalRect(root), client);
    ASSERT_EQ(CheckWorkspace(), "");
  }
}

TEST_F(TopLevelWindowTest, RootFrameIsTheFirstShownGroupOrElseTheLast) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* second = AddGroup(Main(), root, kPlainPanel);
  EXPECT_EQ(Main()->GetRootFrame(), root);
  // With the root hidden, the first shown group is the second one.
  root->ShowFrame(false);
  EXPECT_EQ(Main()->GetRootFrame(), second);
  // When no group is shown, the last one is still returned rather than null.
  second->ShowFrame(false);
  EXPECT_EQ(Main()->GetRootFrame(), second);
}

TEST_F(TopLevelWindowTest, PositionsFindGroupsInsideTheirRim) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  Rect const r = GlobalRect(right);
  EXPECT_EQ(Main()->GetFrameFromPos(r.Center()), right);
  // (left + 1, top + 1) is found, but a point at x equal to left or to Right() - 1 is not, so the
  // rim at both sides is excluded from the hit test.
  EXPECT_EQ(Main()->GetFrameFromPos(Point(r.left + 1, r.top + 1)), right);
  EXPECT_EQ(Main()->GetFrameFromPos(Point(r.left, r.top + 5)), nullptr);
  EXPECT_EQ(Main()->GetFrameFromPos(Point(r.Right() - 1, r.top + 5)), nullptr);
  EXPECT_EQ(Main()->GetFrameFromPos(GlobalRect(root).Center()), root);
  root->ShowFrame(false);
  // A hidden group is not found, even at its own centre.
  EXPECT_EQ(Main()->GetFrameFromPos(GlobalRect(root).Center()), nullptr);
  // A group can also be found from its layout manager frame.
  EXPECT_EQ(Main()->GetFrameFromLMFrame(right->GetLMFrame()), right);
}

TEST_F(TopLevelWindowTest, LastTouchedPanelIsTheFrontPanelUsedLast) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  // Moving focus between groups moves the window's last touched panel with it.
  Ws().SetFocusedTabPanel(root->GetTabPanel(0));
  EXPECT_EQ(Main()->GetLastTouchedTabPanel(), root->GetTabPanel(0));
  Ws().SetFocusedTabPanel(right->GetTabPanel(0));
  EXPECT_EQ(Main()->GetLastTouchedTabPanel(), right->GetTabPanel(0));
}

// ---- Removing, hiding and bringing groups back ----

TEST_F(TopLevelWindowTest, KeptGroupsGoToTheHiddenListOnlyWithHiddenPanels) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* plain = AddGroup(Main(), root, kPlainPanel);
  // The reference keeps the group alive after the window lets go of it.
  boost::intrusive_ptr<ws::WorkspaceFrame> keepPlain(plain);
  while (plain->GetTabCount() > 0) plain->DetachTabPanel(0);
  // Kept with no panels left, the group still does not enter the hidden list and is detached from
  // the window.
  Main()->RemoveFrame(keepPlain, true);
  EXPECT_TRUE(Main()->GetHiddenFrames().empty());
  EXPECT_EQ(Main()->GetFrameCount(), 1u);
  EXPECT_EQ(plain->GetTopLevelWindow(), nullptr);

  ws::WorkspaceFrame* hiding = AddGroup(Main(), root, kHidingPanel);
  // Closing the last panel of a group holding a hiding-type panel hides the group, and the root
  // takes back the whole client area.
  ASSERT_TRUE(Ws().RemoveTab(hiding, 0L, true, true));
  ASSERT_EQ(Main()->GetHiddenFrames().size(), 1u);
  EXPECT_EQ(Main()->GetHiddenFrames().front().get(), hiding);
  EXPECT_FALSE(hiding->IsFrameShown());
  EXPECT_TRUE(Main()->HasReanimatableFrames());
  EXPECT_EQ(GlobalRect(root), Main()->UI_LocalToGlobal(Main()->UI_GetLocalRect(false)));
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(TopLevelWindowTest, HiddenGroupComesBackInItsOwnPlace) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* hiding = AddGroup(Main(), root, kHidingPanel, ws::LayoutManager::InsertionBottom);
  // The place is recorded so the return can be compared with it.
  Rect const where = GlobalRect(hiding);
  boost::intrusive_ptr<ws::TabPanel> tab(hiding->GetTabPanel(0));
  ASSERT_TRUE(Ws().RemoveTab(hiding, 0L, true, true));
  // The hidden group can be brought back through its panel but not by the type name.
  EXPECT_TRUE(Main()->CanReanimateFrame(tab));
  EXPECT_FALSE(Main()->CanReanimateFrame(kHidingPanel));

  // Reanimation puts the same group back at the same rectangle, shown and holding the same panel.
  ASSERT_TRUE(Main()->ReanimateFrame(tab));
  EXPECT_TRUE(Main()->GetHiddenFrames().empty());
  EXPECT_EQ(tab->GetFrame(), hiding);
  EXPECT_EQ(GlobalRect(hiding), where);
  EXPECT_TRUE(hiding->IsFrameShown());
  EXPECT_FALSE(Main()->HasReanimatableFrames());
  // Once it is back there is nothing left to reanimate, so a second call fails.
  EXPECT_FALSE(Main()->ReanimateFrame(tab));
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(TopLevelWindowTest, RemovedGroupComesBackByTypeWithItsState) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  // A second plain panel lets the group keep two records with different state.
  right->AddTab(kPlainPanel, false);
  Panel(right, 0)->state = "first";
  Panel(right, 1)->state = "second";
  Rect const where = GlobalRect(right);
  // Index 1, holding "second", is closed first, then index 0; closing the last panel removes the
  // group, leaving one.
  ASSERT_TRUE(Ws().RemoveTab(right, 1L, true, true));
  ASSERT_TRUE(Ws().RemoveTab(right, 0L, true, true));
  EXPECT_EQ(Main()->GetFrameCount(), 1u);
  EXPECT_TRUE(Main()->CanReanimateFrame(kPlainPanel));
  EXPECT_FALSE(Main()->CanReanimateFrame(kHidingPanel));

  // Reanimating by type rebuilds a group at the old rectangle holding one panel, the one closed
  // first, with state "second".
  ASSERT_TRUE(Main()->ReanimateFrame(kPlainPanel));
  ASSERT_EQ(Main()->GetFrameCount(), 2u);
  ws::WorkspaceFrame* back = Main()->GetFrame(1);
  EXPECT_EQ(GlobalRect(back), where);
  ASSERT_EQ(back->GetTabCount(), 1u);
  EXPECT_EQ(Panel(back, 0)->state, "second");
  // The other closed panel of the group stays ready to come back there.
  EXPECT_TRUE(back->CanReanimateTab(kPlainPanel));
  back->ReanimateTab(std::string(kPlainPanel));
  EXPECT_EQ(Panel(back, 1)->state, "first");
  EXPECT_FALSE(Main()->ReanimateFrame(kPlainPanel));
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(TopLevelWindowTest, DestroyingHiddenGroupsLeavesNoPlaceholderPointingAtThem) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* hiding = AddGroup(Main(), root, kHidingPanel);
  hiding->AddTab(kPlainPanel, false);
  // Both panels are closed, and because of its hiding-type panel the group goes to the hidden
  // list.
  ASSERT_TRUE(Ws().RemoveTab(hiding, 1L, true, true));
  ASSERT_TRUE(Ws().RemoveTab(hiding, 0L, true, true));
  ASSERT_EQ(Main()->GetHiddenFrames().size(), 1u);
  ws::LayoutManager* manager = Main()->GetLayoutManager();
  // Before destruction the layout manager can still find a slot for the hidden group's layout
  // frame.
  ASSERT_NE(manager->FindFrameForReanimation(hiding->GetLMFrame()), nullptr);
  ws::Frame const* gone = hiding->GetLMFrame();

  Main()->DestroyHiddenFrames();
  EXPECT_TRUE(Main()->GetHiddenFrames().empty());
  // The slot stays, with its records, but no longer names the destroyed group.
  for (ws::FrameDataProxy* proxy : manager->GetReanimatableFrames()) {
    EXPECT_FALSE(proxy->IsBound());
    EXPECT_EQ(proxy->GetFrame(), nullptr);
  }
  EXPECT_EQ(manager->FindFrameForReanimation(gone), nullptr);
  EXPECT_EQ(CheckWorkspace(), "");
  // Reanimation by type still succeeds afterwards, building a new group from the kept records.
  ASSERT_TRUE(Main()->ReanimateFrame(kPlainPanel));
  EXPECT_EQ(Main()->GetFrameCount(), 2u);
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(TopLevelWindowTest, ClosingTheLastPanelOfAFloatingWindowClosesItAndFocusesTheMainWindow) {
  ws::WorkspaceFrame* root = MainRoot();
  // A floating window whose root group holds one plain panel; its panel has focus before the
  // close.
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  boost::intrusive_ptr<ws::TopLevelWindow> keep(floating);
  Ws().SetFocusedTabPanel(floating->GetRootFrame()->GetTabPanel(0));
  ASSERT_TRUE(Ws().RemoveTab(floating->GetRootFrame(), 0L, true, true));
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
  // Closing its only panel removes the window from the workspace, leaving only the main one.
  EXPECT_EQ(floating->UI_GetParentNode(), nullptr);
  // Focus moves to the main window's panel.
  EXPECT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(0));
}

TEST_F(TopLevelWindowTest, RemovingAllPanelsTellsThemAndDestroyingDiscardsEverything) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel, kObliteratingPanel});
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  ws::WorkspaceFrame* second = AddGroup(floating, group, kHidingPanel);
  TestPanel* plain = Panel(group, 0);
  boost::intrusive_ptr<ws::TabPanel> keepPlain(plain);

  // Keeping: only the panels that are discarded when closed go.
  floating->RemoveTabPanels(true);
  // The plain panel hears of the window closing and of its group closing once each; only the
  // obliterating panel is taken, so each group keeps one panel.
  EXPECT_EQ(plain->windowClosingCalls, 1);
  EXPECT_EQ(plain->frameClosingCalls, 1);
  EXPECT_EQ(group->GetTabCount(), 1u);
  EXPECT_EQ(second->GetTabCount(), 1u);

  // The count is taken before destroying, so the drop can be measured.
  int const live = TestPanel::LiveCount();
  // Destroying leaves the window with no groups, shown or hidden, and detaches the plain panel
  // held here.
  floating->DestroyTabPanels();
  EXPECT_EQ(floating->GetFrameCount(), 0u);
  EXPECT_TRUE(floating->GetHiddenFrames().empty());
  EXPECT_EQ(TestPanel::LiveCount(), live - 1);  // the one we still hold lives on
  EXPECT_EQ(plain->GetFrame(), nullptr);
}

// ---- Static elements ----

TEST_F(TopLevelWindowTest, StaticElementsStandAlongTheEdgesAndGoAwayCleanly) {
  ws::WorkspaceFrame* root = MainRoot();
  Rect const client = Main()->UI_GetLocalRect(false);
  // The bar creator builds the element from its type; a toBorderCalls count of one shows the bar's
  // border hook ran once on insertion.
  Main()->SetStaticElement(std::string(kBarPanel), ws::LayoutManager::InsertionTop, false);
  ASSERT_TRUE(Main()->HasStaticElement(ws::LayoutManager::InsertionTop));
  auto* bar = dynamic_cast<TestBarPanel*>(Main()->GetStaticElement(ws::LayoutManager::InsertionTop));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->toBorderCalls, 1);
  bar->snapSizes = {{0, 30}};
  // The snap size is set after insertion, so a layout is needed before the 30-pixel bar pushes the
  // root down to y 30.
  Main()->GetLayoutManager()->Layout(client, false, true, false);
  EXPECT_EQ(root->UI_GetLocalRect(), Rect(0, 30, client.width, client.height - 30));
  EXPECT_EQ(bar->UI_LocalToGlobal(bar->UI_GetLocalRect(false)),
            Main()->UI_LocalToGlobal(Rect(0, 0, client.width, 30)));
  // A bar is no group: the window counts only its tabbed groups, and searches do not find the bar.
  EXPECT_EQ(Main()->GetFrameCount(), 1u);
  // The bar is not counted as a group and the type search does not find it.
  EXPECT_EQ(ws::WorkspaceUtils::FindFirstTabOfType(Ws(), kBarPanel, nullptr), nullptr);

  boost::intrusive_ptr<ws::TabPanel> tab(new TestPanel(&Ws(), nullptr, kPlainPanel));
  static_cast<TestPanel*>(tab.get())->snapSizes = {{0, 20}};
  // Passing true lays out at once: with a 20-high bottom element the root loses 30 + 20 = 50 in
  // height.
  Main()->SetStaticElement(tab, ws::LayoutManager::InsertionBottom, true);
  EXPECT_EQ(root->UI_GetLocalRect(), Rect(0, 30, client.width, client.height - 50));
  EXPECT_EQ(Main()->GetStaticElement(ws::LayoutManager::InsertionBottom), tab.get());

  // Removing the top element with a relayout gives the root y 0 again, with only the bottom 20
  // taken.
  Main()->RemoveStaticElement(ws::LayoutManager::InsertionTop, true);
  EXPECT_FALSE(Main()->HasStaticElement(ws::LayoutManager::InsertionTop));
  EXPECT_EQ(Main()->GetStaticElement(ws::LayoutManager::InsertionTop), nullptr);
  EXPECT_EQ(root->UI_GetLocalRect(), Rect(0, 0, client.width, client.height - 20));
  // Laying out again must not reach the group that went.
  Main()->GetLayoutManager()->Layout(client, false, true, false);
  // With both elements gone the root fills the client rectangle once more.
  Main()->RemoveStaticElement(ws::LayoutManager::InsertionBottom, true);
  EXPECT_EQ(root->UI_GetLocalRect(), client);
  EXPECT_EQ(CheckWorkspace(), "");
}

// ---- Edge drop zones ----

TEST_F(TopLevelWindowTest, EdgeZonesHaveTheirThicknessAndCornersGoToTheSides) {
  MainRoot();
  Rect const area = Main()->UI_LocalToGlobal(Main()->UI_GetLocalRect(false));
  Rect top, left, bottom, right;
  Main()->GetEdgeDropZoneRect(ws::DropZone::DropTop, top, true);
  Main()->GetEdgeDropZoneRect(ws::DropZone::DropLeft, left, true);
  Main()->GetEdgeDropZoneRect(ws::DropZone::DropBottom, bottom, true);
  Main()->GetEdgeDropZoneRect(ws::DropZone::DropRight, right, true);
  // With the flag true the top zone is 7 high, while the left, bottom and right zones are 11 thick
  // and reach one pixel past the area's left, bottom or right edge.
  EXPECT_EQ(top, Rect(area.left, area.top, area.width, 7));
  EXPECT_EQ(left, Rect(area.left - 1, area.top, 11, area.height));
  EXPECT_EQ(bottom, Rect(area.left, area.Bottom() - 10, area.width, 11));
  EXPECT_EQ(right, Rect(area.Right() - 10, area.top, 11, area.height));
  // With the flag false the zones are thicker: the top is 12 high and the right 21 wide.
  Main()->GetEdgeDropZoneRect(ws::DropZone::DropTop, top, false);
  Main()->GetEdgeDropZoneRect(ws::DropZone::DropRight, right, false);
  EXPECT_EQ(top.height, 12);
  EXPECT_EQ(right.width, 21);

  Rect zone;
  std::vector<Point> polygon;
  // A point 2 in from the top-left corner lies in both the top and left zones and is given to the
  // left one; its polygon starts at the zone's top-left and slants 21 across and down.
  EXPECT_EQ(Main()->GetEdgeDropZone(Point(area.left + 2, area.top + 2), zone, polygon),
            ws::DropZone::DropLeft);
  ASSERT_EQ(polygon.size(), 4u);
  EXPECT_EQ(polygon[0], zone.TopLeft());
  EXPECT_EQ(polygon[1], Point(zone.left + 21, zone.top + 21));
  // Away from the corners a point near the top is in the top zone, 12 high, whose polygon cuts its
  // ends in by 12.
  EXPECT_EQ(Main()->GetEdgeDropZone(Point(area.left + 300, area.top + 3), zone, polygon),
            ws::DropZone::DropTop);
  EXPECT_EQ(zone.height, 12);
  EXPECT_EQ(polygon[2], Point(zone.Right() - 12, zone.top + 12));
  // The bottom-right corner goes to the right zone, a point near the bottom middle to the bottom
  // zone, and the centre to none.
  EXPECT_EQ(Main()->GetEdgeDropZone(Point(area.Right() - 3, area.Bottom() - 3), zone, polygon),
            ws::DropZone::DropRight);
  EXPECT_EQ(Main()->GetEdgeDropZone(Point(area.left + 300, area.Bottom() - 3), zone, polygon),
            ws::DropZone::DropBottom);
  EXPECT_EQ(Main()->GetEdgeDropZone(area.Center(), zone, polygon), ws::DropZone::DropNone);

  // A group along the top-left corner keeps its overlay clear of the top and left zones.
  std::vector<long> exclusions;
  // A 300 x 200 group at the area's top-left corner gets exclusions 6 and 9 in the first two
  // entries and 0 in the others; a group away from every edge gets all zeros.
  Main()->CalculateDropZoneExclusionsForEdges(Rect(area.left, area.top, 300, 200), exclusions);
  EXPECT_EQ(exclusions, (std::vector<long>{6, 9, 0, 0}));
  Main()->CalculateDropZoneExclusionsForEdges(Rect(area.left + 100, area.top + 100, 50, 50), exclusions);
  EXPECT_EQ(exclusions, (std::vector<long>{0, 0, 0, 0}));
}

TEST_F(TopLevelWindowTest, EdgeZonesLieInsideTheStaticBars) {
  MainRoot();
  Main()->SetStaticElement(std::string(kBarPanel), ws::LayoutManager::InsertionTop, false);
  static_cast<TestPanel*>(Main()->GetStaticElement(ws::LayoutManager::InsertionTop))->snapSizes = {{0, 40}};
  // The bar's 40-pixel height only applies after ReLayout, and the top zone then starts 40 below
  // the area's top.
  Main()->GetLayoutManager()->ReLayout(false, true, false);
  Rect const area = Main()->UI_LocalToGlobal(Main()->UI_GetLocalRect(false));
  Rect top;
  Main()->GetEdgeDropZoneRect(ws::DropZone::DropTop, top, true);
  EXPECT_EQ(top.top, area.top + 40);
}

// ---- Mega-zoom ----

TEST_F(TopLevelWindowTest, MegaZoomToggleCyclesMonitorAndContentSizes) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  // The fixture's desktop reports a 1920 x 1080 monitor at the origin.
  Rect const monitor(0, 0, 1920, 1080);
  EXPECT_EQ(floating->GetMegaZoomMonitor(true), monitor);
  // Before any toggle, mega-zoom reports it cannot zoom.
  EXPECT_FALSE(floating->CanMegaZoom());

  // The first toggle sizes the window to the monitor.
  floating->MegaZoomToggle(false);
  EXPECT_EQ(floating->UI_GetGlobalStructureRect(), monitor);
  EXPECT_TRUE(floating->IsMegaZoomedToWindow());

  // The second toggle sizes the panel's content to the monitor, pushing the window's own frame
  // outside it.
  floating->MegaZoomToggle(false);
  // The panel now covers the monitor and the window's frame lies outside it.
  EXPECT_EQ(floating->GetRootFrame()->GetTabPanelFrameGlobalRect(), monitor);
  EXPECT_FALSE(floating->IsMegaZoomedToWindow());

  // The third toggle returns the window to monitor size.
  floating->MegaZoomToggle(false);
  EXPECT_EQ(floating->UI_GetGlobalStructureRect(), monitor);
}

TEST_F(TopLevelWindowTest, MegaZoomToPreferredSizeCentresThePanel) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  Panel(group, 0)->snapSizes = {{400, 300}};
  // Starting from the window-size state, preferred-size mode is not yet set.
  floating->MegaZoom(ws::TopLevelWindow::kMegaZoomWindow, true, nullptr);
  ASSERT_FALSE(floating->IsMegaZoomedToPreferredSize());
  // Monitor size, then content over the monitor, then the preferred size.
  floating->MegaZoomToggle(true);
  EXPECT_FALSE(floating->IsMegaZoomedToWindow());
  floating->MegaZoomToggle(true);
  EXPECT_TRUE(floating->IsMegaZoomedToPreferredSize());
  Point size = floating->GetRootFrame()->UI_GetLocalRect().Size();
  // Converting the group's size to a panel size, ignoring the scrollbar, gives the panel's snap
  // size of 400 x 300.
  floating->GetRootFrame()->ConvertFrameToTabSizeIgnoreScrollbar(size);
  EXPECT_EQ(size, Point(400, 300));
  Rect const window = floating->UI_GetGlobalStructureRect();
  // The window is centred on the 1920 x 1080 monitor: left is 960 minus half its width, top 540
  // minus half its height.
  EXPECT_EQ(window.left, 960 - window.width / 2);
  EXPECT_EQ(window.top, 540 - window.height / 2);
}

TEST_F(TopLevelWindowTest, SetToGlobalTabSizeGivesTheFrontPanelTheRectangle) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  Rect const target(300, 250, 500, 350);
  // The front panel ends up covering exactly the target rectangle in global coordinates.
  floating->SetToGlobalTabSize(target);
  EXPECT_EQ(PanelGlobal(floating->GetRootFrame()->GetTabPanel(0)), target);
}

TEST_F(TopLevelWindowTest, AWindowWhosePanelsRefuseToCloseStaysUntouched) {
  MainRoot();
  ws::TopLevelWindow* floating = AddFloatingWindow({kObliteratingPanel, kPlainPanel});
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  // With panel 1 refusing to close, RemoveWindow changes nothing: the window stays, both panels
  // stay, panel 0 is not told its group is closing and no removed-window record is made.
  Panel(group, 1)->allowClose = false;
  Ws().RemoveWindow(floating, true);
  EXPECT_EQ(floating->UI_GetParentNode(), &Ws());
  EXPECT_EQ(group->GetTabCount(), 2u);
  EXPECT_EQ(Panel(group, 0)->frameClosingCalls, 0);
  EXPECT_TRUE(Ws().GetRemovedWindowData().empty());

  Panel(group, 1)->allowClose = true;
  // The reference keeps the window alive to check it once it is removed, with one removed-window
  // record.
  boost::intrusive_ptr<ws::TopLevelWindow> keep(floating);
  Ws().RemoveWindow(floating, true);
  EXPECT_EQ(floating->UI_GetParentNode(), nullptr);
  EXPECT_EQ(Ws().GetRemovedWindowData().size(), 1u);
}

TEST_F(TopLevelWindowTest, ActivatingAFloatingWindowFocusesItsLastUsedPanel) {
  ws::WorkspaceFrame* root = MainRoot();
  // A floating window whose panels never had the focus.
  boost::intrusive_ptr<ws::TopLevelWindow> floating = Ws().AddTopLevelWindow(false, nullptr);
  floating->UI_SetGlobalStructureRect(Rect(1200, 100, 600, 400));
  // The group is built by hand and set as root, so none of its panels has ever had focus.
  ws::TopLevelWindow::FramePtr group = floating->CreateWorkspaceFrame();
  group->AddTab(kPlainPanel, false);
  group->AddTab(kPlainPanel, false);
  floating->SetRootFrame(group, true);
  // Tab 0 is put in front, then focus is moved to the main window.
  group->BringTabToFront(0ul);
  Ws().SetFocusedTabPanel(root->GetTabPanel(0));
  ASSERT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(0));

  // Activating the window gives focus to its front panel, tab 0.
  floating->UI_Activate();
  EXPECT_EQ(Ws().GetFocusedTabPanel(), group->GetTabPanel(0));
}

TEST_F(TopLevelWindowTest, TheCursorOverADividingLineShowsTheWayItMoves) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  Rect const a = GlobalRect(root);
  // The root's right edge is the line between it and the right group, so the cursor shows a
  // vertical split.
  Desktop().MouseMove(Point(a.Right(), a.top + a.height / 2));
  EXPECT_EQ(moxui::utility::ResourceManager::GetCurrentCursorID(), moxui::utility::cursors::kVerticalSplit);
  // A group added below the right one creates a horizontal line at its bottom edge, where the
  // cursor shows a horizontal split.
  AddGroup(Main(), right, kPlainPanel, ws::LayoutManager::InsertionBottom);
  Rect const r = GlobalRect(right);
  Desktop().MouseMove(Point(r.left + r.width / 2, r.Bottom()));
  EXPECT_EQ(moxui::utility::ResourceManager::GetCurrentCursorID(), moxui::utility::cursors::kHorizontalSplit);
}

// ---- Closing ----

TEST_F(TopLevelWindowTest, AClosedWindowHasNoLayoutAndAnswersSafely) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  boost::intrusive_ptr<ws::TopLevelWindow> keep(floating);
  boost::intrusive_ptr<ws::WorkspaceFrame> group(floating->GetRootFrame());
  AddGroup(floating, group.get(), kHidingPanel);
  // Closing drops the layout manager and cuts the group's layout frame loose from both its manager
  // and its parent.
  floating->UI_Close();
  EXPECT_EQ(floating->GetLayoutManager(), nullptr);
  EXPECT_EQ(floating->GetFrameCount(), 0u);
  EXPECT_EQ(group->GetLMFrame()->GetLayoutManager(), nullptr);
  EXPECT_EQ(group->GetLMFrame()->GetParent(), nullptr);

  // Nothing reaches the deleted tree.
  EXPECT_FALSE(floating->HasReanimatableFrames());
  EXPECT_FALSE(floating->CanReanimateFrame(kPlainPanel));
  EXPECT_FALSE(floating->ReanimateFrame(kPlainPanel));
  EXPECT_FALSE(floating->HasStaticElement(ws::LayoutManager::InsertionTop));
  floating->SetStaticElement(std::string(kBarPanel), ws::LayoutManager::InsertionTop, true);
  floating->RemoveFrame(group, true);
  floating->AddTabbedFrame(nullptr, std::string(kPlainPanel), ws::LayoutManager::InsertionRight);
  floating->UI_SetGlobalStructureRect(Rect(10, 10, 300, 300));
  floating->MegaZoomToggle(true);
  EXPECT_EQ(floating->GetLayoutManager(), nullptr);
  EXPECT_EQ(floating->GetStaticElement(ws::LayoutManager::InsertionTop), nullptr);
}

}  // namespace
}  // namespace moxworkspace::test
