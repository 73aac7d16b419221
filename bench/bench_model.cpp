// Closing and bringing back panels, and the workspace utilities' searches and toggles, in a workspace of
// 50 panel groups and 200 panels on the headless desktop.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "moxcore/proplist/PropList.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceUtils.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
using moxcore::geom::Rect;
using Utils = ws::WorkspaceUtils;

// 50 groups of 4 give 200 panels over 20 types, 10 panels of each; kSingleType is given to no
// panel at start.
constexpr int kGroups = 50;
constexpr int kPanelsPerGroup = 4;
constexpr int kTypes = 20;
constexpr char kSingleType[] = "bench.single";

class BenchPanel : public ws::TabPanel {
 public:
  BenchPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame, std::string const& type)
      : ws::TabPanel(workspace, frame, true, type, u"Panel") {}

 private:
  void DoSaveStateData(moxcore::proplist::PropList* list) override {
    list->SetValue("Value", std::string("42"));
  }
};

class BenchCreator : public ws::TabCreator {
 public:
  using ws::TabCreator::TabCreator;
  // Each panel gets the type its creator was registered with.
  ws::TabPanel* CreateTabPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame) const override {
    return new BenchPanel(workspace, frame, GetTabType());
  }
};

// Types cycle modulo 20: panel 0 gets bench.type0 and panel 23 bench.type3.
std::string TypeName(int i) {
  return "bench.type" + std::to_string(i % kTypes);
}

// A host main window holding 50 groups of 4 panels each (20 panel types, 10 panels of each).
class BenchWorkspace {
 public:
  BenchWorkspace() {
    mPlatform = std::make_shared<platform::headless::HeadlessPlatform>(std::vector<platform::MonitorDesc>{
        platform::headless::HeadlessPlatform::MakeMonitor(Rect(0, 0, 1920, 1080))});
    // The node manager is set up with the platform before any window is made; the destructor
    // terminates it.
    moxui::ui::UI_NodeManager::Initialize(mPlatform);
    platform::NativeWindowParams host;
    host.rect = Rect(0, 0, 1920, 1050);
    host.style = platform::style::kPopup | platform::style::kCaption | platform::style::kVisible;
    mHost = mPlatform->CreateNativeWindow(host);
    mWorkspace.reset(new ws::Workspace());
    // 21 creators are registered: the 20 cycled types and kSingleType.
    for (int t = 0; t < kTypes; ++t) mWorkspace->RegisterTabCreator(new BenchCreator(TypeName(t)));
    mWorkspace->RegisterTabCreator(new BenchCreator(kSingleType));
    mWorkspace->AttachToClientApp(nullptr, nullptr, mHost, nullptr, false);
    ws::TopLevelWindow* main = mWorkspace->GetMainTopLevelWindow();
    int panel = 0;
    ws::WorkspaceFrame* previous = nullptr;
    for (int g = 0; g < kGroups; ++g) {
      // Even groups go to the right of the previous group and odd groups below it; group 0 ignores
      // this because it becomes the root frame.
      ws::LayoutManager::InsertionType side =
          g % 2 == 0 ? ws::LayoutManager::InsertionRight : ws::LayoutManager::InsertionBottom;
      // The shared panel counter means group g holds panels 4g to 4g+3, so group 1 holds types 4
      // to 7.
      ws::WorkspaceFrame* group = previous == nullptr
                                      ? main->CreateRootFrame(TypeName(panel++), true, false).get()
                                      : main->AddTabbedFrame(previous, TypeName(panel++), side).get();
      for (int p = 1; p < kPanelsPerGroup; ++p) group->AddTab(TypeName(panel++), false);
      groups.push_back(group);
      previous = group;
    }
  }
  ~BenchWorkspace() {
    // The workspace is released before the node manager is terminated.
    mWorkspace.reset();
    moxui::ui::UI_NodeManager::Terminate();
  }

  ws::Workspace& Ws() { return *mWorkspace; }
  std::vector<ws::WorkspaceFrame*> groups;

 private:
  std::shared_ptr<platform::headless::HeadlessPlatform> mPlatform;
  platform::PlatformWindow mHost = 0;
  boost::intrusive_ptr<ws::Workspace> mWorkspace;
};

