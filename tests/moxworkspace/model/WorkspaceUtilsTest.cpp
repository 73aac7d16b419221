/*
 * Tests WorkspaceUtils, the helpers that search, toggle, focus and maximize across all windows of
 * a workspace. BuildArrangement lays out five panels in a fixed search order: the main window's
 * two groups first, then the floating window, with tabs in their group order. The toggle tests
 * walk one panel type through being behind, in front and focused, closed or hidden, and brought
 * back, checking that the same panel object and group return where the rules keep them. The
 * maximizing tests check that a maximized group hides the others, and that toggles, focus cycling
 * and reanimation undo it.
 */
#include <list>

#include <gtest/gtest.h>

#include "moxui/ui/UI_SubView.h"
#include "moxworkspace/model/TablessWorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using Utils = ws::WorkspaceUtils;
namespace ui = moxui::ui;

// Keeps raw pointers to the arrangement's groups and floating window; they are null until
// BuildArrangement runs.
class WorkspaceUtilsTest : public WorkspaceFixture {
 protected:
  // Main window: [plain, hiding] | [plain]; floating window: [obliterating, plain].
  void BuildArrangement() {
    mRoot = MainRoot({kPlainPanel, kHidingPanel});
    mRight = AddGroup(Main(), mRoot, kPlainPanel);
    mFloating = AddFloatingWindow({kObliteratingPanel, kPlainPanel});
    // A failed ASSERT inside a void helper only returns from the helper, and the calling test goes
    // on.
    ASSERT_EQ(CheckWorkspace(), "");
  }

  ws::WorkspaceFrame* mRoot = nullptr;
  ws::WorkspaceFrame* mRight = nullptr;
  ws::TopLevelWindow* mFloating = nullptr;
};

// ---- Searches ----

TEST_F(WorkspaceUtilsTest, SearchesWalkWindowsGroupsAndTabsInOrder) {
  BuildArrangement();
  std::list<ws::TabPanel*> found;
  std::list<long> indices;
  // Windows are walked in order, then groups, then tabs; each match is appended together with its
  // index in its group.
  Utils::FindAllTabsOfType(Ws(), kPlainPanel, found, &indices);
  ws::WorkspaceFrame* floatingRoot = mFloating->GetRootFrame();
  EXPECT_EQ(found, (std::list<ws::TabPanel*>{mRoot->GetTabPanel(0), mRight->GetTabPanel(0),
                                             floatingRoot->GetTabPanel(1)}));
  // Root's plain panel is at 0, the right group's at 0, and the floating group's at 1, behind the
  // obliterating panel.
  EXPECT_EQ(indices, (std::list<long>{0, 0, 1}));

  long index = -1;
  // The index out-parameter receives the match's position in its group.
  EXPECT_EQ(Utils::FindFirstTabOfType(Ws(), kObliteratingPanel, &index), floatingRoot->GetTabPanel(0));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Utils::FindFirstTabOfType(Ws(), kStateSavingPanel, &index), nullptr);

  ws::TabPanel* hiding = mRoot->GetTabPanel(1);
  EXPECT_EQ(Utils::FindTabFromTabPanelID(Ws(), hiding->GetID()), hiding);
  EXPECT_EQ(Utils::FindTabFromTabPanelID(Ws(), 9999), nullptr);
  EXPECT_EQ(Utils::FindTabFromID(Ws(), kHidingPanel), hiding);
  // Given a single window, FindTabFromID searches only that window.
  EXPECT_EQ(Utils::FindTabFromID(*mFloating, kPlainPanel), floatingRoot->GetTabPanel(1));
  EXPECT_EQ(Utils::FindTabFromID(Ws(), ""), nullptr);
  EXPECT_EQ(Utils::FindTopLevelWindowFromID(Ws(), ""), nullptr);
  // The main window answers to the ID "TopLevelWindow".
  EXPECT_EQ(Utils::FindTopLevelWindowFromID(Ws(), "TopLevelWindow"), Main());
  EXPECT_EQ(Utils::FindMainTopLevelWindow(), Main());
  EXPECT_EQ(Utils::GetModalDialogParentNode(), Main());
  EXPECT_EQ(Utils::GetModalDialogParent(), HostWindow());
}

