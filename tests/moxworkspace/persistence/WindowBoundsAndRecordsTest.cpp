#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/WindowReanimateData.h"
#include "moxworkspace/persistence/WindowRecord.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/model/PersistenceFixture.h"
#include "support/model/WorkspaceChecks.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Rect;
using moxcore::proplist::PropList;
using HP = moxui::platform::headless::HeadlessPlatform;

// Floating windows on a desktop of two monitors, the second at scale 2.
class WindowBoundsAndRecordsTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    Desktop().SetMonitors(
        {HP::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f), HP::MakeMonitor(Rect(1920, 0, 1920, 1080), 2.0f)});
  }

  ws::TopLevelWindow* FloatingAt(Rect const& rect, std::string const& type) {
    auto window = Ws().AddTopLevelWindow(false, nullptr);
    window->UI_SetGlobalStructureRect(rect);
    window->CreateRootFrame(type, true, false);
    return window.get();
  }

  ws::TopLevelWindow* LastWindow() { return Ws().GetTopLevelWindows().back(); }

  static std::vector<long> SizePos(PropList const& document, int window) {
    std::vector<long> out;
    document.GetSubList("TopLevelFrame-" + std::to_string(window))->GetValue("SzPos", out);
    return out;
  }

  std::string Sound() { return CheckWorkspaceSoundness(Ws()); }
};

// The size of a window saved on the scale-2 monitor comes back as it was, whether the window is rebuilt
// by a restore or brought back after being closed, and saving again writes the same numbers.
TEST_F(WindowBoundsAndRecordsTest, AWindowOnAScaledMonitorKeepsItsSizeThroughEveryRoundTrip) {
  MainRoot({kPlainPanel});
  Rect const onSecond(2100, 100, 800, 600);
  Rect const onFirst(300, 200, 500, 400);
  FloatingAt(onSecond, kHidingPanel);
  FloatingAt(onFirst, kStateSavingPanel);
  PropList const document = Save();
  EXPECT_EQ(SizePos(document, 1), (std::vector<long>{2100, 100, 400, 300}));
  EXPECT_EQ(SizePos(document, 2), (std::vector<long>{300, 200, 500, 400}));

  // Into a workspace without floating windows: new windows are made on the first monitor, then moved.
  Ws().RemoveWindow(Ws().GetTopLevelWindows()[2], false);
  Ws().RemoveWindow(Ws().GetTopLevelWindows()[1], false);
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 3u);
  EXPECT_EQ(Ws().GetTopLevelWindows()[1]->UI_GetGlobalStructureRect(), onSecond);
  EXPECT_EQ(Ws().GetTopLevelWindows()[2]->UI_GetGlobalStructureRect(), onFirst);
  for (int i : {1, 2}) EXPECT_EQ(SizePos(Save(), i), SizePos(document, i));

  // Closed and asked for again, the window on the scaled monitor comes back at its size.
  ws::TopLevelWindow* scaled = Ws().GetTopLevelWindows()[1];
  Ws().RemoveWindow(scaled, true);
  ASSERT_TRUE(Ws().ReanimateWindow(std::string(kHidingPanel)));
  EXPECT_EQ(LastWindow()->UI_GetGlobalStructureRect(), onSecond);
  EXPECT_EQ(Sound(), "");
}

