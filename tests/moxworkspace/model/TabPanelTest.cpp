/*
 * Checks what a tab panel reports once the workspace fixture has placed it in a group, and what it
 * still reports when built with a null frame and left outside any group. Panels made with the
 * fixture's registered types are checked for identity, time stamps, close answers, name, colour,
 * lock state, scaled snap sizes, visibility, saved state and focus. Panels built by hand are held
 * in boost::intrusive_ptr, so the test keeps a reference while it adds them to a group or leaves
 * them loose. Several cases compare the panel with the tab item at the same index in the group's
 * tab well, which is where names, colours and locks are mirrored.
 */
#include <gtest/gtest.h>

#include "moxcore/proplist/PropList.h"
#include "moxui/controls/UI_TabItem.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/ui/UI_NodeManager.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::Rect;
namespace ui = moxui::ui;

// Adds nothing to the fixture; the class only groups these cases under one name.
class TabPanelTest : public WorkspaceFixture {};

// A panel that may be locked and asks to be told about lock changes.
class LockablePanel : public TestPanel {
 public:
  // Builds a panel of the plain type and raises the lockable flag, so lock changes reach the tab
  // item as LockingNotifiesOnlyForLockablePanels expects.
  LockablePanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
      : TestPanel(workspace, frame, kPlainPanel) {
    lockable = true;
  }
};

// The type name serves as both tab type and node ID, and the display name falls back to the plain
// name.
TEST_F(TabPanelTest, IdentityAndStampsFromTheWorkspace) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  TestPanel* first = Panel(root, 0);
  EXPECT_EQ(first->GetTabType(), kPlainPanel);
  EXPECT_EQ(first->UI_GetNodeID(), kPlainPanel);
  EXPECT_EQ(first->GetName(), u"test.plain");
  EXPECT_EQ(first->GetDisplayName(), first->GetName());
  EXPECT_EQ(first->GetWorkspace(), &Ws());
  EXPECT_EQ(first->GetFrame(), root);
  // A panel placed in a group gets a nonzero stamp, while a loose panel keeps zero.
  EXPECT_GT(first->GetTimeStamp(), 0u);

  // Without a group a panel gets its identity but no stamp, and touching it changes nothing.
  boost::intrusive_ptr<TestPanel> loose(new TestPanel(&Ws(), nullptr, kHidingPanel));
  // IDs come from the workspace in construction order, so the next panel made gets the first
  // panel's ID plus one even though it has no frame.
  EXPECT_EQ(loose->GetID(), first->GetID() + 1);
  EXPECT_EQ(loose->GetTimeStamp(), 0u);
  loose->Touch();
  EXPECT_EQ(loose->GetTimeStamp(), 0u);
  EXPECT_FALSE(loose->IsFrontmost());

  // Taken into a group it is stamped above every earlier panel.
  root->AddTab(loose, true);
  // Joining a group stamps the panel later than the first one, and the group becomes its frame.
  EXPECT_GT(loose->GetTimeStamp(), first->GetTimeStamp());
  EXPECT_EQ(loose->GetFrame(), root);
}

TEST_F(TabPanelTest, CloseQuestionsFollowTheTypesCreator) {
  struct Case {
    char const* type;
    bool hide, obliterate, saveState;
  };
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  // Each row lists a type with the three answers its creator should give; the state-saving row
  // also obliterates, and none of the types refuse closing or allow a tabless panel.
  for (Case const& c :
       {Case{kPlainPanel, false, false, false}, Case{kHidingPanel, true, false, false},
        Case{kObliteratingPanel, false, true, false}, Case{kStateSavingPanel, false, true, true}}) {
    boost::intrusive_ptr<TestPanel> tab(new TestPanel(&Ws(), root, c.type));
    EXPECT_EQ(tab->HideWhenClosed(), c.hide) << c.type;
    EXPECT_EQ(tab->ObliterateWhenClosed(), c.obliterate) << c.type;
    EXPECT_EQ(tab->SaveStateWhenObliterated(), c.saveState) << c.type;
    EXPECT_TRUE(tab->AllowClose());
    EXPECT_FALSE(tab->AllowTabless());
  }
  // A type with no registered creator answers false to both questions, so such a panel is neither
  // hidden nor discarded when closed.
  boost::intrusive_ptr<TestPanel> unknown(new TestPanel(&Ws(), root, "test.unregistered"));
  EXPECT_FALSE(unknown->HideWhenClosed());
  EXPECT_FALSE(unknown->ObliterateWhenClosed());
}

TEST_F(TabPanelTest, NameAndColourReachTheTab) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  // Index 1 is used so the check also shows the tab item is picked by the panel's position and not
  // simply the first one.
  TestPanel* tab = Panel(root, 1);
  tab->SetName(u"Levels");
  EXPECT_EQ(tab->GetName(), u"Levels");
  EXPECT_EQ(root->GetTabWell()->GetTabItem(1)->GetName(), u"Levels");

  moxui::drawbot::ColorRGBA red(1.0f, 0.0f, 0.0f, 1.0f);
  // A new panel starts with the default-constructed colour.
  EXPECT_EQ(tab->GetTabColor(), moxui::drawbot::ColorRGBA());
  tab->SetTabColor(red);
  EXPECT_EQ(tab->GetTabColor(), red);
  EXPECT_EQ(root->GetTabWell()->GetTabItem(1)->GetColor(), red);

  // A panel outside any group only stores them.
  boost::intrusive_ptr<TestPanel> loose(new TestPanel(&Ws(), nullptr, kPlainPanel));
  // With no tab well to update, name and colour are only stored; the stored name is all that can
  // be checked.
  loose->SetName(u"Loose");
  loose->SetTabColor(red);
  EXPECT_EQ(loose->GetName(), u"Loose");
}

