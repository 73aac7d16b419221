// Seeded runs of what a host and a person do to a workspace (adding, closing by every road, toggling,
// bringing back, maximizing, cycling the focus, moving floating windows between monitors), checked after
// every step. Parameters: the desktop and the seed; MOX_MODEL_SEED=n replays seed n alone.
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "moxui/controls/UI_TabWell.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Rect;
using Utils = ws::WorkspaceUtils;
using HP = moxui::platform::headless::HeadlessPlatform;

// kOneMonitor keeps the fixture's own monitors; kMixedScales is swapped in by SetUp for two
// monitors of different scales side by side.
enum class Desk { kOneMonitor, kMixedScales };

// Each instance runs one desktop with one seed; the fixture supplies Ws(), Main(), Desktop(),
// MainRoot and CheckWorkspace.
class RandomModelTest : public WorkspaceFixture,
                        public ::testing::WithParamInterface<std::tuple<Desk, unsigned>> {
 protected:
  // The fixture's setup runs first. On the mixed desktop the monitors are then replaced by a
  // 1920x1080 monitor at scale 1 and a 1280x1024 monitor at scale 2 starting at x 1920, so windows
  // can land on either.
  void SetUp() override {
    WorkspaceFixture::SetUp();
    if (Mixed()) {
      Desktop().SetMonitors({HP::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f, 40),
                             HP::MakeMonitor(Rect(1920, 0, 1280, 1024), 2.0f)});
    }
  }
  bool Mixed() const { return std::get<0>(GetParam()) == Desk::kMixedScales; }

  // Gathers the groups each window reports through GetFrames, window by window. Hidden groups come
  // from GetHiddenFrames and are not included, so a step only picks a group that is laid out in a
  // window.
  std::vector<ws::WorkspaceFrame*> Groups() {
    std::vector<ws::WorkspaceFrame*> out;
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
      for (ws::WorkspaceFrame* group : window->GetFrames()) out.push_back(group);
    }
    return out;
  }

  // Empty when the workspace is sound: well-formed trees, every open panel once and linked to its group
  // and window, hidden panels apart from open ones, strips at their window's scale, the focus on a shown
  // panel; otherwise what is wrong.
  std::string Check() {
    // The fixture's own faults come first, then each fault found here on its own line. Duplicates
    // are kept, so one broken panel can show up several times.
    std::ostringstream faults;
    faults << CheckWorkspace();
    std::set<ws::TabPanel*> open, hidden;
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
      std::vector<ws::WorkspaceFrame*> groups = window->GetFrames();
      for (ws::WorkspaceFrame* group : groups) {
        if (group->GetTopLevelWindow() != window) faults << "a group does not name its window\n";
        if (group->GetTabCount() == 0) faults << "an empty group stays in a window\n";
        // Compares the strip's horizontal matrix scale with the window's factor, so on the scale-2
        // monitor both must read 2.0.
        if (group->GetTabWell()->GetMatrix().a != window->UI_GetWindowScaleFactor())
          faults << "a strip is not at its window's scale\n";
        for (ws::TabPanel* tab : group->GetVisibleTabs()) {
          // insert fails for a panel already seen in any earlier group of any window, which
          // catches a panel shown twice.
          if (!open.insert(tab).second) faults << "a panel is open twice\n";
          if (tab->GetFrame() != group) faults << "a panel does not name its group\n";
        }
        for (auto const& tab : group->GetHiddenTabs()) hidden.insert(tab.get());
      }
      for (auto const& group : window->GetHiddenFrames()) {
        if (group->UI_GetParentNode() == window) faults << "a hidden group is still a child of its window\n";
        for (auto const& tab : group->GetHiddenTabs()) hidden.insert(tab.get());
      }
    }
    // This runs only after every window has been walked, so a panel hidden in one window and open
    // in another is still caught.
    for (ws::TabPanel* tab : hidden) {
      if (open.count(tab) != 0) faults << "a panel is both open and hidden\n";
    }
    if (ws::TabPanel* focused = Ws().GetFocusedTabPanel()) {
      if (open.count(focused) == 0) faults << "the focused panel is not open\n";
    }
    return faults.str();
  }
};

