/*
 * Runs long random sequences of tab and group drags on a fixed multi-window layout, on one monitor
 * or on a desktop with a second monitor at scale 2. Each step picks a source, a kind of target, an
 * optional Control modifier and an optional Escape, all from a `std::mt19937` seeded by the test
 * parameter. After every step it checks that the drag ended, that every tab strip draws at its
 * window's scale, that the tree passes `CheckAll`, and that the multiset of panel IDs and the live
 * panel count are unchanged. A log of every step goes into each failure message so a run can be
 * replayed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <tuple>

#include "DragFixture.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/KeyboardEvent.h"

namespace moxworkspace::test {

namespace {
using DT = ws::DropZone::DropType;
}

// The desktops the drags run on: one monitor, or a second monitor of scale 2 to the right of the first.
enum class Desk { kOneMonitor, kMixedScales };

// Long runs of drags a person could make, each checked for a sound tree and the same panels after it.
// Parameters: the desktop and the seed; MOX_DRAG_SEED=n replays seed n alone.
class RandomDragTest : public DragFixture, public ::testing::WithParamInterface<std::tuple<Desk, unsigned>> {
 protected:
  // Placed directly right of the first monitor, which is 1920 wide, as (left, top, width, height).
  static constexpr Rect kSecondMonitor{1920, 0, 1280, 1024};

  // The monitors are set in `SetUp`, before `Build` lays windows out, so the scale-2 window is
  // created on the scale-2 monitor.
  void SetUp() override {
    DragFixture::SetUp();
    if (std::get<0>(GetParam()) == Desk::kMixedScales) {
      using HP = moxui::platform::headless::HeadlessPlatform;
      Desktop().SetMonitors(
          {HP::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f, 40), HP::MakeMonitor(kSecondMonitor, 2.0f)});
    }
  }
  bool Mixed() const { return std::get<0>(GetParam()) == Desk::kMixedScales; }

  // Main window: a root with three tabs, a two-tab group to its right with a group below that, and
  // a group below the root. Two floating windows sit between x 1250 and 1700, and in the mixed
  // case a third sits on the second monitor.
  void Build() {
    ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kPlainPanel, kHidingPanel});
    ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel, ws::LayoutManager::InsertionRight);
    right->AddTab(kPlainPanel, false);
    AddGroup(Main(), right, kStateSavingPanel, ws::LayoutManager::InsertionBottom);
    AddGroup(Main(), root, kPlainPanel, ws::LayoutManager::InsertionBottom);
    AddFloatingWindow({kPlainPanel, kPlainPanel})->UI_SetGlobalStructureRect(Rect(1250, 150, 450, 350));
    AddFloatingWindow({kPlainPanel})->UI_SetGlobalStructureRect(Rect(1300, 600, 400, 300));
    if (Mixed()) {
      // A window on the scale-2 monitor, its groups and strips drawn at that scale.
      ws::TopLevelWindow* far = AddFloatingWindow({kPlainPanel, kHidingPanel});
      // x 2100 is past 1920, so the window sits on the second monitor; the asserts confirm the
      // scales before any drag runs.
      far->UI_SetGlobalStructureRect(Rect(2100, 200, 800, 600));
      AddGroup(far, far->GetRootFrame(), kPlainPanel, ws::LayoutManager::InsertionBottom);
      ASSERT_EQ(far->UI_GetWindowScaleFactor(), 2.0f);
      ASSERT_EQ(Main()->UI_GetWindowScaleFactor(), 1.0f);
    }
  }

  // Which panels sit together in which window: changes whenever a drag moved something.
  std::string Arrangement() {
    // Windows are written in brackets and their groups in parentheses with panel IDs in tab order,
    // for example "[(1 2 )(3 )]". Any move, merge or reorder changes the string.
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

  // Recomputed at every step, because drags create and remove groups and windows.
  std::vector<ws::WorkspaceFrame*> Groups() {
    std::vector<ws::WorkspaceFrame*> out;
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
      for (ws::WorkspaceFrame* group : window->GetFrames()) out.push_back(group);
    }
    return out;
  }
};

TEST_P(RandomDragTest, DragsNeverLoseDuplicateOrLeakAPanel) {
  unsigned seed = std::get<1>(GetParam());
  // When the variable is set, every other seed is skipped, so only that seed's run is replayed.
  if (char const* one = std::getenv("MOX_DRAG_SEED")) {
    if (static_cast<unsigned>(std::strtoul(one, nullptr, 10)) != seed)
      GTEST_SKIP() << "replaying another seed";
  }
  {
    Build();
    // A multiset, so a panel that is duplicated as well as one that is lost changes it.
    std::multiset<unsigned long> const panels = PanelIDs();
    int const live = TestPanel::LiveCount();
    std::mt19937 rng(seed);
    // Uniform in [0, n-1]. n must be positive, so an empty group list would be invalid, which the
    // assert below rules out.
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
      // One drag in four grips the whole group instead of a single tab.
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
          // Converts 1 to 6 to `DT` values for a zone of the target group; the edge case below
          // uses 1 to 4.
          target = ZonePoint(to, static_cast<DT>(1 + pick(6)));
          break;
        case 1:
          target = EdgePoint(window, static_cast<DT>(1 + pick(4)));
          break;
        case 2:
          // Open desktop beside the main window, on the second monitor too when there is one.
          target =
              Point(static_cast<long>(1150 + pick(Mixed() ? 1950 : 700)), static_cast<long>(50 + pick(950)));
          break;
        case 3:
          // A point a quarter or three quarters of the way along one of the target group's tabs.
          target = StripPoint(to, pick(to->GetTabCount()), pick(2) ? 0.25 : 0.75);
          break;
        default:
          target = PanelPoint(to);
          break;
      }
      // One drag in eight holds Control. The extra move carries the modifier to the drag before
      // the release.
      unsigned const mods = pick(8) == 0 ? moxui::ui::ModKeys::kControl : 0;
      // One drag in ten is cancelled with Escape before the button is released.
      bool const escape = pick(10) == 0;
      log << "step " << step << ": " << (whole ? "group" : "tab " + std::to_string(index)) << " from ("
          << start.x << "," << start.y << ") to (" << target.x << "," << target.y << ") kind " << kind
          << (mods ? " ctrl" : "") << (escape ? " escape" : "") << "\n";
      // A short first move of (12, 9) comes before the move to the target.
      PressAndMove(start, {Point(start.x + 12, start.y + 9), target}, 0, 2);
      if (mods) Desktop().MouseMove(target, mods);
      if (escape) Desktop().Key(moxui::ui::Keys::kEscape);
      Desktop().MouseUp(target, moxui::ui::MouseButton::kLeft, mods);
      // Whether the drag dropped or was cancelled, the tracker must be gone after the release.
      ASSERT_EQ(Ws().GetTracker(), nullptr) << "seed " << seed << "\n" << log.str();
      // Every group draws its strip at its own window's scale, wherever the drags took it.
      for (ws::WorkspaceFrame* group : Groups()) {
        // `GetMatrix().a` is the horizontal scale of the strip's matrix, which must match the
        // window's scale factor even after a group moves between monitors.
        ASSERT_EQ(group->GetTabWell()->GetMatrix().a, group->GetTopLevelWindow()->UI_GetWindowScaleFactor())
            << "seed " << seed << "\n"
            << log.str();
      }
      ASSERT_EQ(CheckAll(), "") << "seed " << seed << "\n" << log.str();
      ASSERT_EQ(PanelIDs(), panels) << "seed " << seed << "\n" << log.str();
      ASSERT_EQ(TestPanel::LiveCount(), live) << "seed " << seed << "\n" << log.str();
      // Counts the steps that changed the arrangement, so a run of drags that move nothing fails
      // below.
      if (Arrangement() != before) ++changes;
    }
    // Most drags move something: the run is not a row of clicks.
    EXPECT_GT(changes, 25) << "seed " << seed;
  }
}

// Runs every desktop with seeds 1, 2 and 3, six instances in all.
INSTANTIATE_TEST_SUITE_P(Desktops, RandomDragTest,
                         ::testing::Combine(::testing::Values(Desk::kOneMonitor, Desk::kMixedScales),
                                            ::testing::Values(1u, 2u, 3u)),
                         [](auto const& info) {
                           // Names each instance by its desktop and seed, for example
                           // "OneMonitorSeed1".
                           return std::string(std::get<0>(info.param) == Desk::kOneMonitor ? "OneMonitor"
                                                                                           : "MixedScales") +
                                  "Seed" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace moxworkspace::test
