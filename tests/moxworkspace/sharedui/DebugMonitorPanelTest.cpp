/*
 * Tests the debug monitor panel, a tree with one row per category registered in DebugDatabase. An
 * open row shows the text from its category's callback, refreshed on the virtual clock. The
 * fixture registers extra categories through AddCategory and records them in added, so TearDown
 * can unregister them and reset the refresh interval setting. ClickRow toggles a row with a real
 * mouse click on the desktop. The tests cover snap heights, refresh timing, save and load of open
 * rows, the empty tree, and a refresh still queued when the panel is destroyed.
 */
#include <gtest/gtest.h>

#include "SharedPanelsFixture.h"
#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/proplist/PropList.h"
#include "moxworkspace/sharedui/DebugMonitorPanel.h"

namespace moxworkspace::test {

using moxcore::geom::Point;
using sharedui::DebugMonitorPanel;
using sharedui::DebugMonitorPanelView;

namespace {

// A debug monitor over the core's categories; tests that add categories take them away again.
class DebugMonitorPanelTest : public SharedPanelsFixture {
 protected:
  // Removing DebugMonitorRefreshInterval lets the next test start from the default interval.
  void TearDown() override {
    for (auto const& name : added) Db().UnregisterCategory(name);
    Db().Remove("DebugMonitorRefreshInterval");
    SharedPanelsFixture::TearDown();
  }
  static moxcore::debug::DebugDatabase& Db() { return moxcore::debug::DebugDatabase::Instance(); }
  void AddCategory(std::string const& name, std::function<std::string()> info) {
    Db().RegisterCategory(name, std::move(info));
    added.push_back(name);
  }
  DebugMonitorPanel* MakeMonitor() { return MakePanel<DebugMonitorPanel>(DebugMonitorPanel::GetTabType()); }
  static std::vector<Point> Snaps(DebugMonitorPanel* panel) {
    std::vector<Point> sizes;
    panel->GetSnapSizes(sizes);
    return sizes;
  }
  void ClickRow(DebugMonitorPanelView* view, long row) {
    auto* tree = view->GetTree();
    auto r = tree->GetRowRect(row);
    // The click lands 30 units in from the row's left edge at half its height, converted to global
    // coordinates and truncated to whole points.
    auto p = tree->UI_LocalToGlobal(moxcore::geom::PointF(r.left + 30, r.top + r.height / 2));
    Run(1);  // apart from any earlier click
    Desktop().Click(Point(static_cast<long>(p.x), static_cast<long>(p.y)));
  }
  std::vector<std::string> added;
};

}  // namespace

TEST_F(DebugMonitorPanelTest, TwoClosedRowsGiveSnapHeights20And39) {
  // The core knows two categories of its own.
  ASSERT_EQ(moxcore::debug::GetDebugMonitorCategories().size(), 2u);
  auto* panel = MakeMonitor();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetName(), u"Debug Monitor");
  EXPECT_EQ(panel->GetTabType(), "DebugMonitor");
  EXPECT_EQ(panel->GetView()->GetTree()->GetRowHeight(), 18.0f);
  EXPECT_EQ(panel->GetView()->GetTree()->GetColumnCount(), 1);
  // With row height 18, the two closed rows give snap heights of 20 and 39.
  EXPECT_EQ(Snaps(panel), (std::vector<Point>{Point(0, 20), Point(0, 39)}));

  // An open row adds its text, so that the next height ends below it.
  auto* view = panel->GetView();
  ClickRow(view, 0);
  ASSERT_TRUE(view->GetTree()->IsRowOpen(0));
  float text = view->GetInfoText(0)->UI_GetLocalRectF().height;
  EXPECT_GT(text, 0);
  // Both heights grow by the info text's height and are truncated after adding 0.5. For example, a
  // 14-high text gives 19.5 + 14 + 0.5 = 34 and 39 + 14 + 0.5 = 53.5, which becomes 53.
  EXPECT_EQ(Snaps(panel), (std::vector<Point>{Point(0, static_cast<long>(19.5f + text + 0.5f)),
                                              Point(0, static_cast<long>(39.0f + text + 0.5f))}));
}

TEST_F(DebugMonitorPanelTest, AnOpenRowShowsItsCategoryAndFollowsItOnTheVirtualClock) {
  int calls = 0;
  AddCategory("Test Counter", [&] { return "count " + std::to_string(++calls); });
  auto* panel = MakeMonitor();
  auto* view = panel->GetView();
  // ASSERT_GE guards against a negative row, which would mean the category is not in the tree.
  long row = view->GetRow("Test Counter");
  ASSERT_GE(row, 0);
  EXPECT_EQ(view->GetTree()->GetRowText(row), u"Test Counter");
  EXPECT_FALSE(view->GetInfoText(row)->UI_IsShown());
  ClickRow(view, row);
  ASSERT_TRUE(view->GetTree()->IsRowOpen(row));
  EXPECT_TRUE(view->GetInfoText(row)->UI_IsVisible());
  std::u16string first = view->GetInfoText(row)->GetText();
  EXPECT_EQ(first.rfind(u"count ", 0), 0u);

  // Every 100 of the clock by default; the setting changes it at the next refresh.
  int before = calls;
  Run(0.1);
  EXPECT_EQ(calls, before + 1);
  EXPECT_NE(view->GetInfoText(row)->GetText(), first);
  Db().SetLong("DebugMonitorRefreshInterval", 500);
  EXPECT_EQ(DebugMonitorPanelView::GetRefreshInterval(), 500);
  Run(0.1);  // the refresh queued before the change
  before = calls;
  // After the interval changes to 500, 0.45 brings no call, and another 0.06 crosses 0.5 to bring
  // exactly one.
  Run(0.45);
  EXPECT_EQ(calls, before);
  Run(0.06);
  EXPECT_EQ(calls, before + 1);

  // A closed row is not asked.
  ClickRow(view, row);
  ASSERT_FALSE(view->GetTree()->IsRowOpen(row));
  before = calls;
  Run(2);
  EXPECT_EQ(calls, before);
  // The refresh stays queued for a closed row; only the category callback is skipped.
  EXPECT_TRUE(view->IsRefreshPending());
}