TEST_F(TabPanelTest, LockingNotifiesOnlyForLockablePanels) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  TestPanel* plain = Panel(root, 0);
  // A panel that is not lockable still keeps its own lock flag, but its tab item is not told.
  plain->SetLocked(true);
  EXPECT_TRUE(plain->GetLocked());
  EXPECT_FALSE(root->GetTabWell()->GetTabItem(0)->GetLocked());

  // Adding without bringing to front (false) places this panel at index 1, next to the plain one.
  boost::intrusive_ptr<LockablePanel> lockable(new LockablePanel(&Ws(), root));
  root->AddTab(lockable, false);
  auto* item = root->GetTabWell()->GetTabItem(1);
  EXPECT_TRUE(item->GetLockable());
  lockable->ToggleLock();
  EXPECT_TRUE(lockable->GetLocked());
  EXPECT_TRUE(item->GetLocked());
  // Setting the value it already has leaves the item locked.
  lockable->SetLocked(true);  // unchanged
  EXPECT_TRUE(item->GetLocked());
  lockable->ToggleLock();
  EXPECT_FALSE(item->GetLocked());
}

TEST_F(TabPanelTest, SnapSizesAreScaledRoundingHalvesUp) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  TestPanel* tab = Panel(root, 0);
  tab->snapSizes = {Point(3, 5), Point(0, 300), Point(-5, 1)};
  // Each snap size is multiplied by 1.5 and halves round toward positive infinity: 3 and 5 give
  // 4.5 and 7.5, hence (5, 8); 300 gives 450; -5 and 1 give -7.5 and 1.5, hence (-7, 2).
  tab->SetScaleFactor(1.5f);
  std::vector<Point> sizes;
  tab->GetSnapSizes(sizes);
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0], Point(5, 8));  // 4.5 and 7.5 round up
  EXPECT_EQ(sizes[1], Point(0, 450));
  EXPECT_EQ(sizes[2], Point(-7, 2));  // -7.5 rounds up to -7
}

TEST_F(TabPanelTest, OnlyTheFrontTabCountsAsVisible) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  TestPanel* back = Panel(root, 0);
  TestPanel* front = Panel(root, 1);
  // The panel added last stands in front.
  ASSERT_EQ(root->GetFrontTabPanel(), front);
  EXPECT_TRUE(front->IsFrontmost());
  EXPECT_FALSE(back->IsFrontmost());
  EXPECT_TRUE(front->UI_AreAllParentsVisible());
  // A panel behind the front one counts as having a hidden parent.
  EXPECT_FALSE(back->UI_AreAllParentsVisible());

  // Bringing index 0 forward makes the other panel frontmost in its place.
  root->BringTabToFront(0ul);
  EXPECT_TRUE(back->IsFrontmost());
  EXPECT_FALSE(front->IsFrontmost());
}

TEST_F(TabPanelTest, StateRoundTripsThroughAPropertyList) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  TestPanel* tab = Panel(root, 0);
  // Whatever SaveStateData writes must let LoadStateData on a second panel restore the same
  // string.
  tab->state = "exposure=+1";
  moxcore::proplist::PropList list;
  tab->SaveStateData(&list);
  boost::intrusive_ptr<TestPanel> other(new TestPanel(&Ws(), root, kPlainPanel));
  other->LoadStateData(&list);
  EXPECT_EQ(other->state, "exposure=+1");
}

TEST_F(TabPanelTest, ClickingAPanelFocusesItAndStampsIt) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kHidingPanel);
  TestPanel* left = Panel(root, 0);
  TestPanel* other = Panel(right, 0);
  // Focus starts in the other group, so the click has to move it.
  Ws().SetFocusedTabPanel(other);
  ASSERT_TRUE(other->IsFocused());
  unsigned long before = left->GetTimeStamp();
  // Clearing the log first leaves only the events raised by the click.
  Ws().events.clear();

  Desktop().Click(CenterOf(left));
  EXPECT_TRUE(left->IsFocused());
  EXPECT_FALSE(other->IsFocused());
  EXPECT_GT(left->GetTimeStamp(), before);
  // Exactly one GainedFocus event is logged, naming the panel's type and its ID.
  EXPECT_EQ(Ws().EventsStartingWith("GainedFocus"),
            std::vector<std::string>{"GainedFocus test.plain#" + std::to_string(left->GetID())});
  EXPECT_EQ(Ws().GetLastTouchedTabPanel(), left);
}

TEST_F(TabPanelTest, APanelThatWantsNoFocusIsNotFocusedByClicking) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kHidingPanel);
  Ws().SetFocusedTabPanel(Panel(right, 0));
  // The third constructor argument is false, and WantsFocus then answers false, as checked below.
  auto* passive = new ws::TabPanel(&Ws(), root, false, kPlainPanel, u"Passive");
  root->AddTab(boost::intrusive_ptr<ws::TabPanel>(passive), false);
  ASSERT_EQ(root->GetFrontTabPanel(), passive);
  EXPECT_FALSE(passive->WantsFocus());

  // Clicking such a panel leaves focus with the panel in the other group.
  Desktop().Click(CenterOf(passive));
  EXPECT_FALSE(passive->IsFocused());
  EXPECT_TRUE(Panel(right, 0)->IsFocused());
}

}  // namespace
}  // namespace moxworkspace::test
