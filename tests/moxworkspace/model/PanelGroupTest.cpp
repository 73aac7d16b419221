/*
 * Tests of a panel group: how it lays out its edges, tab strip and panel area, its snap and
 * minimum sizes, and adding, moving, removing, hiding and bringing back tabs. They also cover the
 * panel menu's items and commands, focus after detaching, hit-testing on the strip, and painting.
 * Helpers compute the global centres of a tab, its close box and the flyout's menu button, so
 * tests click as a user would. ContextMenu queues the menu answer before the right click that
 * opens the menu. Panels are told apart by TestPanel::state, which RootWithStates sets and States
 * reads back in tab order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moxcore/geom/Rect.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabPanelContainer.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxui::controls::UI_TabItem;
using moxui::controls::UI_TabWell;
using moxui::controls::UI_TabWellFlyout;

class PanelGroupTest : public WorkspaceFixture {
 protected:
  // The global centre of a tab of a group's strip.
  static Point TabCenter(ws::WorkspaceFrame* frame, unsigned long index) {
    UI_TabItem* item = frame->GetTabWell()->GetTabItem(static_cast<long>(index));
    // Snapped outward to whole pixels, so the centre of the tab lies on a pixel inside the tab.
    Rect global = moxcore::geom::SnapOutward(item->UI_LocalToGlobal(item->UI_GetLocalRectF(false)));
    return global.Center();
  }
  static Point CloseBoxCenter(ws::WorkspaceFrame* frame, unsigned long index) {
    UI_TabItem* item = frame->GetTabWell()->GetTabItem(static_cast<long>(index));
    RectF box = item->GetPartRect(UI_TabItem::Part::kCloseBox);
    return moxcore::geom::SnapOutward(item->UI_LocalToGlobal(box)).Center();
  }
  static Point MenuButtonCenter(ws::WorkspaceFrame* frame) {
    UI_TabWellFlyout* flyout = frame->GetTabWell()->GetFlyout();
    RectF button = flyout->GetPartRect(UI_TabWellFlyout::Part::kMenuButton);
    return moxcore::geom::SnapOutward(flyout->UI_LocalToGlobal(button)).Center();
  }
  // Opens the panel menu of a tab with a right click and picks the answer.
  void ContextMenu(ws::WorkspaceFrame* frame, unsigned long index, long answer) {
    Desktop().QueueMenuAnswer(answer);
    Desktop().Click(TabCenter(frame, index), moxui::ui::MouseButton::kRight);
  }
  std::vector<std::u16string> LastMenu() const {
    // Returns an empty list when no menu has been shown yet; otherwise the items of the most
    // recent menu.
    return mPlatform->ShownMenus().empty() ? std::vector<std::u16string>()
                                           : mPlatform->ShownMenus().back().items;
  }
  static bool Has(std::vector<std::u16string> const& items, std::u16string const& text) {
    return std::find(items.begin(), items.end(), text) != items.end();
  }
  // The panels of a group in tab order, by their state text.
  static std::vector<std::string> States(ws::WorkspaceFrame* frame) {
    std::vector<std::string> states;
    // The static_cast relies on every visible panel in these tests being a TestPanel.
    for (ws::TabPanel* tab : frame->GetVisibleTabs()) states.push_back(static_cast<TestPanel*>(tab)->state);
    return states;
  }
  ws::WorkspaceFrame* RootWithStates(std::vector<std::string> const& states) {
    // Every panel is of type kPlainPanel, and its state is set by index.
    ws::WorkspaceFrame* root = MainRoot(std::vector<std::string>(states.size(), kPlainPanel));
    for (size_t i = 0; i < states.size(); ++i) Panel(root, i)->state = states[i];
    return root;
  }
  // Only the front panel of a group may be shown.
  static void ExpectOnlyFrontShown(ws::WorkspaceFrame* frame) {
    for (ws::TabPanel* tab : frame->GetVisibleTabs()) {
      // Each visible tab must be shown exactly when it is the front panel. The state text names
      // any panel that breaks this.
      EXPECT_EQ(tab->UI_IsShown(), tab == frame->GetFrontTabPanel()) << static_cast<TestPanel*>(tab)->state;
    }
  }
};

// ---- Geometry ----

TEST_F(PanelGroupTest, RootGroupFillsTheWindowWithStripOnTopAndPanelBelow) {
  ws::WorkspaceFrame* root = MainRoot();
  Rect const client = Main()->UI_GetLocalRect(false);
  EXPECT_EQ(root->UI_GetLocalRect(), client);
  // On the window edges the edges are the border size thick.
  EXPECT_EQ(root->GetFrameRect(), Rect(1, 1, client.width - 2, client.height - 2));
  EXPECT_EQ(root->GetTabPosition(), ws::WorkspaceFrameBase::kTabsOnTop);

  Rect const well = root->GetTabWellRect();
  // The strip height is taken from the tab well itself, so the test does not depend on theme
  // metrics.
  long const thickness = static_cast<long>(root->GetTabWell()->GetTabWellHeight(0));
  EXPECT_EQ(well, Rect(1, 1, client.width - 2, thickness));
  EXPECT_EQ(root->GetTabWell()->UI_GetLocalRect(), well);

  // The panel area starts at the strip's bottom and is inset by the rounded focus-stroke size b on
  // the left, right and bottom, inside the 1-pixel window edges.
  long const b = std::lround(UI_TabWell::GetFrontmostFocusedStrokeSize());
  Rect const panel = root->GetTabPanelRect();
  EXPECT_EQ(panel,
            Rect(1 + b, well.Bottom(), client.width - 2 - 2 * b, client.Bottom() - 1 - b - well.Bottom()));
  EXPECT_EQ(root->GetTabPanelContainer()->UI_GetLocalRect(), panel);
  ws::TabPanel* tab = root->GetTabPanel(0);
  // The front panel's global rectangle equals the group's global panel-frame rectangle, which in
  // turn is the panel area mapped from window coordinates.
  EXPECT_EQ(tab->UI_LocalToGlobal(tab->UI_GetLocalRect(false)), root->GetTabPanelFrameGlobalRect());
  EXPECT_EQ(root->GetTabPanelFrameGlobalRect(), Main()->UI_LocalToGlobal(panel));
  EXPECT_EQ(root->GetFrameLocalRect(), client);
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(PanelGroupTest, TwoGroupsAreFourPixelsApartAcrossTheirSplitter) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  Rect const a = Main()->UI_LocalToGlobal(root->UI_GetLocalRect());
  Rect const b = Main()->UI_LocalToGlobal(right->UI_GetLocalRect());
  // The groups' outer rectangles touch. Their inner frame rectangles are 4 pixels apart, which
  // includes the edges on either side of the splitter.
  EXPECT_EQ(a.Right(), b.left);
  Rect const innerA = root->UI_LocalToGlobal(root->GetFrameRect());
  Rect const innerB = right->UI_LocalToGlobal(right->GetFrameRect());
  EXPECT_EQ(innerB.left - innerA.Right(), 4);
  // The zones are kept in the group's own coordinates.
  EXPECT_EQ(right->GetTabContentRect().TopLeft(), Point(0, 0));
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(PanelGroupTest, SnapAndMinimumSizesAddTheEdgesAndTheStrip) {
  ws::WorkspaceFrame* root = MainRoot();
  TestPanel* tab = Panel(root, 0);
  // With snap sizes {0, 300} and {250, 0}, the group adds 2 edge pixels per axis and the strip
  // height to the height. A 0 component stays 0, giving {0, 302 + strip} and {252, 0}.
  tab->snapSizes = {{0, 300}, {250, 0}};
  long const strip = static_cast<long>(root->GetTabWell()->GetTabWellHeight(0));
  std::vector<Point> sizes;
  root->GetSnapSizes(sizes);
  ASSERT_EQ(sizes.size(), 2u);
  // Edges are 1 pixel on the window edges; a 0 component stays "no preference".
  EXPECT_EQ(sizes[0], Point(0, 300 + 2 + strip));
  EXPECT_EQ(sizes[1], Point(250 + 2, 0));

  // ConvertFrameToTabSize reverses the additions: (252, 302 + strip) becomes (250, 300).
  Point size(252, 300 + 2 + strip);
  root->ConvertFrameToTabSize(size);
  EXPECT_EQ(size, Point(250, 300));

  Point const minimum = root->GetMinimumSize();
  // Minimum width is the workspace's minimum tab width plus the 2 edge pixels. Minimum height is
  // the 2 edge pixels plus the strip's minimum height.
  EXPECT_EQ(minimum.x, Ws().GetTabMinWidth() + 2);
  EXPECT_EQ(minimum.y, 2 + static_cast<long>(moxui::controls::GetTabWellMinHeight()));

  // Without a front panel there is no preference at all.
  while (root->GetTabCount() > 0) root->DetachTabPanel(0);
  sizes.clear();
  root->GetSnapSizes(sizes);
  EXPECT_TRUE(sizes.empty());
}

// ---- Tabs ----

struct RemoveCase {
  unsigned long front;
  unsigned long removed;
  std::string expectedFront;
};

TEST_F(PanelGroupTest, RemovingATabKeepsTheRightPanelInFront) {
  // Tabs a, b, c, d sit at indices 0 to 3. For {1, 1}, the front b goes and c slides into index 1.
  // For {3, 3}, the front d goes and c is the new last tab. For {2, 0}, front c moves from index 2
  // to 1 and stays front. For {0, 0}, b slides into index 0 and becomes front.
  std::vector<RemoveCase> const cases = {
      {1, 1, "c"},  // the tab that slid into its place
      {3, 3, "c"},  // the last tab: the new last one
      {2, 0, "c"},  // before the front: the same panel
      {1, 3, "b"},  // after the front: nothing changes
      {0, 0, "b"},
  };
  for (RemoveCase const& c : cases) {
    SCOPED_TRACE("front " + std::to_string(c.front) + " removed " + std::to_string(c.removed));
    ws::WorkspaceFrame* root = RootWithStates({"a", "b", "c", "d"});
    root->BringTabToFront(c.front);
    ASSERT_TRUE(Ws().RemoveTab(root, static_cast<long>(c.removed), false, false));
    ASSERT_EQ(root->GetTabCount(), 3u);
    EXPECT_EQ(static_cast<TestPanel*>(root->GetFrontTabPanel())->state, c.expectedFront);
    ExpectOnlyFrontShown(root);
    // The strip must show exactly one item per remaining tab.
    EXPECT_EQ(root->GetTabWell()->GetTabCount(), 3);
    // Start the next case with a fresh root group.
    boost::intrusive_ptr<ws::WorkspaceFrame> keep(root);
    while (root->GetTabCount() > 0) Ws().RemoveTab(root, 0L, false, false);
    ASSERT_EQ(Main()->GetRootFrame(), nullptr);
  }
}

TEST_F(PanelGroupTest, VisibleTabIteratorsWalkThePanelsInTabOrder) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b", "c"});
  // Moving index 0 to index 2 sends a to the end, giving b, c, a.
  root->MoveTabPanel(0, 2);
  std::vector<std::string> walked;
  for (auto it = root->VisibleTabsBegin(); it != root->VisibleTabsEnd(); ++it) {
    ws::TabPanel* tab = *it;
    walked.push_back(static_cast<TestPanel*>(tab)->state);
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"b", "c", "a"}));
  // The const iterators walk the same panels in the same order.
  ws::WorkspaceFrame const& constRoot = *root;
  EXPECT_EQ(std::distance(constRoot.VisibleTabsBegin(), constRoot.VisibleTabsEnd()), 3);
  EXPECT_EQ(*std::next(constRoot.VisibleTabsBegin(), 1), root->GetTabPanel(1));
}

TEST_F(PanelGroupTest, OutOfRangeIndicesChangeNothing) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b"});
  // With two tabs, indices 2 and -1 are out of range, so both removals return false and nothing
  // changes.
  EXPECT_FALSE(Ws().RemoveTab(root, 2L, true, true));
  EXPECT_FALSE(Ws().RemoveTab(root, -1L, true, true));
  EXPECT_EQ(root->DetachTabPanel(2), nullptr);
  EXPECT_EQ(root->GetTabPanel(2), nullptr);
  EXPECT_EQ(root->GetTabCount(), 2u);

  // An insert past the end appends.
  boost::intrusive_ptr<ws::TabPanel> extra(new TestPanel(&Ws(), nullptr, kPlainPanel));
  static_cast<TestPanel*>(extra.get())->state = "z";
  // Index 99 is past the end, so the panel is appended. It also becomes front and takes root as
  // its group.
  root->AddTab(extra, 99, false);
  EXPECT_EQ(States(root), (std::vector<std::string>{"a", "b", "z"}));
  EXPECT_EQ(root->GetFrontTabPanel(), extra.get());
  EXPECT_EQ(extra->GetFrame(), root);

  // Adding a panel of this group again only moves it.
  root->AddTab(extra, 0, false);
  EXPECT_EQ(States(root), (std::vector<std::string>{"z", "a", "b"}));
  EXPECT_EQ(root->GetTabWell()->GetTabCount(), 3);

  // Destination 7 is out of range for three tabs, so the order is unchanged.
  root->MoveTabPanel(0, 7);
  EXPECT_EQ(States(root), (std::vector<std::string>{"z", "a", "b"}));
  root->MoveTabPanel(0, 2);
  EXPECT_EQ(States(root), (std::vector<std::string>{"a", "b", "z"}));
  // The strip item at the new index carries the moved panel's display name.
  EXPECT_EQ(root->GetTabWell()->GetTabItem(2)->GetName(), extra->GetDisplayName());
}

TEST_F(PanelGroupTest, MergingAGroupMovesEverythingAndMergingIntoItselfNothing) {
  ws::WorkspaceFrame* root = RootWithStates({"a"});
  ws::WorkspaceFrame* other = AddGroup(Main(), root, kPlainPanel);
  Panel(other, 0)->state = "b";
  // other ends up with visible b and c, a hiding panel kept hidden after removal, and a
  // removed-tab record of type "test.record".
  other->AddTab(kPlainPanel, false);
  Panel(other, 1)->state = "c";
  other->AddTab(kHidingPanel, false);
  ws::TabPanel* hidden = other->GetTabPanel(2);
  ASSERT_TRUE(Ws().RemoveTab(other, hidden, true, true));
  other->AddRemovedTabData("test.record", "");

  // Merging a group into itself changes nothing.
  root->AddTabs(root);
  EXPECT_EQ(States(root), (std::vector<std::string>{"a"}));

  // AddTabs moves visible tabs, hidden tabs and removed records alike, leaving other empty. Every
  // moved panel reports root as its group.
  root->AddTabs(other);
  EXPECT_EQ(States(root), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(other->GetTabCount(), 0u);
  EXPECT_FALSE(other->HasHiddenTabs());
  EXPECT_FALSE(other->HasRemovedTabProxy());
  ASSERT_EQ(root->GetHiddenTabs().size(), 1u);
  EXPECT_EQ(root->GetHiddenTabs().front().get(), hidden);
  EXPECT_TRUE(root->CanReanimateTab("test.record"));
  for (ws::TabPanel* tab : root->GetVisibleTabs()) EXPECT_EQ(tab->GetFrame(), root);
}

TEST_F(PanelGroupTest, ClickingATabBringsItToFrontAndFocusesIt) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b", "c"});
  root->BringTabToFront(0ul);
  Desktop().Click(TabCenter(root, 2));
  EXPECT_EQ(root->GetFrontTabIndex(), 2u);
  EXPECT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(2));
  EXPECT_TRUE(Ws().GetFocusedTabPanel()->IsFrontmost());
  ExpectOnlyFrontShown(root);

  Desktop().Click(TabCenter(root, 1));
  EXPECT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(1));
  EXPECT_FALSE(Ws().EventsStartingWith("GainedFocus").empty());
}

TEST_F(PanelGroupTest, CloseBoxClosesThatTabAndRemembersIt) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b"});
  // Closing a through its close box leaves b. It also stores a removed record whose type is
  // kPlainPanel and whose saved data contains a's state text.
  Desktop().Click(CloseBoxCenter(root, 0));
  EXPECT_EQ(States(root), (std::vector<std::string>{"b"}));
  ASSERT_EQ(root->GetRemovedTabs().size(), 1u);
  EXPECT_EQ(root->GetRemovedTabs()[0].first, kPlainPanel);
  EXPECT_NE(root->GetRemovedTabs()[0].second.find("a"), std::string::npos);
}

TEST_F(PanelGroupTest, ClosedPanelsComeBackHiddenAliveOrFromTheirRecord) {
  ws::WorkspaceFrame* root = RootWithStates({"a"});
  root->AddTab(kHidingPanel, false);
  boost::intrusive_ptr<ws::TabPanel> hiding(root->GetTabPanel(1));
  Panel(root, 0)->state = "saved";

  // The hiding panel is kept alive as hidden. The plain panel leaves a record of its type holding
  // its state "saved". The empty group stays in place because it can still bring both back.
  ASSERT_TRUE(Ws().RemoveTab(root, hiding.get(), true, true));
  ASSERT_TRUE(Ws().RemoveTab(root, 0L, true, true));
  EXPECT_EQ(root->GetTabCount(), 0u);
  // The group keeps its place in the window while it has something to bring back.
  EXPECT_TRUE(root->CanReanimateTab(hiding));
  EXPECT_TRUE(root->CanReanimateTab(kPlainPanel));
  // The hiding panel is kept as a live object, not as a record of its type, so no reanimation by
  // type exists for kHidingPanel.
  EXPECT_FALSE(root->CanReanimateTab(kHidingPanel));

  ws::WorkspaceFrame* other = AddGroup(Main(), nullptr, kPlainPanel);
  // A different group cannot bring back a panel hidden in root; its tab count stays 1.
  EXPECT_FALSE(other->ReanimateTab(hiding));
  EXPECT_EQ(other->GetTabCount(), 1u);

  ws::TopLevelWindow::TabPtr again = hiding;
  // Reanimating through the window finds the group holding the hidden panel and returns the panel
  // there.
  ASSERT_TRUE(Main()->ReanimateFrame(again));
  EXPECT_EQ(hiding->GetFrame(), root);
  EXPECT_FALSE(root->HasHiddenTabs());

  // Reanimating by type creates a new panel and loads the record's saved state into it, consuming
  // the record.
  root->ReanimateTab(std::string(kPlainPanel));
  ASSERT_EQ(root->GetTabCount(), 2u);
  EXPECT_EQ(Panel(root, 1)->state, "saved");
  EXPECT_FALSE(root->HasRemovedTabProxy());

  // No record: a fresh panel all the same. An empty state text is not loaded but the record goes.
  root->ReanimateTab(std::string(kPlainPanel));
  EXPECT_EQ(Panel(root, 2)->state, "");
  root->AddRemovedTabData(kPlainPanel, "");
  root->ReanimateTab(std::string(kPlainPanel));
  EXPECT_EQ(root->GetTabCount(), 4u);
  EXPECT_FALSE(root->HasRemovedTabProxy());
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(PanelGroupTest, TabDataListsVisibleRemovedAndHiddenPanels) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b"});
  root->AddTab(kHidingPanel, false);
  Panel(root, 2)->state = "h";
  // Removing index 2, the hiding panel, makes it hidden. Removing index 1, b, leaves a record.
  // Only a stays visible.
  ASSERT_TRUE(Ws().RemoveTab(root, 2L, true, true));
  ASSERT_TRUE(Ws().RemoveTab(root, 1L, true, true));
  ws::TabDataList visible, removed, hidden;
  root->DoGetTabData(visible, removed, hidden);
  ASSERT_EQ(visible.size(), 1u);
  ASSERT_EQ(removed.size(), 1u);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(visible[0].first, kPlainPanel);
  EXPECT_NE(visible[0].second.find("a"), std::string::npos);
  EXPECT_NE(removed[0].second.find("b"), std::string::npos);
  EXPECT_EQ(hidden[0].first, kHidingPanel);
  EXPECT_NE(hidden[0].second.find("h"), std::string::npos);
}

// ---- The panel menu ----

TEST_F(PanelGroupTest, MenuOffersItsItemsByPlaceAndState) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b"});
  // Front is a. The right click on tab 1 brings that tab to front before the menu opens.
  root->BringTabToFront(0ul);

  // Answer 0 runs no command here, as the unchanged tab count at the end of the test shows.
  ContextMenu(root, 1, 0);
  std::vector<std::u16string> items = LastMenu();
  EXPECT_TRUE(Has(items, u"Close Panel"));
  EXPECT_TRUE(Has(items, u"Close Panel Group"));
  EXPECT_TRUE(Has(items, u"Undock Panel"));
  EXPECT_TRUE(Has(items, u"Undock Panel Group"));
  EXPECT_FALSE(Has(items, u"Close Other Similar Panels"));
  // A right click selects the tab first, so the maximize item is offered for it.
  EXPECT_TRUE(Has(items, u"Maximize Panel Group"));

  // The flyout's menu button opens the menu of the front tab, as a popup below the button.
  Panel(root, 0)->EnableCloseOtherSimilarPanels(true);
  Panel(root, 0)->SetCustomCloseOtherSimilarPanelsDisplayString(u"Close Every Other Viewer");
  root->BringTabToFront(0ul);
  Desktop().QueueMenuAnswer(0);
  Desktop().Click(MenuButtonCenter(root));
  items = LastMenu();
  EXPECT_TRUE(Has(items, u"Close Every Other Viewer"));
  EXPECT_FALSE(Has(items, u"Close Other Similar Panels"));
  // The flyout's menu is shown as a popup, not as a context menu.
  EXPECT_FALSE(mPlatform->ShownMenus().back().contextMenu);
  EXPECT_EQ(root->GetTabCount(), 2u);
}

TEST_F(PanelGroupTest, CloseCommandsCloseTheTabTheGroupOrSimilarPanelsEverywhere) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b"});
  ws::WorkspaceFrame* hiding = AddGroup(Main(), root, kHidingPanel);
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel, kObliteratingPanel});
  floating->UI_SetGlobalStructureRect(Rect(1200, 100, 600, 400));  // off the main window
  ws::WorkspaceFrame* far = floating->GetRootFrame();

  ContextMenu(root, 1, ws::WorkspaceFrame::kClose_id);
  EXPECT_EQ(States(root), (std::vector<std::string>{"a"}));

  // Closing the other panels of the type reaches other windows; the floating window keeps its other panel.
  Panel(root, 0)->EnableCloseOtherSimilarPanels(true);
  // Close-other-similar closes every other kPlainPanel panel in every window, but leaves the panel
  // it was picked on. The floating window keeps only its kObliteratingPanel, and root keeps a.
  ContextMenu(root, 0, ws::WorkspaceFrame::kClose_other_similar_id);
  EXPECT_EQ(far->GetTabCount(), 1u);
  EXPECT_EQ(far->GetTabPanel(0)->GetTabType(), kObliteratingPanel);
  EXPECT_EQ(root->GetTabCount(), 1u);

  // Closing a group of hiding panels keeps the group hidden, ready to come back.
  ContextMenu(hiding, 0, ws::WorkspaceFrame::kClose_all_id);
  EXPECT_EQ(Main()->GetFrameCount(), 1u);
  EXPECT_EQ(Main()->GetHiddenFrames().size(), 1u);
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(PanelGroupTest, RefusingPanelsDisableClosingTheirGroup) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b"});
  // One panel refusing to close makes AllowFrameClose false. Both Close Panel Group and Close
  // Panel on that tab then do nothing.
  Panel(root, 1)->allowClose = false;
  EXPECT_FALSE(root->AllowFrameClose());
  ContextMenu(root, 0, ws::WorkspaceFrame::kClose_all_id);
  EXPECT_EQ(root->GetTabCount(), 2u);
  ContextMenu(root, 1, ws::WorkspaceFrame::kClose_id);
  EXPECT_EQ(root->GetTabCount(), 2u);
}

TEST_F(PanelGroupTest, MaximizeCommandTogglesTheGroupAlone) {
  ws::WorkspaceFrame* root = RootWithStates({"a"});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  // Maximizing right hides root, makes right fill the window's client area, and focuses right's
  // panel. While maximized, the menu offers a restore item, and the same command restores the
  // layout.
  ContextMenu(right, 0, ws::WorkspaceFrame::kMaximize_frame);
  ws::LayoutManager* manager = Main()->GetLayoutManager();
  EXPECT_TRUE(manager->IsTheMaximizedFrame(right->GetLMFrame()));
  EXPECT_FALSE(root->IsFrameShown());
  EXPECT_EQ(right->UI_GetLocalRect(), Main()->UI_GetLocalRect(false));
  EXPECT_EQ(Ws().GetFocusedTabPanel(), right->GetTabPanel(0));

  ContextMenu(right, 0, 0);
  EXPECT_TRUE(Has(LastMenu(), u"Restore Panel Group Size"));
  ContextMenu(right, 0, ws::WorkspaceFrame::kMaximize_frame);
  EXPECT_FALSE(manager->HasMaximizedFrame());
  EXPECT_TRUE(root->IsFrameShown());
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(PanelGroupTest, UndockPanelMovesItIntoANewFocusedWindow) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b"});
  boost::intrusive_ptr<ws::TabPanel> b(root->GetTabPanel(1));
  Rect const before = b->UI_LocalToGlobal(b->UI_GetLocalRect(false));
  // LiveCount is unchanged afterwards, so the panel is moved, not recreated.
  int const liveBefore = TestPanel::LiveCount();

  ContextMenu(root, 1, ws::WorkspaceFrame::kUndock_id);
  std::vector<ws::TopLevelWindow*> windows = Ws().GetTopLevelWindows();
  ASSERT_EQ(windows.size(), 2u);
  // The new floating window comes second in the workspace's window list.
  ws::TopLevelWindow* floating = windows[1];
  EXPECT_FALSE(floating->IsMain());
  EXPECT_TRUE(floating->UI_IsShown());
  ASSERT_NE(floating->GetRootFrame(), nullptr);
  EXPECT_EQ(floating->GetRootFrame()->GetTabPanel(0), b.get());
  EXPECT_EQ(b->GetFrame(), floating->GetRootFrame());
  EXPECT_EQ(TestPanel::LiveCount(), liveBefore);
  EXPECT_EQ(States(root), (std::vector<std::string>{"a"}));
  // Undocked from the main window, the panel keeps its place on screen.
  EXPECT_EQ(b->UI_LocalToGlobal(b->UI_GetLocalRect(false)), before);
  EXPECT_EQ(Ws().GetFocusedTabPanel(), b.get());
  EXPECT_EQ(CheckWorkspace(), "");

  // Undocking from a floating window offsets the new window so that it does not cover the old one.
  floating->GetRootFrame()->AddTab(kPlainPanel, false);
  ws::TabPanel* c = floating->GetRootFrame()->GetTabPanel(1);
  Rect const cBefore = c->UI_LocalToGlobal(c->UI_GetLocalRect(false));
  ContextMenu(floating->GetRootFrame(), 1, ws::WorkspaceFrame::kUndock_id);
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 3u);
  EXPECT_EQ(c->UI_LocalToGlobal(c->UI_GetLocalRect(false)), cBefore.Offset(20, 20));
}

TEST_F(PanelGroupTest, UndockingTheOnlyContentOfAFloatingWindowIsRefused) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  // Undocking the single panel of a floating window, or its whole group, is refused. No window is
  // made and the group stays the window's root.
  ContextMenu(group, 0, ws::WorkspaceFrame::kUndock_id);
  ContextMenu(group, 0, ws::WorkspaceFrame::kUndock_all_id);
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 2u);
  EXPECT_EQ(floating->GetRootFrame(), group);
}

TEST_F(PanelGroupTest, UndockGroupMovesTheWholeGroupIntoANewWindow) {
  ws::WorkspaceFrame* root = RootWithStates({"a"});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  right->AddTab(kPlainPanel, false);
  // Keeps right alive while it moves from the main window to the new one.
  boost::intrusive_ptr<ws::WorkspaceFrame> keep(right);
  ContextMenu(right, 0, ws::WorkspaceFrame::kUndock_all_id);
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 2u);
  ws::TopLevelWindow* floating = Ws().GetTopLevelWindows()[1];
  EXPECT_EQ(floating->GetRootFrame(), right);
  EXPECT_EQ(right->GetTopLevelWindow(), floating);
  // right's layout frame now belongs to the floating window's layout manager, and root alone fills
  // the main window.
  EXPECT_EQ(right->GetLMFrame()->GetLayoutManager(), floating->GetLayoutManager());
  EXPECT_EQ(right->GetTabCount(), 2u);
  EXPECT_EQ(Main()->GetFrameCount(), 1u);
  EXPECT_EQ(root->UI_GetLocalRect(), Main()->UI_GetLocalRect(false));
  EXPECT_EQ(right->UI_GetLocalRect(), floating->UI_GetLocalRect(false));
  EXPECT_EQ(Ws().GetFocusedTabPanel(), right->GetFrontTabPanel());
  EXPECT_EQ(CheckWorkspace(), "");
}

// ---- Focus ----

TEST_F(PanelGroupTest, DetachingTheFocusedPanelFocusesTheNewFront) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b", "c"});
  Ws().SetFocusedTabPanel(root->GetTabPanel(1));
  ASSERT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(1));
  // Detaching the focused b at index 1 lets c slide into index 1 and take the focus.
  boost::intrusive_ptr<ws::TabPanel> gone = root->DetachTabPanel(1);
  EXPECT_EQ(gone->GetFrame(), nullptr);
  EXPECT_FALSE(gone->UI_IsShown());
  EXPECT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(1));
  EXPECT_EQ(Panel(root, 1)->state, "c");
}

TEST_F(PanelGroupTest, PointsOnTheStripFindTheirTab) {
  ws::WorkspaceFrame* root = RootWithStates({"a", "b", "c"});
  unsigned long index = 99;
  // A point on a tab yields its index; a point in the panel area yields false.
  ASSERT_TRUE(root->GetTabIndexFromPos(TabCenter(root, 2), &index));
  EXPECT_EQ(index, 2u);
  EXPECT_FALSE(root->GetTabIndexFromPos(CenterOf(root->GetTabPanel(0)), &index));
  std::vector<Rect> rects = root->GetTabRects();
  ASSERT_EQ(rects.size(), 3u);
  // With the rectangles trimmed to the first tab, only points over that rectangle give an insert
  // index. A point over tab 2 fails, and a point over tab 0 gives 0.
  rects.resize(1);
  EXPECT_FALSE(root->GetTabInsertIndexFromPos(TabCenter(root, 2), &index, &rects));
  EXPECT_TRUE(root->GetTabInsertIndexFromPos(TabCenter(root, 0), &index, &rects));
  EXPECT_EQ(index, 0u);
}

TEST_F(PanelGroupTest, NearestVisibleSiblingNamesTheNeighbourAndItsSide) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* below = AddGroup(Main(), root, kPlainPanel, ws::LayoutManager::InsertionBottom);
  // below sits under root, so root is below's nearest sibling on the top side, and below is root's
  // nearest sibling on the bottom side.
  ws::DropZone::DropType type = ws::DropZone::DropNone;
  EXPECT_EQ(below->GetNearestVisibleSibling(type), root);
  EXPECT_EQ(type, ws::DropZone::DropTop);
  EXPECT_EQ(root->GetNearestVisibleSibling(type), below);
  EXPECT_EQ(type, ws::DropZone::DropBottom);
}

// ---- Drawing ----

// Whether a painted pixel shows a theme colour (the surface may round a channel differently).
::testing::AssertionResult Shows(std::uint32_t pixel, int themeColor) {
  // Compares the pixel with the theme colour byte by byte, allowing a difference of 1 per channel.
  // For example, 0x7F against 0x80 passes, while 0x7E against 0x80 fails.
  std::uint32_t const want = moxui::ui::GetColor(themeColor).ToARGB();
  for (int shift = 0; shift < 32; shift += 8) {
    int const a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
    if (a - b > 1 || b - a > 1) {
      return ::testing::AssertionFailure() << std::hex << pixel << " is not colour " << std::dec << themeColor
                                           << " (" << std::hex << want << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(PanelGroupTest, EdgesArePaintedGroundAndTheFocusedGroupIsOutlined) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  moxui::drawbot::Surface* surface = Desktop().GetWindowSurface(Main()->GetPlatformWindow());
  ASSERT_NE(surface, nullptr);
  auto pixel = [&](ws::WorkspaceFrame* frame, Point p) {
    // Maps a point from the group's local coordinates through global coordinates into the main
    // window's surface coordinates.
    Rect const inWindow = Main()->UI_GlobalToLocal(frame->UI_LocalToGlobal(Rect(p.x, p.y, 1, 1)));
    return surface->PixelAt(static_cast<int>(inWindow.left), static_cast<int>(inWindow.top));
  };
  Rect const inner = root->GetFrameRect();
  long const y = root->GetTabPanelRect().top + 20;
  // gap is the last column of root's outer rectangle, next to the splitter. line is the last
  // column inside its frame rectangle, 20 pixels below the top of the panel area.
  Point const gap(root->UI_GetLocalRect().width - 1, y);  // the root's edge facing the splitter
  Point const line(inner.Right() - 1, y);                 // just inside that edge

  // While right holds focus, root's gap and inner line show two different theme colours.
  Ws().SetFocusedTabPanel(right->GetTabPanel(0));
  Desktop().PaintAll();
  EXPECT_TRUE(Shows(pixel(root, gap), 293));
  EXPECT_TRUE(Shows(pixel(root, line), 284));

  Ws().SetFocusedTabPanel(root->GetTabPanel(0));
  Desktop().PaintAll();
  // Once root holds focus, the line just inside its edge shows another theme colour.
  EXPECT_TRUE(Shows(pixel(root, line), 290));

  std::vector<Rect> segments;
  // The group's draw segments include the strip rectangle but not the panel rectangle.
  root->UI_GetDrawSegments(segments);
  EXPECT_NE(std::find(segments.begin(), segments.end(), root->GetTabWellRect()), segments.end());
  EXPECT_EQ(std::find(segments.begin(), segments.end(), root->GetTabPanelRect()), segments.end());
}

TEST_F(PanelGroupTest, AWindowWithoutGroupsPaintsItsGround) {
  ws::TopLevelWindow* floating = AddFloatingWindow({});
  floating->UI_Show(true);
  Desktop().PaintAll();
  moxui::drawbot::Surface* surface = Desktop().GetWindowSurface(floating->GetPlatformWindow());
  ASSERT_NE(surface, nullptr);
  // A floating window with no groups paints the same ground colour as the gap beside a group, and
  // does not report its root view as opaque.
  EXPECT_TRUE(Shows(surface->PixelAt(20, 20), 293));
  EXPECT_FALSE(floating->UI_IsRootViewOpaque());
}

}  // namespace
}  // namespace moxworkspace::test