TEST_F(WorkspaceUtilsTest, VisitingStopsWhenAVisitAnswersFalse) {
  BuildArrangement();
  struct Counter : Utils::ConstTabVisitor {
    int seen = 0;
    int stopAt;
    explicit Counter(int stop) : stopAt(stop) {}
    // Returns false on the stopAt-th panel, which is how a visitor stops the walk.
    bool Visit(ws::TabPanel const*) override { return ++seen != stopAt; }
  };
  Counter all(100);
  EXPECT_TRUE(Utils::VisitEachTab(Ws(), all));
  // A visitor that never stops sees all five panels, and the walk reports true.
  EXPECT_EQ(all.seen, 5);
  Counter some(2);
  // Stopping at the second visit makes VisitEachTab answer false after exactly two calls.
  EXPECT_FALSE(Utils::VisitEachTab(Ws(), some));
  EXPECT_EQ(some.seen, 2);
}

TEST_F(WorkspaceUtilsTest, PanelsOfBarsAreNeverFoundOrToggled) {
  MainRoot({kPlainPanel});
  // A bar type becomes a static element at the main window's top rather than a tab in a group, so
  // searches by type or ID skip it.
  Utils::ToggleToolbarTabState(Ws(), kBarPanel);
  ASSERT_TRUE(Main()->HasStaticElement(ws::LayoutManager::InsertionTop));
  ws::TabPanel* bar = Main()->GetStaticElement(ws::LayoutManager::InsertionTop);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Utils::FindFirstTabOfType(Ws(), kBarPanel, nullptr), nullptr);
  EXPECT_EQ(Utils::FindTabFromTabPanelID(Ws(), bar->GetID()), nullptr);
  // isFront starts true so that the check can show TabIsShown clearing it on a miss.
  bool isFront = true;
  EXPECT_FALSE(Utils::TabIsShown(Ws(), kBarPanel, isFront));
  EXPECT_FALSE(isFront);

  // Toggling the tool bar again takes it away.
  Utils::ToggleToolbarTabState(Ws(), kBarPanel);
  EXPECT_FALSE(Main()->HasStaticElement(ws::LayoutManager::InsertionTop));
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceUtilsTest, StatusBarToggles) {
  MainRoot({kPlainPanel});
  Utils::ToggleStatusbarTabState(Ws(), kBarPanel);
  ASSERT_TRUE(Main()->HasStaticElement(ws::LayoutManager::InsertionBottom));
  auto* bar = dynamic_cast<TestBarPanel*>(Main()->GetStaticElement(ws::LayoutManager::InsertionBottom));
  ASSERT_NE(bar, nullptr);
  // Adding the bar at the bottom calls its border hook exactly once.
  EXPECT_EQ(bar->toBorderCalls, 1);
  Utils::ToggleStatusbarTabState(Ws(), kBarPanel);
  EXPECT_FALSE(Main()->HasStaticElement(ws::LayoutManager::InsertionBottom));
}

TEST_F(WorkspaceUtilsTest, ShownMeansInAWindowAndNotBehindAMaximizedGroup) {
  BuildArrangement();
  bool isFront = false;
  EXPECT_TRUE(Utils::TabIsShown(Ws(), kHidingPanel, isFront));
  EXPECT_TRUE(isFront);
  EXPECT_TRUE(Utils::TabIsShown(Ws(), kPlainPanel, isFront));
  EXPECT_FALSE(isFront);  // the first plain panel is behind the hiding one

  // Maximizing the right group hides the root group, so its panels count as not shown.
  ASSERT_TRUE(Utils::ToggleThisFrameMaximizationState(Ws(), mRight));
  EXPECT_FALSE(Utils::TabIsShown(Ws(), kHidingPanel, isFront));
  boost::intrusive_ptr<ws::TabPanel> rightPanel(mRight->GetTabPanel(0));
  EXPECT_TRUE(Utils::TabIsShown(Ws(), rightPanel, isFront));
  EXPECT_TRUE(isFront);
  // Ignoring maximizing, the hidden group's panel is still in its window.
  EXPECT_TRUE(Utils::TabIsShownInTLW(*Main(), *mRoot->GetTabPanel(1), isFront, false));
  EXPECT_FALSE(Utils::TabIsShownInTLW(*mFloating, *mRoot->GetTabPanel(1), isFront, false));
}

// ---- Toggling panels ----