// Closing a panel whose state is kept, then bringing it back from its group's record.
void BM_RemoveTabAndReanimateInGroup(benchmark::State& state) {
  BenchWorkspace bench;
  size_t g = 0;
  for (auto _ : state) {
    // Cycles round-robin through the 50 groups.
    ws::WorkspaceFrame* group = bench.groups[g++ % bench.groups.size()];
    // The type is read first because RemoveTab takes away the panel at index 1; ReanimateTab then
    // brings it back by that type.
    std::string type = group->GetTabPanel(1)->GetTabType();
    benchmark::DoNotOptimize(bench.Ws().RemoveTab(group, 1L, true, true));
    group->ReanimateTab(type);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RemoveTabAndReanimateInGroup);

// Closing only, the panel re-added outside the timing.
void BM_RemoveTab(benchmark::State& state) {
  BenchWorkspace bench;
  size_t g = 0;
  for (auto _ : state) {
    ws::WorkspaceFrame* group = bench.groups[g++ % bench.groups.size()];
    // The intrusive_ptr keeps the panel alive past RemoveTab, so the same panel can be put back at
    // index 1 untimed.
    boost::intrusive_ptr<ws::TabPanel> tab(group->GetTabPanel(1));
    benchmark::DoNotOptimize(bench.Ws().RemoveTab(group, 1L, false, false));
    state.PauseTiming();
    group->AddTab(tab, 1ul, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RemoveTab);

// Closing the only panel of a group (the group leaves the tree, its place kept) and toggling its type,
// which brings a group back into that place.
void BM_CloseGroupAndReanimateFrame(benchmark::State& state) {
  BenchWorkspace bench;
  ws::TopLevelWindow* main = bench.Ws().GetMainTopLevelWindow();
  size_t g = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ws::WorkspaceFrame* beside = bench.groups[g++ % bench.groups.size()];
    // A new single-panel group is placed left of a group outside the timing; only closing it and
    // the toggle are timed.
    auto single = main->AddTabbedFrame(beside, std::string(kSingleType), ws::LayoutManager::InsertionLeft);
    state.ResumeTiming();
    bench.Ws().RemoveTab(single.get(), 0L, true, true);
    Utils::ToggleTabState(bench.Ws(), kSingleType, false);
    state.PauseTiming();
    ws::TabPanel* back = Utils::FindFirstTabOfType(bench.Ws(), kSingleType, nullptr);
    // The loop stops here because SkipWithError alone would not end it.
    if (back == nullptr || back->GetFrame()->GetTopLevelWindow() != main) {
      state.SkipWithError("the group did not come back in its window");
      break;
    }
    // Untimed cleanup: the panel brought back is closed without keeping its state, so the next
    // iteration's group is again the only one of kSingleType.
    bench.Ws().RemoveTab(dynamic_cast<ws::WorkspaceFrame*>(back->GetFrame()), 0L, false, false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CloseGroupAndReanimateFrame);

void BM_FindAllTabsOfType(benchmark::State& state) {
  BenchWorkspace bench;
  int t = 0;
  for (auto _ : state) {
    std::list<ws::TabPanel*> found;
    std::list<long> indices;
    // Each iteration searches a different type, cycling through all 20.
    Utils::FindAllTabsOfType(bench.Ws(), TypeName(t++), found, &indices);
    benchmark::DoNotOptimize(found.size());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindAllTabsOfType);

void BM_FindTabFromTabPanelIDLast(benchmark::State& state) {
  BenchWorkspace bench;
  // The ID of the last panel, index 3 of group 49.
  unsigned long last = bench.groups.back()->GetTabPanel(kPanelsPerGroup - 1)->GetID();
  for (auto _ : state) benchmark::DoNotOptimize(Utils::FindTabFromTabPanelID(bench.Ws(), last));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindTabFromTabPanelIDLast);

void BM_TabIsShownMissingType(benchmark::State& state) {
  BenchWorkspace bench;
  for (auto _ : state) {
    bool isFront = false;
    // No creator was registered for bench.absent and no panel has it.
    benchmark::DoNotOptimize(Utils::TabIsShown(bench.Ws(), "bench.absent", isFront));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TabIsShownMissingType);

// Toggling a panel of the last group between the front tab and the back, as a menu command does.
void BM_ToggleTabStateFrontAndBack(benchmark::State& state) {
  BenchWorkspace bench;
  ws::WorkspaceFrame* last = bench.groups.back();
  std::string type = last->GetTabPanel(0)->GetTabType();
  for (auto _ : state) {
    // Each iteration puts tab 1 in front first, so the toggle always starts with tab 0 behind.
    last->BringTabToFront(1ul);
    Utils::ToggleTabState(bench.Ws(), type, true);  // behind: brought to the front and focused
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToggleTabStateFrontAndBack);

void BM_ChangeFocusTabPanel(benchmark::State& state) {
  BenchWorkspace bench;
  for (auto _ : state) benchmark::DoNotOptimize(Utils::ChangeFocusTabPanel(bench.Ws(), true));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChangeFocusTabPanel);

}  // namespace

BENCHMARK_MAIN();
