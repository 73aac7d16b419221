/*
 * Checks the records a workspace keeps for closed floating windows. Closing a window through
 * RemoveWindow with keeping on writes one record listing its tab types and holding kept panels (of
 * the hiding kind in these tests); the window can be brought back by that panel or by a type. The
 * tests follow records into a saved document's WSInstanceData and back out through
 * RestoreWorkspace, where a kept panel is reused or made anew. They also cover a damaged window
 * entry, FindAllHiddenTabs taking kept panels out of records, and removal without keeping.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/model/WindowReanimateData.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/model/PersistenceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Rect;
using moxcore::proplist::PropList;
using TabPtr = boost::intrusive_ptr<ws::TabPanel>;

// Adds a helper that closes a floating window at a fixed rect, so reanimated windows can be
// checked to return there.
class ReanimationTest : public PersistenceFixture {
 protected:
  // A floating window at a known place holding one group of the given panels, closed the ordinary way.
  void CloseFloatingWindow(std::vector<std::string> const& types,
                           std::vector<std::string> const& states = {}) {
    // Counted before adding, so the assertion proves the new window was removed again.
    size_t const windows = Ws().GetTopLevelWindows().size();
    ws::TopLevelWindow* window = AddFloatingWindow(types);
    window->UI_SetGlobalStructureRect(kFloatingRect);
    // states[i] goes to the i-th panel of the root group; a shorter states list leaves the
    // remaining panels with their default state.
    for (size_t i = 0; i < states.size(); ++i) Panel(window->GetRootFrame(), i)->state = states[i];
    // true asks for the window to be recorded; the removal test at the end passes false and gets
    // no record.
    Ws().RemoveWindow(window, true);
    ASSERT_EQ(Ws().GetTopLevelWindows().size(), windows);
  }
  // Checks without stopping that exactly one record exists, then returns the first.
  ws::Workspace::WindowReanimateData const& OnlyRecord() {
    EXPECT_EQ(Ws().GetRemovedWindowData().size(), 1u);
    return *Ws().GetRemovedWindowData().front();
  }
  // Copies the record's list of types into a vector so EXPECT_EQ can compare it with a literal.
  static std::vector<std::string> List(std::list<std::string> const& in) { return {in.begin(), in.end()}; }

  // Rect each closed window had, which a reanimated window is checked to regain.
  static constexpr Rect kFloatingRect{400, 300, 520, 360};
};

TEST_F(ReanimationTest, ClosingAWindowKeepsItsHidingPanelAndWritesTheRecord) {
  MainRoot({kPlainPanel});
  // Of the two panels only the hiding one is kept as an object, while both types are listed in
  // group order.
  CloseFloatingWindow({kHidingPanel, kPlainPanel}, {"hidden one", "plain one"});
  auto const& record = OnlyRecord();
  EXPECT_EQ(List(record.GetTabTypes()), (std::vector<std::string>{kHidingPanel, kPlainPanel}));
  ASSERT_EQ(record.GetKeptPanels().size(), 1u);
  TabPtr kept = record.GetKeptPanels().front();
  EXPECT_EQ(static_cast<TestPanel*>(kept.get())->state, "hidden one");
  // A kept panel is fully detached: it belongs to no group and has no UI parent.
  EXPECT_EQ(kept->GetFrame(), nullptr);
  EXPECT_EQ(kept->UI_GetParentNode(), nullptr);

  PropList document = Save();
  PropList const* data = document.GetSubList("WSInstanceData");
  ASSERT_NE(data, nullptr);
  std::uint32_t count = 0;
  // Here the count is 1 and the one record is saved under FrameReanim-0.
  EXPECT_TRUE(data->GetValue("FrameReanimMax", count));
  EXPECT_EQ(count, 1u);
  PropList const* saved = data->GetSubList("FrameReanim-0");
  ASSERT_NE(saved, nullptr);
  std::vector<std::string> hidden, removed;
  // HiddenTabs names only the kept hiding type, RemovedTabs every type of the closed group.
  EXPECT_TRUE(saved->GetValue("HiddenTabs", hidden));
  EXPECT_EQ(hidden, std::vector<std::string>{kHidingPanel});
  EXPECT_TRUE(saved->GetValue("RemovedTabs", removed));
  EXPECT_EQ(removed, (std::vector<std::string>{kHidingPanel, kPlainPanel}));
  EXPECT_TRUE(saved->HasKey("WinSerData"));
  // The instance data holds the count and the one record, nothing else.
  EXPECT_EQ(data->Keys(), (std::vector<std::string>{"FrameReanim-0", "FrameReanimMax"}));
}

TEST_F(ReanimationTest, AskingForAPanelBringsItsWindowBack) {
  MainRoot({kPlainPanel});
  CloseFloatingWindow({kHidingPanel, kPlainPanel}, {"hidden one", "plain one"});
  TabPtr kept = OnlyRecord().GetKeptPanels().front();

  // Reanimating by the kept panel object uses up the record and reopens the window at
  // kFloatingRect with that panel in front.
  ASSERT_TRUE(Ws().CanReanimateWindow(kept));
  ASSERT_TRUE(Ws().ReanimateWindow(kept));
  EXPECT_TRUE(Ws().GetRemovedWindowData().empty());
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 2u);
  ws::TopLevelWindow* window = Ws().GetTopLevelWindows()[1];
  EXPECT_EQ(window->UI_GetGlobalStructureRect(), kFloatingRect);
  ASSERT_NE(window->GetRootFrame(), nullptr);
  EXPECT_EQ(window->GetRootFrame()->GetFrontTabPanel(), kept.get());
  EXPECT_TRUE(window->UI_IsShown());
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(ReanimationTest, AskingForATypeBringsTheWindowBackWithTheSavedState) {
  MainRoot({kPlainPanel});
  CloseFloatingWindow({kPlainPanel, kStateSavingPanel}, {"plain one", "saving one"});
  // Neither plain nor statesaving is kept as an object, so this record holds types only.
  EXPECT_TRUE(OnlyRecord().GetKeptPanels().empty());
  ASSERT_TRUE(Ws().CanReanimateWindow(std::string(kStateSavingPanel)));
  // A type that was never in the closed window cannot bring it back.
  EXPECT_FALSE(Ws().CanReanimateWindow(std::string(kHidingPanel)));

  // Only the asked-for type is reopened, and its new panel gets back the state it had when the
  // window closed.
  ASSERT_TRUE(Ws().ReanimateWindow(std::string(kStateSavingPanel)));
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 2u);
  ws::TopLevelWindow* window = Ws().GetTopLevelWindows()[1];
  EXPECT_EQ(window->UI_GetGlobalStructureRect(), kFloatingRect);
  ws::WorkspaceFrame* group = window->GetRootFrame();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetTabCount(), 1ul);
  EXPECT_EQ(Panel(group, 0)->GetTabType(), kStateSavingPanel);
  EXPECT_EQ(Panel(group, 0)->state, "saving one");
  // The other panel of the group can still be brought back into the same group.
  EXPECT_TRUE(group->CanReanimateTab(std::string(kPlainPanel)));
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(ReanimationTest, RecordsTravelThroughADocument) {
  MainRoot({kPlainPanel});
  CloseFloatingWindow({kHidingPanel}, {"hidden one"});
  PropList document = Save();

  // Restoring the document replaces the records; the kept panel is reused from the pool.
  TabPtr kept = OnlyRecord().GetKeptPanels().front();
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  ASSERT_EQ(Ws().GetRemovedWindowData().size(), 1u);
  // Same object as before and no orphaning events, so the restore took the panel from the pool
  // instead of making one.
  EXPECT_EQ(OnlyRecord().GetKeptPanels().front(), kept);
  EXPECT_TRUE(Pws().EventsStartingWith("Orphaning").empty());

  // Into a workspace without the panel, a new one is made for the record.
  Ws().DestroyTabPanels();
  // Destroying the panels also drops the records.
  ASSERT_TRUE(Ws().GetRemovedWindowData().empty());
  // Creation count before the restore, so exactly one new hiding panel is expected.
  int const made = Creator(kHidingPanel).created;
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  ASSERT_EQ(OnlyRecord().GetKeptPanels().size(), 1u);
  EXPECT_EQ(Creator(kHidingPanel).created, made + 1);
  TabPtr fresh = OnlyRecord().GetKeptPanels().front();
  // A panel made for a record starts outside any group.
  EXPECT_EQ(fresh->GetFrame(), nullptr);
  ASSERT_TRUE(Ws().ReanimateWindow(std::string(kHidingPanel)));
  EXPECT_EQ(Ws().GetTopLevelWindows()[1]->GetRootFrame()->GetFrontTabPanel(), fresh.get());

  // A document whose instance data has no count leaves no records.
  CloseFloatingWindow({kHidingPanel});
  PropList noCount = Save();
  // Only the count is removed; the FrameReanim-0 entry stays in the document, yet no record
  // results.
  noCount.GetSubList("WSInstanceData")->RemoveValue("FrameReanimMax");
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), noCount, true, true, false));
  EXPECT_TRUE(Ws().GetRemovedWindowData().empty());
}

TEST_F(ReanimationTest, FindAllHiddenTabsEmptiesGroupsAndRecords) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  // Held before RemoveTab so the hidden panel object can still be compared once it has left the
  // open tabs.
  TabPtr hidden(Panel(root, 1));
  // With keeping on, the hiding panel stays in the root group as a hidden tab.
  ASSERT_TRUE(Ws().RemoveTab(root, 1L, true, true));
  ASSERT_TRUE(root->HasHiddenTabs());
  CloseFloatingWindow({kHidingPanel});
  TabPtr kept = OnlyRecord().GetKeptPanels().front();

  std::list<TabPtr> found;
  Ws().FindAllHiddenTabs(found);
  // In this case the group's hidden tab comes first, then the record's kept panel.
  EXPECT_EQ(std::vector<TabPtr>(found.begin(), found.end()), (std::vector<TabPtr>{hidden, kept}));
  // Collecting moves the panels out: the group has no hidden tabs left and the record holds no
  // panel.
  EXPECT_FALSE(root->HasHiddenTabs());
  EXPECT_TRUE(OnlyRecord().GetKeptPanels().empty());
  // The record itself stays usable by type.
  EXPECT_TRUE(Ws().CanReanimateWindow(std::string(kHidingPanel)));
}

TEST_F(ReanimationTest, ADamagedWindowRecordStillBringsThePanelBack) {
  MainRoot({kPlainPanel});
  CloseFloatingWindow({kHidingPanel}, {"hidden one"});
  PropList document = Save();
  // Replaces the record's window entry with text that cannot be parsed; the restore must still
  // succeed and keep the panel.
  document.GetSubList("WSInstanceData")
      ->GetSubList("FrameReanim-0")
      ->SetValue("WinSerData", "<plist version=\"1\"><oops");
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  TabPtr kept = OnlyRecord().GetKeptPanels().front();

  ASSERT_TRUE(Ws().ReanimateWindow(kept));
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 2u);
  EXPECT_EQ(Ws().GetTopLevelWindows()[1]->GetRootFrame()->GetFrontTabPanel(), kept.get());
  EXPECT_EQ(CheckWorkspace(), "");

  // Asked for by type, the kept panel comes back too.
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  // Read again because the restore replaced the records.
  kept = OnlyRecord().GetKeptPanels().front();
  ASSERT_TRUE(Ws().ReanimateWindow(std::string(kHidingPanel)));
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 2u);
  EXPECT_EQ(Ws().GetTopLevelWindows()[1]->GetRootFrame()->GetFrontTabPanel(), kept.get());
}

TEST_F(ReanimationTest, RemovingAWindowWithoutKeepingLeavesNoRecord) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* window = AddFloatingWindow({kHidingPanel});
  // false removes the window without writing a record.
  Ws().RemoveWindow(window, false);
  EXPECT_TRUE(Ws().GetRemovedWindowData().empty());

  // Closing the only panel of a window removes the window once and records it once.
  window = AddFloatingWindow({kHidingPanel});
  // Closing the last tab with keeping on removes the window itself; the counts show it was removed
  // and recorded exactly once.
  ASSERT_TRUE(Ws().RemoveTab(window->GetRootFrame(), 0L, true, true));
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
  EXPECT_EQ(Ws().GetRemovedWindowData().size(), 1u);
}

}  // namespace
}  // namespace moxworkspace::test