TEST_F(WorkspaceUtilsTest, ToggleClosesTheFocusedFrontPanelAndBringsItBackWhereItWas) {
  BuildArrangement();
  TestPanel* plain = Panel(mRight, 0);
  plain->state = "curves";
  // Focus is on the right group's plain panel, but the toggle acts on the first plain panel found,
  // root's, which sits behind the hiding panel and is only brought forward and focused.
  Ws().SetFocusedTabPanel(plain);
  Utils::ToggleTabState(Ws(), kPlainPanel, false);  // the first plain panel is behind: brought to front
  EXPECT_EQ(mRoot->GetFrontTabPanel(), mRoot->GetTabPanel(0));
  EXPECT_TRUE(mRoot->GetTabPanel(0)->IsFocused());

  // In front and focused: closed, its state kept in its group.
  Panel(mRoot, 0)->state = "levels";
  Utils::ToggleTabState(Ws(), kPlainPanel, false);
  EXPECT_EQ(mRoot->GetTabCount(), 1u);
  ASSERT_EQ(mRoot->GetRemovedTabs().size(), 1u);

  // The next plain panel is now the first one found: alone in its group, it is closed with its group,
  // whose place is kept.
  Utils::ToggleTabState(Ws(), kPlainPanel, false);
  EXPECT_EQ(Main()->GetFrameCount(), 1u);
  EXPECT_TRUE(Main()->CanReanimateFrame(kPlainPanel));

  // Then the floating window's plain panel, in front there.
  ws::WorkspaceFrame* floatingRoot = mFloating->GetRootFrame();
  Utils::ToggleTabState(Ws(), kPlainPanel, false);
  EXPECT_EQ(floatingRoot->GetTabCount(), 1u);
  EXPECT_EQ(Utils::FindFirstTabOfType(Ws(), kPlainPanel, nullptr), nullptr);

  // None open: the first group that remembers one brings it back, with its state.
  Utils::ToggleTabState(Ws(), kPlainPanel, false);
  // The panel comes back at the end of root's tabs, at index 1, with the state it had when it was
  // closed.
  ASSERT_EQ(mRoot->GetTabCount(), 2u);
  EXPECT_EQ(Panel(mRoot, 1)->state, "levels");
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceUtilsTest, ToggleBringsAClosedPanelBackInItsGroupWithItsState) {
  ws::WorkspaceFrame* root = MainRoot({kHidingPanel, kPlainPanel});
  Panel(root, 1)->state = "history";
  Ws().SetFocusedTabPanel(Panel(root, 1));
  // The focused front plain panel is closed, and because a plain type is cached, root can
  // reanimate it.
  Utils::ToggleTabState(Ws(), kPlainPanel, false);
  ASSERT_EQ(root->GetTabCount(), 1u);
  ASSERT_TRUE(root->CanReanimateTab(kPlainPanel));

  Utils::ToggleTabState(Ws(), kPlainPanel, false);
  ASSERT_EQ(root->GetTabCount(), 2u);
  EXPECT_EQ(Panel(root, 1)->state, "history");
  // Reanimating uses up the record, and no new window is made.
  EXPECT_FALSE(root->CanReanimateTab(kPlainPanel));
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
}

TEST_F(WorkspaceUtilsTest, AskingForAHiddenPanelsTypeShowsThatPanelAgain) {
  // A panel whose type hides it when closed stays in its group; asking for the type again, by toggling
  // or by create-or-reanimate, must show that very panel there rather than make a second one elsewhere.
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  ws::TabPanel* hiding = root->GetTabPanel(1);
  int const livePanels = TestPanel::LiveCount();
  // Round 0 asks by toggling and round 1 by CreateOrReanimateTab; both must show the very same
  // hidden panel.
  for (int round = 0; round < 2; ++round) {
    // Each round makes the panel focused and in front first, so the toggle closes it instead of
    // fronting it.
    Ws().SetFocusedTabPanel(hiding);
    root->BringTabToFront(1ul);
    Utils::ToggleTabState(Ws(), kHidingPanel, false);
    ASSERT_EQ(root->GetTabCount(), 1u);
    ASSERT_TRUE(root->CanReanimateTab(boost::intrusive_ptr<ws::TabPanel>(hiding)));

    if (round == 0) {
      Utils::ToggleTabState(Ws(), kHidingPanel, false);
    } else {
      EXPECT_EQ(Utils::CreateOrReanimateTab(Ws(), kHidingPanel), hiding);
    }
    ASSERT_EQ(root->GetTabCount(), 2u);
    EXPECT_EQ(Utils::FindFirstTabOfType(Ws(), kHidingPanel, nullptr), hiding);
    EXPECT_TRUE(root->GetHiddenTabs().empty());
    EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
    // No panel is made or destroyed along the way.
    EXPECT_EQ(TestPanel::LiveCount(), livePanels);
    EXPECT_EQ(CheckWorkspace(), "");
  }
}

