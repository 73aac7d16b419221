#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "DragFixture.h"
#include "moxui/ui/KeyboardEvent.h"

namespace moxworkspace::test {

namespace {
using DT = ws::DropZone::DropType;
}

// Long runs of drags a person could make, each checked for a sound tree and the same panels after it.
class RandomDragTest : public DragFixture {
 protected:
  void Build() {
    ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kPlainPanel, kHidingPanel});
    ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel, ws::LayoutManager::InsertionRight);
    right->AddTab(kPlainPanel, false);
    AddGroup(Main(), right, kStateSavingPanel, ws::LayoutManager::InsertionBottom);
    AddGroup(Main(), root, kPlainPanel, ws::LayoutManager::InsertionBottom);
    AddFloatingWindow({kPlainPanel, kPlainPanel})->UI_SetGlobalStructureRect(Rect(1250, 150, 450, 350));
    AddFloatingWindow({kPlainPanel})->UI_SetGlobalStructureRect(Rect(1300, 600, 400, 300));
  }

  // Which panels sit together in which window: changes whenever a drag moved something.
  std::string Arrangement() {
    std::ostringstream out;
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
      out << "[";
      for (ws::WorkspaceFrame* group : window->GetFrames()) {
        out << "(";
        for (unsigned long id : IDs(group)) out << id << " ";
        out << ")";
      }
      out << "]";
    }
    return out.str();
  }

  std::vector<ws::WorkspaceFrame*> Groups() {
    std::vector<ws::WorkspaceFrame*> out;
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
      for (ws::WorkspaceFrame* group : window->GetFrames()) out.push_back(group);
    }
    return out;
  }
};

TEST_F(RandomDragTest, DragsNeverLoseDuplicateOrLeakAPanel) {
  for (unsigned seed : {1u, 2u, 3u}) {
    TearDown();
    SetUp();
    Build();
    std::multiset<unsigned long> const panels = PanelIDs();
    int const live = TestPanel::LiveCount();
    std::mt19937 rng(seed);
    auto pick = [&rng](size_t n) {
      return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng));
    };
    std::ostringstream log;
    int changes = 0;
    for (int step = 0; step < 60; ++step) {
      std::string const before = Arrangement();
      std::vector<ws::WorkspaceFrame*> groups = Groups();
      ASSERT_FALSE(groups.empty());
      ws::WorkspaceFrame* from = groups[pick(groups.size())];
      bool const whole = pick(4) == 0;
      unsigned long const index = pick(from->GetTabCount());
      Point const start = whole ? GripperPoint(from) : TabPoint(from, index);
      ws::WorkspaceFrame* to = groups[pick(groups.size())];
      std::vector<ws::TopLevelWindow*> windows = Ws().GetTopLevelWindows();
      ws::TopLevelWindow* window = windows[pick(windows.size())];
      Point target;
      int const kind = static_cast<int>(pick(5));
      switch (kind) {
        case 0:
          target = ZonePoint(to, static_cast<DT>(1 + pick(6)));
          break;
        case 1:
          target = EdgePoint(window, static_cast<DT>(1 + pick(4)));
          break;
        case 2:
          target = Point(static_cast<long>(1150 + pick(700)), static_cast<long>(50 + pick(950)));
          break;
        case 3:
          target = StripPoint(to, pick(to->GetTabCount()), pick(2) ? 0.25 : 0.75);
          break;
        default:
          target = PanelPoint(to);
          break;
      }
      unsigned const mods = pick(8) == 0 ? moxui::ui::ModKeys::kControl : 0;
      bool const escape = pick(10) == 0;
      log << "step " << step << ": " << (whole ? "group" : "tab " + std::to_string(index)) << " from ("
          << start.x << "," << start.y << ") to (" << target.x << "," << target.y << ") kind " << kind
          << (mods ? " ctrl" : "") << (escape ? " escape" : "") << "\n";
      PressAndMove(start, {Point(start.x + 12, start.y + 9), target}, 0, 2);
      if (mods) Desktop().MouseMove(target, mods);
      if (escape) Desktop().Key(moxui::ui::Keys::kEscape);
      Desktop().MouseUp(target, moxui::ui::MouseButton::kLeft, mods);
      ASSERT_EQ(Ws().GetTracker(), nullptr) << "seed " << seed << "\n" << log.str();
      ASSERT_EQ(CheckAll(), "") << "seed " << seed << "\n" << log.str();
      ASSERT_EQ(PanelIDs(), panels) << "seed " << seed << "\n" << log.str();
      ASSERT_EQ(TestPanel::LiveCount(), live) << "seed " << seed << "\n" << log.str();
      if (Arrangement() != before) ++changes;
    }
    // Most drags move something: the run is not a row of clicks.
    EXPECT_GT(changes, 25) << "seed " << seed;
  }
}

}  // namespace moxworkspace::test
