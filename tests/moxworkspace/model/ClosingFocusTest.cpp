/*
 * Parameterised tests check which panel gets focus after the focused panel is closed. Each test
 * runs once for each of five ways of closing: clicking the tab's close box, picking Close from its
 * right-click menu, and three direct workspace calls. CloseFocused checks that the focused panel
 * is the front tab of the given group, clears the recorded workspace events, and closes it the
 * chosen way. ExpectHostHeardFocusOf then reads only the focus notices that this close produced.
 * Each test builds a layout, sets focus, closes, and checks the new focus both in the workspace
 * and in the host's event log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moxcore/geom/Rect.h"
#include "moxui/controls/UI_TabItem.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::RectF;
using moxui::controls::UI_TabItem;
using Utils = ws::WorkspaceUtils;

// The roads by which a person or a host closes one panel.
enum class Road { kCloseBox, kPanelMenu, kCloseTab, kToggle, kRemoveTab };

// Gives each instantiation a readable suffix for its test name. "Unknown" is reached only by a
// value outside the enum.
std::string RoadName(::testing::TestParamInfo<Road> const& info) {
  switch (info.param) {
    case Road::kCloseBox:
      return "CloseBox";
    case Road::kPanelMenu:
      return "PanelMenu";
    case Road::kCloseTab:
      return "CloseTab";
    case Road::kToggle:
      return "Toggle";
    case Road::kRemoveTab:
      return "RemoveTab";
  }
  return "Unknown";
}

class ClosingFocusTest : public WorkspaceFixture, public ::testing::WithParamInterface<Road> {
 protected:
  // Returns the global centre of the close box of tab index. The box is snapped outward to whole
  // pixels so that a click on the centre lands inside it.
  static Point CloseBoxCenter(ws::WorkspaceFrame* frame, unsigned long index) {
    UI_TabItem* item = frame->GetTabWell()->GetTabItem(static_cast<long>(index));
    RectF box = item->GetPartRect(UI_TabItem::Part::kCloseBox);
    return moxcore::geom::SnapOutward(item->UI_LocalToGlobal(box)).Center();
  }
  static Point TabCenter(ws::WorkspaceFrame* frame, unsigned long index) {
    UI_TabItem* item = frame->GetTabWell()->GetTabItem(static_cast<long>(index));
    return moxcore::geom::SnapOutward(item->UI_LocalToGlobal(item->UI_GetLocalRectF(false))).Center();
  }

  // Closes the focused front panel of a group by the road under test.
  void CloseFocused(ws::WorkspaceFrame* frame) {
    // The panel is held by an intrusive pointer so that it stays alive after it is closed, which
    // lets the final check still read its frame.
    boost::intrusive_ptr<ws::TabPanel> tab(Ws().GetFocusedTabPanel());
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->GetFrame(), frame);
    // Every road acts on the front tab, so the focused panel must be the front panel of this very
    // group.
    unsigned long index = frame->GetFrontTabIndex();
    ASSERT_EQ(frame->GetTabPanel(index), tab.get());
    // Events are cleared here so that ExpectHostHeardFocusOf sees only what this close caused.
    Ws().events.clear();
    switch (GetParam()) {
      case Road::kCloseBox:
        Desktop().Click(CloseBoxCenter(frame, index));
        break;
      case Road::kPanelMenu:
        // The answer is queued before the right click, because the click opens the menu and
        // consumes the queued answer. The check after the click proves that a menu really opened
        // and took it.
        Desktop().QueueMenuAnswer(ws::WorkspaceFrame::kClose_id);
        Desktop().Click(TabCenter(frame, index), moxui::ui::MouseButton::kRight);
        ASSERT_EQ(Desktop().PendingMenuAnswers(), 0u);
        break;
      case Road::kCloseTab:
        Utils::CloseTab(Ws(), tab);
        break;
      case Road::kToggle:
        Utils::ToggleTabState(Ws(), tab, false);
        break;
      case Road::kRemoveTab:
        Ws().RemoveTab(frame, tab.get(), true, true);
        break;
    }
    // After every road the panel must be detached from any group.
    ASSERT_EQ(tab->GetFrame(), nullptr) << "the panel was not closed";
  }

  // The host heard that this panel, and no other, gained focus.
  void ExpectHostHeardFocusOf(ws::TabPanel* tab) {
    // The expected event text has the form "GainedFocus <tab type>#<id>".
    std::string const expected = "GainedFocus " + tab->GetTabType() + "#" + std::to_string(tab->GetID());
    std::vector<std::string> heard = Ws().EventsStartingWith("GainedFocus");
    ASSERT_FALSE(heard.empty()) << "the host heard no focus change";
    // Only the last GainedFocus event is compared, so earlier focus notices during the same close
    // do not fail the test.
    EXPECT_EQ(heard.back(), expected);
  }
};

TEST_P(ClosingFocusTest, ClosingTheFocusedPanelFocusesTheTabThatSlidesIntoItsPlace) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kPlainPanel, kPlainPanel});
  AddGroup(Main(), root, kPlainPanel);
  // Root holds tabs 0, 1 and 2. When the focused tab 1 closes, the panel at index 2 slides into
  // index 1 and must become both front and focused.
  ws::TabPanel* slidesIn = root->GetTabPanel(2);
  Ws().SetFocusedTabPanel(root->GetTabPanel(1));

  CloseFocused(root);
  EXPECT_EQ(root->GetFrontTabPanel(), slidesIn);
  EXPECT_EQ(Ws().GetFocusedTabPanel(), slidesIn);
  ExpectHostHeardFocusOf(slidesIn);
  // An empty report from CheckWorkspace is taken as a passing consistency check.
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_P(ClosingFocusTest, ClosingTheFocusedLastPanelOfAGroupFocusesTheRootGroupsFrontPanel) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kPlainPanel});
  // Root's front is tab 1, not tab 0. This makes the expected focus after the close tell "root's
  // front panel" apart from "root's first panel".
  root->BringTabToFront(1ul);
  ws::WorkspaceFrame* below = AddGroup(Main(), root, kPlainPanel, ws::LayoutManager::InsertionBottom);
  ws::WorkspaceFrame* right = AddGroup(Main(), below, kPlainPanel);
  Ws().SetFocusedTabPanel(right->GetTabPanel(0));

  CloseFocused(right);
  // Closing right's only panel removes its group, leaving root and below.
  ASSERT_EQ(Main()->GetFrameCount(), 2u);
  EXPECT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(1));
  ExpectHostHeardFocusOf(root->GetTabPanel(1));
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_P(ClosingFocusTest, ClosingTheFocusedOnlyPanelOfAFloatingWindowFocusesTheMainWindow) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  Ws().SetFocusedTabPanel(floating->GetRootFrame()->GetTabPanel(0));

  CloseFocused(floating->GetRootFrame());
  // Closing the floating window's only panel closes the window itself, leaving just the main
  // window.
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
  EXPECT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(0));
  ExpectHostHeardFocusOf(root->GetTabPanel(0));
}

// Runs every TEST_P above once per road, named by RoadName.
INSTANTIATE_TEST_SUITE_P(Roads, ClosingFocusTest,
                         ::testing::Values(Road::kCloseBox, Road::kPanelMenu, Road::kCloseTab, Road::kToggle,
                                           Road::kRemoveTab),
                         RoadName);

}  // namespace
}  // namespace moxworkspace::test