TEST_F(WorkspaceUtilsTest, AHiddenPanelThatWasAloneInItsGroupComesBackInItsGroupsOldPlace) {
  // Closing the only panel of a group whose type hides it puts the group among the window's hidden
  // groups; asked for again in any form, that panel comes back in that group, where the group was.
  enum class Ask { kToggleByType, kCreateOrReanimate, kToggleByObject };
  for (Ask ask : {Ask::kToggleByType, Ask::kCreateOrReanimate, Ask::kToggleByObject}) {
    SCOPED_TRACE(static_cast<int>(ask));
    ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
    boost::intrusive_ptr<ws::WorkspaceFrame> group(AddGroup(Main(), root, kHidingPanel));
    boost::intrusive_ptr<ws::TabPanel> hiding(group->GetTabPanel(0));
    // The group's place is saved so that its return can be compared against it.
    Rect const place = group->GetFrameLocalRect();
    int const livePanels = TestPanel::LiveCount();
    Ws().SetFocusedTabPanel(hiding.get());
    Utils::ToggleTabState(Ws(), kHidingPanel, false);
    // The main window keeps one visible group, and the emptied group moves to its hidden groups.
    ASSERT_EQ(Main()->GetFrameCount(), 1u);
    ASSERT_EQ(Main()->GetHiddenFrames().size(), 1u);

    switch (ask) {
      case Ask::kToggleByType:
        Utils::ToggleTabState(Ws(), kHidingPanel, false);
        break;
      case Ask::kCreateOrReanimate:
        EXPECT_EQ(Utils::CreateOrReanimateTab(Ws(), kHidingPanel), hiding);
        break;
      case Ask::kToggleByObject:
        Utils::ToggleTabState(Ws(), hiding, false);
        break;
    }
    EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
    EXPECT_EQ(TestPanel::LiveCount(), livePanels);
    EXPECT_EQ(Utils::FindFirstTabOfType(Ws(), kHidingPanel, nullptr), hiding);
    EXPECT_EQ(hiding->GetFrame(), group);
    EXPECT_EQ(Main()->GetFrameCount(), 2u);
    EXPECT_TRUE(Main()->GetHiddenFrames().empty());
    EXPECT_EQ(group->GetFrameLocalRect(), place);
    EXPECT_EQ(CheckWorkspace(), "");

    // The same again after the group was maximized away by another.
    Ws().SetFocusedTabPanel(hiding.get());
    Utils::ToggleTabState(Ws(), kHidingPanel, false);
    ASSERT_EQ(Main()->GetHiddenFrames().size(), 1u);
    // A third group is maximized while the hiding group is hidden; bringing the panel back must
    // also end that maximizing.
    ws::WorkspaceFrame* third = AddGroup(Main(), root, kPlainPanel, ws::LayoutManager::InsertionBottom);
    ASSERT_TRUE(Utils::ToggleThisFrameMaximizationState(Ws(), third));
    Utils::ToggleTabState(Ws(), kHidingPanel, false);
    EXPECT_EQ(hiding->GetFrame(), group);
    EXPECT_FALSE(Main()->GetLayoutManager()->HasMaximizedFrame());
    EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
    EXPECT_EQ(CheckWorkspace(), "");

    // Clears the panels and hidden groups before the next round builds its own.
    Ws().DestroyTabPanels();
  }
}