TEST_F(DebugMonitorPanelTest, SavedOpenRowsComeBackExactly) {
  AddCategory("Test Alpha", [] { return std::string("alpha"); });
  AddCategory("Test Beta", [] { return std::string("beta"); });
  auto* panel = MakeMonitor();
  auto* view = panel->GetView();
  ClickRow(view, view->GetRow("Test Beta"));
  moxcore::proplist::PropList state;
  panel->SaveStateData(&state);
  // Every category gets a sublist with IsOpen, and only Test Beta is saved as open.
  for (auto const& category : view->GetCategories()) {
    SCOPED_TRACE(category);
    auto const* sub = state.GetSubList(category);
    ASSERT_NE(sub, nullptr);
    bool open = true;
    ASSERT_TRUE(sub->GetValue("IsOpen", open));
    EXPECT_EQ(open, category == "Test Beta");
  }
  // Through the text form that documents store panel states in.
  std::string text;
  // The state goes through XML text and is read back, so the load works from a reparsed list.
  state.OutputAsXMLFragment(text);
  moxcore::proplist::PropList reread;
  moxcore::proplist::utils::ReadPropList(text, reread);

  Main()->RemoveFrame(boost::intrusive_ptr<ws::OS_WorkspaceFrame>(static_cast<ws::WorkspaceFrame*>(panel->GetFrame())), false);
  auto* again = MakeMonitor();
  auto* tree = again->GetView()->GetTree();
  tree->SetRowOpen(again->GetView()->GetRow("Test Alpha"), true);  // kept: the saved state says closed
  again->LoadStateData(&reread);
  for (long r = 0; r < tree->GetRowCount(); ++r)
    EXPECT_EQ(tree->IsRowOpen(r), again->GetView()->GetCategories()[r] == "Test Beta") << r;
  EXPECT_EQ(again->GetView()->GetInfoText(again->GetView()->GetRow("Test Beta"))->GetText(), u"beta");

  // Categories without saved state keep what they show.
  moxcore::proplist::PropList partial;
  // Alpha is opened by the list, and Beta's sublist has no IsOpen, so Beta keeps the open state it
  // had.
  partial.NewSubList("Test Alpha")->SetValue("IsOpen", true);
  partial.NewSubList("Test Beta");
  again->LoadStateData(&partial);
  EXPECT_TRUE(tree->IsRowOpen(again->GetView()->GetRow("Test Alpha")));
  EXPECT_TRUE(tree->IsRowOpen(again->GetView()->GetRow("Test Beta")));
}

TEST_F(DebugMonitorPanelTest, NoCategoriesGiveAnEmptyTreeAndNoSnapSizes) {
  // The core's own categories are put back (as stand-ins) when the test ends.
  auto names = moxcore::debug::GetDebugMonitorCategories();
  for (auto const& name : names) {
    Db().UnregisterCategory(name);
    added.push_back(name);
  }
  auto* panel = MakeMonitor();
  EXPECT_EQ(panel->GetView()->GetTree()->GetRowCount(), 0);
  EXPECT_TRUE(Snaps(panel).empty());
  Run(0.5);
  // The core's categories are registered again with a fixed text, and added is cleared so TearDown
  // leaves them registered.
  for (auto const& name : names) Db().RegisterCategory(name, [] { return std::string("(stand-in)"); });
  added.clear();
}

TEST_F(DebugMonitorPanelTest, ARefreshPendingWhenThePanelIsDestroyedNeverRuns) {
  int calls = 0;
  AddCategory("Test Watched", [&] { return std::to_string(++calls); });
  auto* panel = MakeMonitor();
  auto* view = panel->GetView();
  ClickRow(view, view->GetRow("Test Watched"));
  Run(0.1);
  ASSERT_TRUE(view->IsRefreshPending());
  int before = calls;
  // Closing the group destroys the panel and its view with the next refresh queued.
  Main()->RemoveFrame(boost::intrusive_ptr<ws::OS_WorkspaceFrame>(static_cast<ws::WorkspaceFrame*>(panel->GetFrame())), false);
  panel = nullptr;
  view = nullptr;
  // Destroying the view leaves nothing on the main-thread queue, and running the clock afterwards
  // never calls the category.
  EXPECT_EQ(moxcore::threads::MainThreadQueueSize(), 0u);
  Run(1);
  EXPECT_EQ(calls, before);
}

}  // namespace moxworkspace::test
