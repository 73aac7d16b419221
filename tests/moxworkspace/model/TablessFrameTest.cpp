/*
 * Checks the tabless group that the main window's layout manager builds around a static border
 * element. The TopBar helper installs a bar panel as the top static element and finds the group
 * through the layout manager's static border frame, so each case depends on SetStaticElement
 * building a tabless host. The group holds one panel and no tab well: a rippable element gets a
 * gripper strip down its left edge and the panel takes the rest. Sizes come from the panel as they
 * are, and rectangle conversions return their input unchanged. Adding a panel by type uses the
 * type's creator and replaces the panel already held.
 */
#include <vector>

#include <gtest/gtest.h>

#include "moxui/controls/UI_TablessDragger.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TablessWorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

class TablessFrameTest : public WorkspaceFixture {
 protected:
  // A tabless group standing as the main window's top bar, holding a bar panel 30 high.
  ws::TablessWorkspaceFrame* TopBar(bool rippable) {
    // The main window gets its root group before the bar is placed beside it.
    MainRoot();
    // The panel is made with no frame; SetStaticElement hands it to the group it builds.
    boost::intrusive_ptr<ws::TabPanel> bar(new TestBarPanel(&Ws(), nullptr));
    auto* panel = static_cast<TestBarPanel*>(bar.get());
    panel->rippable = rippable;
    // The first snap size gives the bar its 30-pixel height, as the expected rectangles below
    // show.
    panel->snapSizes = {{0, 30}, {0, 60}};
    Main()->SetStaticElement(bar, ws::LayoutManager::InsertionTop, true);
    ws::Frame* frame = Main()->GetLayoutManager()->GetStaticBorderFrame(ws::LayoutManager::InsertionTop);
    // Gives null when there is no border frame or its host is not a tabless group, so each caller
    // asserts non-null first.
    return frame ? dynamic_cast<ws::TablessWorkspaceFrame*>(frame->GetHostInterface()) : nullptr;
  }
};

TEST_F(TablessFrameTest, ARippableElementGetsAGripperDownTheLeftEdge) {
  ws::TablessWorkspaceFrame* group = TopBar(true);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->UI_GetNodeID(), "TablessWorkspaceFrame");
  // The bar spans the main window's full local width.
  long const width = Main()->UI_GetLocalRect(false).width;
  EXPECT_EQ(group->UI_GetLocalRect(), Rect(0, 0, width, 30));
  EXPECT_TRUE(group->IsRippable());
  auto* gripper = dynamic_cast<moxui::controls::UI_TablessDragger*>(group->ChildGet(0));
  ASSERT_NE(gripper, nullptr);
  EXPECT_TRUE(gripper->UI_IsShown());
  // The gripper is 8 wide and the full 30 high, so the panel starts at x 8 and is width - 8 wide.
  EXPECT_EQ(gripper->UI_GetLocalRectF(), RectF(0, 0, 8, 30));
  ws::TabPanel* tab = group->GetTab().get();
  EXPECT_EQ(tab->UI_GetLocalRect(), Rect(8, 0, width - 8, 30));
  std::vector<Rect> segments;
  // Only the gripper strip is reported as a draw segment.
  group->UI_GetDrawSegments(segments);
  EXPECT_EQ(segments, (std::vector<Rect>{Rect(0, 0, 8, 30)}));
}

TEST_F(TablessFrameTest, OtherPanelsGetTheWholeGroupAndNoGripper) {
  ws::TablessWorkspaceFrame* group = TopBar(false);
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->IsRippable());
  // Child 0 is the gripper; it exists even when not rippable but stays hidden.
  EXPECT_FALSE(group->ChildGet(0)->UI_IsShown());
  EXPECT_EQ(group->GetTab()->UI_GetLocalRect(), Rect(0, 0, group->UI_GetLocalRect().width, 30));
  std::vector<Rect> segments;
  group->UI_GetDrawSegments(segments);
  // With no gripper shown there are no draw segments.
  EXPECT_TRUE(segments.empty());

  // A plain panel (no border element) standing as a bar has no gripper either.
  boost::intrusive_ptr<ws::TabPanel> plain(new TestPanel(&Ws(), nullptr, kPlainPanel));
  // This panel's only snap size, 24, becomes the bottom bar's height.
  static_cast<TestPanel*>(plain.get())->snapSizes = {{0, 24}};
  Main()->SetStaticElement(plain, ws::LayoutManager::InsertionBottom, true);
  auto* bottom =
      dynamic_cast<ws::TablessWorkspaceFrame*>(Main()
                                                   ->GetLayoutManager()
                                                   ->GetStaticBorderFrame(ws::LayoutManager::InsertionBottom)
                                                   ->GetHostInterface());
  ASSERT_NE(bottom, nullptr);
  EXPECT_FALSE(bottom->IsRippable());
  EXPECT_EQ(plain->UI_GetLocalRect(), Rect(0, 0, bottom->UI_GetLocalRect().width, 24));
  EXPECT_EQ(plain->GetFrame(), bottom);
  EXPECT_TRUE(plain->IsFrontmost());
}