TEST_F(WorkspaceUtilsTest, ToggleWithFocusFirstFocusesBeforeClosing) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kHidingPanel);
  Ws().SetFocusedTabPanel(Panel(right, 0));
  ASSERT_FALSE(Panel(root, 0)->IsFocused());

  // The plain panel is in front but not focused: the first toggle only focuses it, and the second
  // closes it.
  Utils::ToggleTabState(Ws(), kPlainPanel, true);
  EXPECT_TRUE(Panel(root, 0)->IsFocused());
  EXPECT_EQ(root->GetTabCount(), 1u);
  Utils::ToggleTabState(Ws(), kPlainPanel, true);
  EXPECT_EQ(Utils::FindFirstTabOfType(Ws(), kPlainPanel, nullptr), nullptr);
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceUtilsTest, ToggleBringsBackAGroupWhoseLastPanelWasClosed) {
  ws::WorkspaceFrame* root = MainRoot({kHidingPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  // The group's place is saved before its only panel, a plain one, is closed along with it.
  Rect before = right->GetFrameLocalRect();
  Ws().SetFocusedTabPanel(Panel(right, 0));
  Utils::ToggleTabState(Ws(), kPlainPanel, false);
  ASSERT_EQ(Main()->GetFrameCount(), 1u);
  ASSERT_TRUE(Main()->CanReanimateFrame(kPlainPanel));

  Utils::ToggleTabState(Ws(), kPlainPanel, false);
  ASSERT_EQ(Main()->GetFrameCount(), 2u);
  ws::TabPanel* back = Utils::FindFirstTabOfType(Ws(), kPlainPanel, nullptr);
  ASSERT_NE(back, nullptr);
  auto* group = dynamic_cast<ws::WorkspaceFrame*>(back->GetFrame());
  ASSERT_NE(group, nullptr);
  // The reanimated group returns at the same local rectangle.
  EXPECT_EQ(group->GetFrameLocalRect(), before);
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceUtilsTest, ToggleOfAnUnknownPanelMakesAFloatingWindow) {
  MainRoot({kPlainPanel});
  // With no panel or record of this type anywhere, the toggle makes one in a new, shown,
  // non-interim floating window.
  Utils::ToggleTabState(Ws(), kStateSavingPanel, false);
  auto windows = Ws().GetTopLevelWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_FALSE(windows[1]->IsInterim());
  ws::TabPanel* made = Utils::FindFirstTabOfType(Ws(), kStateSavingPanel, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetFrame()->GetTopLevelWindow(), windows[1]);
  EXPECT_TRUE(windows[1]->UI_IsShown());
}

TEST_F(WorkspaceUtilsTest, TogglingAPanelObjectHidesAndShowsTheSameObject) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  boost::intrusive_ptr<ws::TabPanel> hiding(root->GetTabPanel(1));
  Ws().SetFocusedTabPanel(hiding.get());
  // Toggling by object hides that same panel in its group, and the next toggle shows it there
  // again.
  Utils::ToggleTabState(Ws(), hiding, false);
  EXPECT_EQ(root->GetTabCount(), 1u);
  EXPECT_TRUE(root->CanReanimateTab(hiding));

  Utils::ToggleTabState(Ws(), hiding, false);
  EXPECT_EQ(root->GetTabCount(), 2u);
  EXPECT_EQ(hiding->GetFrame(), root);
  EXPECT_FALSE(root->HasHiddenTabs());
}

TEST_F(WorkspaceUtilsTest, ToggleRestoresAMaximizedGroupThatHidesThePanel) {
  BuildArrangement();
  ASSERT_TRUE(Utils::ToggleThisFrameMaximizationState(Ws(), mRight));
  ASSERT_TRUE(Main()->GetLayoutManager()->HasMaximizedFrame());
  // The hiding panel is in front in root, but root is covered by the maximized group, so the
  // toggle restores the layout instead of closing the panel.
  Utils::ToggleTabState(Ws(), kHidingPanel, false);
  EXPECT_FALSE(Main()->GetLayoutManager()->HasMaximizedFrame());
  EXPECT_EQ(mRoot->GetTabCount(), 2u);  // restored, not closed

  // The same with the panel object.
  ASSERT_TRUE(Utils::ToggleThisFrameMaximizationState(Ws(), mRight));
  boost::intrusive_ptr<ws::TabPanel> hiding(mRoot->GetTabPanel(1));
  // With the focus flag set, the restored panel also gets the focus.
  Utils::ToggleTabState(Ws(), hiding, true);
  EXPECT_FALSE(Main()->GetLayoutManager()->HasMaximizedFrame());
  EXPECT_TRUE(hiding->IsFocused());
}

TEST_F(WorkspaceUtilsTest, TogglingAPanelHiddenByAMaximizedGroupShowsItInBothForms) {
  // Hidden behind another group's maximizing, the panel counts as not shown: the toggle shows it, whether
  // it is its group's front tab or not, and never closes it.
  BuildArrangement();
  for (bool byObject : {false, true}) {
    for (unsigned long front : {1ul, 0ul}) {
      SCOPED_TRACE(std::string(byObject ? "by object" : "by type") + ", front tab " + std::to_string(front));
      // Front index 1 puts the hiding panel in front, and 0 puts it behind; either way the toggle
      // must show it, not close it.
      mRoot->BringTabToFront(front);
      ASSERT_TRUE(Utils::ToggleThisFrameMaximizationState(Ws(), mRight));
      boost::intrusive_ptr<ws::TabPanel> hiding(mRoot->GetTabPanel(1));
      if (byObject) {
        Utils::ToggleTabState(Ws(), hiding, false);
      } else {
        Utils::ToggleTabState(Ws(), kHidingPanel, false);
      }
      EXPECT_FALSE(Main()->GetLayoutManager()->HasMaximizedFrame());
      ASSERT_EQ(hiding->GetFrame(), mRoot);
      EXPECT_EQ(mRoot->GetFrontTabPanel(), hiding.get());
      EXPECT_TRUE(hiding->UI_IsShown());
      EXPECT_EQ(CheckWorkspace(), "");
    }
  }
}

TEST_F(WorkspaceUtilsTest, ToolBarToggleClosesOrFrontsATabOfTheType) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  // The tool-bar toggle treats a tab type like ToggleTabState does: behind, it is fronted; in
  // front, it is closed; closed, it is brought back.
  Utils::ToggleToolbarTabState(Ws(), kPlainPanel);  // behind: brought to front
  EXPECT_EQ(root->GetFrontTabPanel(), root->GetTabPanel(0));
  Utils::ToggleToolbarTabState(Ws(), kPlainPanel);  // in front: closed
  EXPECT_EQ(root->GetTabCount(), 1u);
  Utils::ToggleToolbarTabState(Ws(), kPlainPanel);  // closed in this group: brought back
  EXPECT_EQ(root->GetTabCount(), 2u);
  // A plain type is not a bar, so no static element appears.
  EXPECT_FALSE(Main()->HasStaticElement(ws::LayoutManager::InsertionTop));
}