// Sizes are stored in whole units of the window's monitor. At scale 2 an odd pixel size is half a unit
// and comes back as the next whole one, one pixel larger; what is stored never changes, and at scale 1
// every size is exact.
TEST_F(WindowBoundsAndRecordsTest, SizesComeBackInWholeUnitsOfTheirMonitorAndTheDocumentIsAFixedPoint) {
  MainRoot({kPlainPanel});
  struct Case {
    Rect placed;
    std::vector<long> stored;
    Rect restored;
  };
  for (Case const& c : {Case{Rect(2100, 100, 353, 241), {2100, 100, 177, 121}, Rect(2100, 100, 354, 242)},
                        Case{Rect(2100, 100, 354, 242), {2100, 100, 177, 121}, Rect(2100, 100, 354, 242)},
                        Case{Rect(300, 200, 353, 241), {300, 200, 353, 241}, Rect(300, 200, 353, 241)}}) {
    ws::TopLevelWindow* window = FloatingAt(c.placed, kHidingPanel);
    PropList const document = Save();
    EXPECT_EQ(SizePos(document, 1), c.stored);
    ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
    window = LastWindow();
    EXPECT_EQ(window->UI_GetGlobalStructureRect(), c.restored);
    EXPECT_EQ(SizePos(Save(), 1), c.stored);
    Ws().RemoveWindow(window, false);
  }
  EXPECT_EQ(Sound(), "");
}

// A stored size of nothing or less gives a window that holds its decoration and its group.
TEST_F(WindowBoundsAndRecordsTest, AStoredSizeOfNothingOrLessGivesAWindowTheGroupFits) {
  MainRoot({kPlainPanel});
  FloatingAt(Rect(300, 200, 500, 400), kHidingPanel);
  for (std::vector<long> const& stored :
       {std::vector<long>{300, 200, -50, 0}, std::vector<long>{300, 200, 0, -7},
        std::vector<long>{2100, 100, -1, -1}}) {
    PropList document = Save();
    document.GetSubList("TopLevelFrame-1")->SetValue("SzPos", stored);
    ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
    ws::TopLevelWindow* window = LastWindow();
    Rect const client = window->UI_GetLocalRect(false);
    moxcore::geom::PointT<long> const minimum =
        window->GetLayoutManager()->GetRootSplitter()->GetMinimumSize();
    EXPECT_GE(client.width, std::max(minimum.x, 1L)) << stored[2];
    EXPECT_GE(client.height, std::max(minimum.y, 1L)) << stored[3];
    ws::WorkspaceFrame* group = window->GetRootFrame();
    ASSERT_NE(group, nullptr);
    Rect const groupRect = group->UI_GetLocalRect(true);
    EXPECT_TRUE(client.Contains(groupRect))
        << groupRect.left << "," << groupRect.top << " " << groupRect.width << "x" << groupRect.height;
    EXPECT_EQ(Sound(), "");
  }
}

// Groups that stood on the scale-2 monitor are twice as tall at least; restored into a tight window on
// the first monitor they shrink back only when they are placed. The lines above them must then be placed
// again with the groups' new minimums: the restored window saves exactly the document it came from.
TEST_F(WindowBoundsAndRecordsTest, GroupsComingFromAScaledMonitorRestoreIntoATightWindowExactly) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* window = FloatingAt(Rect(480, 720, 354, 120), kPlainPanel);
  ws::WorkspaceFrame* top = window->GetRootFrame();
  ws::WorkspaceFrame* middle = AddGroup(window, top, kHidingPanel, ws::LayoutManager::InsertionBottom);
  AddGroup(window, middle, kStateSavingPanel, ws::LayoutManager::InsertionBottom);
  PropList const document = Save();
  // The document without the monitors it was written on, which are only a record.
  auto text = [](PropList doc) {
    doc.RemoveValue("MonitorInfo");
    std::string out;
    doc.OutputAsXMLFragment(out);
    return out;
  };
  std::string const saved = text(document);

  // The same groups on the scale-2 monitor, then the document again.
  window->UI_SetGlobalStructureRect(Rect(2100, 100, 354, 480));
  ASSERT_GT(top->GetMinimumSize().y, 2 * 24);
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(text(Save()), saved);
  for (ws::WorkspaceFrame* group : LastWindow()->GetFrames()) {
    EXPECT_GE(group->UI_GetLocalRect(true).height, group->GetMinimumSize().y);
  }
  EXPECT_EQ(Sound(), "");
}