TEST_P(RandomModelTest, EveryStepLeavesASoundWorkspace) {
  unsigned const seed = std::get<1>(GetParam());
  // With MOX_MODEL_SEED set, every other seed skips. For example, "7" runs only Seed7, on both
  // desktops.
  if (char const* one = std::getenv("MOX_MODEL_SEED")) {
    if (static_cast<unsigned>(std::strtoul(one, nullptr, 10)) != seed)
      GTEST_SKIP() << "replaying another seed";
  }
  std::mt19937 random(seed);
  // Draws uniformly from 0 to n-1. Callers pass a size of at least 1: the group list is non-empty
  // here, and Check rejects empty groups after every step.
  auto pick = [&](size_t n) {
    return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(random));
  };
  std::vector<std::string> const types{kPlainPanel, kHidingPanel, kStateSavingPanel, kObliteratingPanel};
  std::ostringstream log;
  // The run starts from a main root holding a plain panel and a hiding panel.
  MainRoot({kPlainPanel, kHidingPanel});

  for (int step = 0; step < 120; ++step) {
    std::vector<ws::WorkspaceFrame*> groups = Groups();
    // Once every group is gone, a new plain root is made and the step ends at continue, so Check
    // is not run for it.
    if (groups.empty()) {
      log << step << ": new root\n";
      Main()->CreateRootFrame(kPlainPanel, true, false);
      continue;
    }
    ws::WorkspaceFrame* group = groups[pick(groups.size())];
    unsigned long const index = pick(group->GetTabCount());
    // Holding a reference keeps the panel alive even when the chosen op closes or removes it
    // mid-step.
    boost::intrusive_ptr<ws::TabPanel> tab(group->GetTabPanel(index));
    std::string const type = types[pick(types.size())];
    // Eleven ops: 0 to 9 are the named cases and 10 falls to default.
    int const op = static_cast<int>(pick(11));
    log << step << ": op " << op << " type " << type << " tab " << tab->GetTabType() << "#" << tab->GetID()
        << "\n";
    switch (op) {
      case 0:
        group->AddTab(type, pick(2) == 0);
        break;
      case 1:
        // pick(4) covers the first four InsertionType values.
        group->GetTopLevelWindow()->AddTabbedFrame(group, type,
                                                   static_cast<ws::LayoutManager::InsertionType>(pick(4)));
        break;
      case 2:
        Ws().RemoveTab(group, static_cast<long>(index), true, true);
        break;
      case 3:
        Utils::CloseTab(Ws(), tab);
        break;
      case 4:
        Utils::ToggleTabState(Ws(), tab, pick(2) == 0);
        break;
      case 5:
        Utils::ToggleTabState(Ws(), type, pick(2) == 0);
        break;
      case 6:
        Utils::CreateOrReanimateTab(Ws(), type);
        break;
      case 7:
        Utils::ToggleThisFrameMaximizationState(Ws(), group);
        break;
      case 8: {
        // Only when the focus actually moved must the new focus exist and sit in a shown group.
        bool const moved = Utils::ChangeFocusTabPanel(Ws(), pick(2) == 0);
        if (moved) {
          ws::TabPanel* focused = Ws().GetFocusedTabPanel();
          ASSERT_NE(focused, nullptr) << "seed " << seed << "\n" << log.str();
          EXPECT_TRUE(focused->GetFrame()->IsFrameShown()) << "seed " << seed << "\n" << log.str();
        }
        break;
      }
      case 9: {
        ws::TopLevelWindow* window = AddFloatingWindow({type});
        // x runs from 100 to 1399 on one monitor, or 100 to 2699 on two, so a window may start on
        // the scale-2 monitor.
        window->UI_SetGlobalStructureRect(Rect(static_cast<long>(100 + pick(Mixed() ? 2600 : 1300)),
                                               static_cast<long>(100 + pick(500)), 500, 400));
        break;
      }
      default: {
        // A floating window moves to a random place, across monitors when there are two.
        std::vector<ws::TopLevelWindow*> windows = Ws().GetTopLevelWindows();
        ws::TopLevelWindow* window = windows[pick(windows.size())];
        // The main window is never moved, so this step changes nothing and only the check follows.
        if (window->IsMain()) break;
        window->UI_SetGlobalStructureRect(
            Rect(static_cast<long>(pick(Mixed() ? 2700 : 1400)), static_cast<long>(50 + pick(500)),
                 400 + static_cast<long>(pick(300)), 300 + static_cast<long>(pick(300))));
        break;
      }
    }
    // Stops at the first unsound step and prints the seed, the replay variable and every step
    // logged so far.
    ASSERT_EQ(Check(), "") << "seed " << seed << " (replay with MOX_MODEL_SEED=" << seed << ")\n"
                           << log.str();
  }
}

// Range excludes 11, so seeds 1 to 10 on each desktop give 20 cases, named for example
// OneMonitorSeed1 or MixedScalesSeed10.
INSTANTIATE_TEST_SUITE_P(Desktops, RandomModelTest,
                         ::testing::Combine(::testing::Values(Desk::kOneMonitor, Desk::kMixedScales),
                                            ::testing::Range(1u, 11u)),
                         [](auto const& info) {
                           return std::string(std::get<0>(info.param) == Desk::kOneMonitor ? "OneMonitor"
                                                                                           : "MixedScales") +
                                  "Seed" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace moxworkspace::test