// ---- Creating, closing and focus ----

TEST_F(WorkspaceUtilsTest, CreateOrReanimateBringsBackBeforeMakingNew) {
  ws::WorkspaceFrame* root = MainRoot({kHidingPanel, kPlainPanel});
  Panel(root, 1)->state = "kept";
  // Removing with caching on records the plain panel's state in root.
  Ws().RemoveTab(root, 1L, true, true);
  // The record is preferred over making a new panel, so the panel returns into root with its saved
  // state.
  ws::TabPanel* back = Utils::CreateOrReanimateTab(Ws(), kPlainPanel);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFrame(), root);
  EXPECT_EQ(dynamic_cast<TestPanel*>(back)->state, "kept");

  // With a panel of the type already open, a second one is made in a new window.
  ws::TabPanel* another = Utils::CreateOrReanimateTab(Ws(), kPlainPanel);
  ASSERT_NE(another, nullptr);
  EXPECT_NE(another, back);
  EXPECT_NE(another->GetFrame()->GetTopLevelWindow(), Main());
  // An unregistered type yields null.
  EXPECT_EQ(Utils::CreateOrReanimateTab(Ws(), "test.unregistered"), nullptr);
}

TEST_F(WorkspaceUtilsTest, CloseTabClosesByTheTypesRule) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kObliteratingPanel});
  boost::intrusive_ptr<ws::TabPanel> tab(root->GetTabPanel(1));
  // CloseTab applies the type's rule, so the obliterating panel is discarded and the host hears it
  // once.
  Utils::CloseTab(Ws(), tab);
  EXPECT_EQ(root->GetTabCount(), 1u);
  EXPECT_EQ(tab->GetFrame(), nullptr);
  EXPECT_EQ(Ws().EventsStartingWith("Obliterating").size(), 1u);
  // Assertion mode is off again once CloseTab returns.
  EXPECT_FALSE(Ws().GetCreateTabPanelAssertionMode());
  Utils::CloseTab(Ws(), tab);  // no longer in a group: nothing happens
  Utils::CloseTab(Ws(), nullptr);
  EXPECT_EQ(root->GetTabCount(), 1u);
}