TEST_F(TablessFrameTest, HoldsOnePanelAtIndexZeroOnly) {
  ws::TablessWorkspaceFrame* group = TopBar(false);
  ASSERT_NE(group, nullptr);
  ws::TabPanel* tab = group->GetTab().get();
  EXPECT_EQ(group->GetTabCount(), 1u);
  EXPECT_EQ(group->GetTabPanel(0), tab);
  // Index 1 yields null, and detaching at index 1 below leaves the count unchanged.
  EXPECT_EQ(group->GetTabPanel(1), nullptr);
  EXPECT_EQ(group->GetFrontTabPanel(), tab);
  EXPECT_FALSE(group->TabsAreReorderable());
  // The group is its own host data.
  EXPECT_EQ(group->GetHostData(), group);
  EXPECT_EQ(group->DetachTabPanel(1), nullptr);
  EXPECT_EQ(group->GetTabCount(), 1u);

  // Never written as tabs, never found by the searches.
  ws::TabDataList visible, removed, hidden;
  // All three lists stay empty, so the group adds nothing to saved tab data, and the type search
  // skips the bar.
  group->DoGetTabData(visible, removed, hidden);
  EXPECT_TRUE(visible.empty() && removed.empty() && hidden.empty());
  EXPECT_EQ(ws::WorkspaceUtils::FindFirstTabOfType(Ws(), kBarPanel, nullptr), nullptr);

  // Detaching index 0 returns the panel, clears its frame and parent, hides it and leaves the
  // group empty.
  boost::intrusive_ptr<ws::TabPanel> detached = group->DetachTabPanel(0);
  EXPECT_EQ(detached.get(), tab);
  EXPECT_EQ(detached->GetFrame(), nullptr);
  EXPECT_EQ(detached->UI_GetParentNode(), nullptr);
  EXPECT_FALSE(detached->UI_IsShown());
  EXPECT_EQ(group->GetTabCount(), 0u);
  EXPECT_EQ(group->GetFrontTabPanel(), nullptr);
}

TEST_F(TablessFrameTest, SizesComeFromThePanelUnchanged) {
  ws::TablessWorkspaceFrame* group = TopBar(false);
  ASSERT_NE(group, nullptr);
  // The minimum size equals the panel's first and smallest snap size, (0, 30), and GetSnapSizes
  // passes the list through unscaled.
  EXPECT_EQ(group->GetMinimumSize(), Point(0, 30));
  std::vector<Point> sizes;
  group->GetSnapSizes(sizes);
  EXPECT_EQ(sizes, (std::vector<Point>{{0, 30}, {0, 60}}));

  // A panel without snap sizes asks for nothing.
  static_cast<TestPanel*>(group->GetTab().get())->snapSizes.clear();
  // With no snap sizes, and again with no panel at all, the minimum is (0, 0).
  EXPECT_EQ(group->GetMinimumSize(), Point(0, 0));
  boost::intrusive_ptr<ws::TabPanel> gone = group->DetachTabPanel(0);
  EXPECT_EQ(group->GetMinimumSize(), Point(0, 0));
  sizes.clear();
  group->GetSnapSizes(sizes);
  EXPECT_TRUE(sizes.empty());

  // The conversions of a tabless group leave rectangles as they are.
  Rect const r(5, 6, 70, 80);
  // With no tab well, both conversions return r itself, and the local and tab well rectangles are
  // empty.
  EXPECT_EQ(group->FrameRectToTabPanelRect(r), r);
  EXPECT_EQ(group->FrameRectToTabWellRect(r), r);
  EXPECT_EQ(group->GetFrameLocalRect(), Rect());
  EXPECT_EQ(group->GetTabWellGlobalRect(), Rect());
}

TEST_F(TablessFrameTest, AddingByTypeUsesTheCreatorAndANewPanelReplacesTheOld) {
  ws::TablessWorkspaceFrame* group = TopBar(false);
  ASSERT_NE(group, nullptr);
  boost::intrusive_ptr<ws::TabPanel> old = group->GetTab();
  // created counts how many panels the fixture's creator for that type has made so far.
  int const made = Creator(kPlainPanel).created;
  group->AddTab(std::string(kPlainPanel));
  EXPECT_EQ(Creator(kPlainPanel).created, made + 1);
  // The new panel takes the old one's place and the group becomes its frame.
  EXPECT_NE(group->GetTab(), old);
  EXPECT_EQ(group->GetTab()->GetFrame(), group);
  // The replaced panel is taken off the node tree.
  EXPECT_EQ(old->UI_GetParentNode(), nullptr);
  // The gripper and the one panel are the only children.
  EXPECT_EQ(group->ChildSize(), 2);
  // A type with no creator adds nothing, so the child count stays at two.
  group->AddTab(std::string("test.unknown"));
  EXPECT_EQ(group->ChildSize(), 2);
}

}  // namespace
}  // namespace moxworkspace::test