// A window with a maximized group moves from the first monitor to the scale-2 one: the groups behind the
// maximized one double their minimums, and the line above the lower group, near its end, must give way.
// The tree behind the maximized group follows the move, so the document saved there restores exactly,
// and putting the group back shows the line where the document has it.
TEST_F(WindowBoundsAndRecordsTest, AWindowWithAMaximizedGroupMovedToAScaledMonitorRestoresExactly) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* window = FloatingAt(Rect(300, 200, 422, 410), kPlainPanel);
  ws::WorkspaceFrame* top = window->GetRootFrame();
  ws::WorkspaceFrame* bottom = AddGroup(window, top, kHidingPanel, ws::LayoutManager::InsertionBottom);
  ws::LayoutManager* layout = window->GetLayoutManager();
  ws::Splitter* line = bottom->GetLMFrame()->GetParent()->AsSplitter();
  ASSERT_NE(line, nullptr);
  line->SetPlacement(0.87f);
  layout->ReLayout(false, true, false);
  ASSERT_FLOAT_EQ(line->GetPlacement(), 0.87f);
  layout->SetMaximizedFrame(top->GetLMFrame());
  long const minimumOnFirst = bottom->GetMinimumSize().y;
  window->UI_SetGlobalStructureRect(Rect(2475, 3, 422, 410));
  ASSERT_GT(bottom->GetMinimumSize().y, minimumOnFirst);

  auto text = [](PropList doc) {
    doc.RemoveValue("MonitorInfo");
    std::string out;
    doc.OutputAsXMLFragment(out);
    return out;
  };
  PropList const document = Save();
  std::string const saved = text(document);
  float const placeMaximized = line->GetPlacement();
  EXPECT_LT(placeMaximized, 0.87f);

  layout->SetMaximizedFrame(nullptr);
  EXPECT_FLOAT_EQ(line->GetPlacement(), placeMaximized);
  EXPECT_GE(bottom->UI_GetLocalRect(true).height, bottom->GetMinimumSize().y);

  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(text(Save()), saved);
  EXPECT_EQ(Sound(), "");
}

// A closed-window record that holds an open group (not as a placeholder) brings the window back with
// one tree: the group's panel comes back in its place, and nothing stands outside the tree to be lost at
// the next save.
TEST_F(WindowBoundsAndRecordsTest, AClosedWindowRecordHoldingAnOpenGroupBuildsOneSoundTree) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* floating = FloatingAt(Rect(300, 200, 500, 400), kHidingPanel);
  floating->GetRootFrame()->AddTab(std::string(kPlainPanel), false);
  PropList openRecord;
  ws::windowrecord::WriteWindowRecord(*floating, openRecord, false);
  ASSERT_NE(openRecord.GetSubList("Splitter")->GetSubList("Sub1")->GetSubList("Frame"), nullptr);
  std::string openRecordText;
  openRecord.OutputAsXMLFragment(openRecordText);
  ws::TabPanel* kept = floating->GetRootFrame()->GetTabPanel(0);
  Ws().RemoveWindow(floating, true);

  PropList document = Save();
  document.GetSubList("WSInstanceData")->GetSubList("FrameReanim-0")->SetValue("WinSerData", openRecordText);
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  ASSERT_TRUE(Ws().ReanimateWindow(std::string(kHidingPanel)));
  EXPECT_EQ(Sound(), "");
  ws::TopLevelWindow* back = LastWindow();
  ASSERT_NE(back, Main());
  ASSERT_EQ(back->GetFrames().size(), 1u);
  ASSERT_EQ(back->GetRootFrame()->GetTabCount(), 1ul);
  EXPECT_EQ(back->GetRootFrame()->GetTabPanel(0), kept);

  // What the window shows survives the next save.
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), Save(), true, true, false));
  EXPECT_EQ(LastWindow()->GetRootFrame()->GetTabPanel(0), kept);
  EXPECT_EQ(Sound(), "");
}

}  // namespace
}  // namespace moxworkspace::test