TEST_F(WorkspaceUtilsTest, FocusCyclesThroughEveryPanelAndWraps) {
  BuildArrangement();
  std::vector<ws::TabPanel*> order{mRoot->GetTabPanel(0), mRoot->GetTabPanel(1), mRight->GetTabPanel(0),
                                   mFloating->GetRootFrame()->GetTabPanel(0),
                                   mFloating->GetRootFrame()->GetTabPanel(1)};
  Ws().SetFocusedTabPanel(order[4]);
  // Starting from the last panel, moving forward wraps to the first.
  ASSERT_TRUE(Utils::ChangeFocusTabPanel(Ws(), true));
  EXPECT_EQ(Ws().GetFocusedTabPanel(), order[0]);
  for (size_t i = 1; i < order.size(); ++i) {
    ASSERT_TRUE(Utils::ChangeFocusTabPanel(Ws(), true));
    EXPECT_EQ(Ws().GetFocusedTabPanel(), order[i]) << i;
  }
  // Moving backward from order[4] goes to order[3].
  ASSERT_TRUE(Utils::ChangeFocusTabPanel(Ws(), false));
  EXPECT_EQ(Ws().GetFocusedTabPanel(), order[3]);
  Ws().SetFocusedTabPanel(order[0]);
  // Moving backward from the first panel wraps to the last.
  ASSERT_TRUE(Utils::ChangeFocusTabPanel(Ws(), false));
  EXPECT_EQ(Ws().GetFocusedTabPanel(), order[4]);
}

TEST_F(WorkspaceUtilsTest, FocusCyclingToAPanelHiddenByMaximizingRestoresTheLayout) {
  BuildArrangement();
  std::vector<ws::TabPanel*> order{mRoot->GetTabPanel(0), mRoot->GetTabPanel(1), mRight->GetTabPanel(0),
                                   mFloating->GetRootFrame()->GetTabPanel(0),
                                   mFloating->GetRootFrame()->GetTabPanel(1)};
  ws::LayoutManager* layout = Main()->GetLayoutManager();
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "forward" : "backward");
    ASSERT_TRUE(Utils::ToggleThisFrameMaximizationState(Ws(), mRight));
    // Maximizing focuses the maximized group's front panel, order[2].
    ASSERT_EQ(Ws().GetFocusedTabPanel(), order[2]);
    // Every answer of true is a real move of the focus, in the usual order, whatever is maximized.
    for (size_t step = 1; step <= order.size(); ++step) {
      // Moving forward from index 2, step 1 gives (2+1)%5 = 3 and step 3 gives 5%5 = 0; moving
      // backward, step 1 gives (2+5-1)%5 = 1 and step 3 gives 4.
      size_t const expected = forward ? (2 + step) % order.size() : (2 + order.size() - step) % order.size();
      ASSERT_TRUE(Utils::ChangeFocusTabPanel(Ws(), forward));
      ASSERT_EQ(Ws().GetFocusedTabPanel(), order[expected]) << step;
      EXPECT_TRUE(order[expected]->UI_IsShown()) << step;
      EXPECT_TRUE(order[expected]->GetFrame()->IsFrameShown()) << step;
    }
    // A full lap of five moves ends with no group maximized, because landing on a hidden group's
    // panel restores the layout.
    EXPECT_FALSE(layout->HasMaximizedFrame());
    EXPECT_EQ(CheckWorkspace(), "");
  }
}

