#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "moxcore/proplist/PropList.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxworkspace/model/WindowReanimateData.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/model/PersistenceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::proplist::PropList;

// Seeded random arrangements (groups split on every side, tabs of every closing kind added and closed,
// floating windows opened and closed) must come back from their document exactly: the same outline,
// the same panel objects, and the same document when saved again. A failing seed prints the operations
// so that the case can be replayed and kept as a regular test.
using HP = moxui::platform::headless::HeadlessPlatform;
using moxcore::geom::Rect;

enum class Desk { kOneMonitor, kMixedScales };

// Each seed runs on one monitor and on two monitors of scales 1 and 2, where floating windows land on
// either monitor, so that sizes stored and restored across scales are checked too.
class RandomRoundTripTest : public PersistenceFixture,
                            public ::testing::WithParamInterface<std::tuple<Desk, unsigned>> {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    if (Mixed()) {
      Desktop().SetMonitors({HP::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f, 40),
                             HP::MakeMonitor(Rect(1920, 0, 1280, 1024), 2.0f)});
    }
  }
  bool Mixed() const { return std::get<0>(GetParam()) == Desk::kMixedScales; }

  // Every panel object of the workspace: open, hidden in groups and hidden groups, kept by records.
  std::set<ws::TabPanel*> AllPanels() const {
    std::set<ws::TabPanel*> out;
    for (ws::TabPanel* tab : OpenPanels()) out.insert(tab);
    for (ws::TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
      std::vector<ws::WorkspaceFrame*> groups = window->GetFrames();
      for (auto const& hidden : window->GetHiddenFrames()) groups.push_back(hidden.get());
      for (ws::WorkspaceFrame* group : groups) {
        for (auto const& tab : group->GetHiddenTabs()) out.insert(tab.get());
      }
    }
    for (auto const& record : mWorkspace->GetRemovedWindowData()) {
      for (auto const& tab : record->GetKeptPanels()) out.insert(tab.get());
    }
    return out;
  }
};

TEST_P(RandomRoundTripTest, ArrangementSurvivesItsDocument) {
  std::mt19937 random(std::get<1>(GetParam()));
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::vector<std::string> const types{kPlainPanel, kHidingPanel, kStateSavingPanel, kObliteratingPanel};
  std::ostringstream log;
  MainRoot({kPlainPanel});

  for (int step = 0; step < 25; ++step) {
    std::vector<ws::WorkspaceFrame*> groups;
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
      for (ws::WorkspaceFrame* group : window->GetFrames()) groups.push_back(group);
    }
    if (groups.empty()) {
      log << "root\n";
      MainRoot({kPlainPanel});
      continue;
    }
    ws::WorkspaceFrame* group = groups[pick(groups.size())];
    std::string const& type = types[pick(types.size())];
    switch (pick(5)) {
      case 0:
      case 1: {
        auto side = static_cast<ws::LayoutManager::InsertionType>(pick(4));
        log << "split " << side << " " << type << "\n";
        AddGroup(group->GetTopLevelWindow(), group, type, side);
        break;
      }
      case 2:
        log << "tab " << type << "\n";
        group->AddTab(type, false);
        break;
      case 3:
        if (group->GetTabCount() > 1 || !group->GetTopLevelWindow()->IsMain() || groups.size() > 1) {
          long index = static_cast<long>(pick(group->GetTabCount()));
          log << "close " << index << "\n";
          Ws().RemoveTab(group, index, true, true);
        }
        break;
      case 4:
        if (Ws().GetTopLevelWindows().size() < 3) {
          // Wholly on one monitor (one straddling two is moved onto one when restored).
          long const width = static_cast<long>(240 + pick(400));
          long const height = static_cast<long>(200 + pick(300));
          bool const second = Mixed() && pick(2) == 1;
          long const room = (second ? 1280 : 1920) - width;
          long const x = (second ? 1920 : 0) + static_cast<long>(pick(static_cast<size_t>(room)));
          long const y = static_cast<long>(60 + pick(static_cast<size_t>(960 - height)));
          log << "float " << type << " at " << x << "," << y << " " << width << "x" << height << "\n";
          AddFloatingWindow({type})->UI_SetGlobalStructureRect(Rect(x, y, width, height));
        } else {
          log << "remove window\n";
          Ws().RemoveWindow(Ws().GetTopLevelWindows().back(), true);
        }
        break;
    }
    ASSERT_EQ(CheckWorkspace(), "") << log.str();
  }

  std::string const outline = Outline();
  std::set<ws::TabPanel*> const panels = AllPanels();
  PropList document = Save();
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(Outline(), outline) << log.str();
  // Panels of one type may change places among themselves (the first pooled one of a type is taken), but
  // none is lost and none is made anew.
  EXPECT_EQ(AllPanels(), panels) << log.str();
  EXPECT_TRUE(Pws().EventsStartingWith("Orphaning").empty()) << log.str();
  EXPECT_EQ(CheckWorkspace(), "") << log.str();
  PropList again = Save();
  again.RemoveValue("MonitorInfo");
  document.RemoveValue("MonitorInfo");
  if (again != document) {
    std::string a, b;
    moxcore::proplist::utils::WritePropListXML(document, a, true);
    moxcore::proplist::utils::WritePropListXML(again, b, true);
    ADD_FAILURE() << log.str() << "\nfirst:\n" << a << "\nagain:\n" << b;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRoundTripTest,
                         ::testing::Combine(::testing::Values(Desk::kOneMonitor, Desk::kMixedScales),
                                            ::testing::Range(1u, 31u)),
                         [](auto const& info) {
                           return std::string(std::get<0>(info.param) == Desk::kOneMonitor ? "OneMonitor"
                                                                                           : "MixedScales") +
                                  "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace moxworkspace::test