TEST_F(WorkspaceUtilsTest, FocusCyclingWithoutPanelsOrFocus) {
  // With no panels, cycling answers false.
  EXPECT_FALSE(Utils::ChangeFocusTabPanel(Ws(), true));
  BuildArrangement();
  // Nothing in the workspace has focus: forward takes the first panel, backward the last.
  ui::UI_NodeManager::Get()->SetFocus(nullptr, ui::FocusChangeReason::kProgrammatic);
  ASSERT_EQ(Ws().GetFocusedTabPanel(), nullptr);
  ASSERT_TRUE(Utils::ChangeFocusTabPanel(Ws(), false));
  // With no focus, moving backward takes the last panel in search order.
  EXPECT_EQ(Ws().GetFocusedTabPanel(), mFloating->GetRootFrame()->GetTabPanel(1));
  ui::UI_NodeManager::Get()->SetFocus(nullptr, ui::FocusChangeReason::kProgrammatic);
  ASSERT_TRUE(Utils::ChangeFocusTabPanel(Ws(), true));
  EXPECT_EQ(Ws().GetFocusedTabPanel(), mRoot->GetTabPanel(0));
}

// ---- Maximizing ----

TEST_F(WorkspaceUtilsTest, MaximizingTogglesAndAnyGroupRestores) {
  BuildArrangement();
  ws::LayoutManager* layout = Main()->GetLayoutManager();
  // A window with a single group cannot maximize it, so the toggle answers false.
  EXPECT_FALSE(Utils::ToggleThisFrameMaximizationState(Ws(), mFloating->GetRootFrame()));  // only group
  EXPECT_FALSE(Utils::CanHaveMaximizedFrame(mFloating));
  EXPECT_TRUE(Utils::CanHaveMaximizedFrame(Main()));

  ASSERT_TRUE(Utils::ToggleThisFrameMaximizationState(Ws(), mRoot));
  // Maximizing focuses the group's front panel and hides the window's other group.
  EXPECT_TRUE(layout->IsTheMaximizedFrame(mRoot->GetLMFrame()));
  EXPECT_TRUE(mRoot->GetFrontTabPanel()->IsFocused());
  EXPECT_FALSE(mRight->IsFrameShown());
  // Another group of the window restores rather than maximizing itself.
  ASSERT_TRUE(Utils::ToggleThisFrameMaximizationState(Ws(), mRight));
  EXPECT_FALSE(layout->HasMaximizedFrame());
  EXPECT_TRUE(mRight->IsFrameShown());
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceUtilsTest, MaximizingTheGroupUnderTheMouse) {
  BuildArrangement();
  // The mouse is placed where no group is expected, so the toggle answers false.
  Desktop().MouseMove(Point(1915, 1075));
  EXPECT_FALSE(Utils::ToggleFrameMaximizationState(Ws()));
  Desktop().MouseMove(CenterOf(mRight->GetTabPanel(0)));
  // Over the right group, the same call maximizes it, and a second call restores the layout.
  ASSERT_TRUE(Utils::ToggleFrameMaximizationState(Ws()));
  EXPECT_TRUE(Main()->GetLayoutManager()->IsTheMaximizedFrame(mRight->GetLMFrame()));
  ASSERT_TRUE(Utils::ToggleFrameMaximizationState(Ws()));
  EXPECT_FALSE(Main()->GetLayoutManager()->HasMaximizedFrame());
}

TEST_F(WorkspaceUtilsTest, ChildRectangleCoversTheFirstAndTheShownChildren) {
  // A null parent and a parent without children both give an empty rectangle.
  EXPECT_EQ(Utils::CalculateChildRect(nullptr), RectF());
  boost::intrusive_ptr<ui::UI_SubView> parent(new ui::UI_SubView(RectF(0, 0, 500, 500)));
  EXPECT_EQ(Utils::CalculateChildRect(parent.get()), RectF());
  boost::intrusive_ptr<ui::UI_SubView> first(new ui::UI_SubView(RectF(10, 10, 20, 20)));
  boost::intrusive_ptr<ui::UI_SubView> shown(new ui::UI_SubView(RectF(100, 50, 50, 10)));
  boost::intrusive_ptr<ui::UI_SubView> hidden(new ui::UI_SubView(RectF(300, 300, 10, 10)));
  parent->ChildPushBack(first);
  parent->ChildPushBack(shown);
  parent->ChildPushBack(hidden);
  first->UI_Show(false);
  hidden->UI_Show(false);
  // The first child counts even though it is hidden, the hidden third child does not, and the
  // shown child counts: x runs 10..150 and y runs 10..60, which gives RectF(10, 10, 140, 50).
  EXPECT_EQ(Utils::CalculateChildRect(parent.get()), RectF(10, 10, 140, 50));
}

}  // namespace
}  // namespace moxworkspace::test
