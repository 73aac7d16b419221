// A full relayout of a window of 50 panel groups: the tree is laid out and every group places its
// tab strip and its panels.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
using moxcore::geom::Rect;

class BenchPanel : public ws::TabPanel {
 public:
  BenchPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
      : ws::TabPanel(workspace, frame, true, "bench.panel", u"Panel") {}

 private:
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override {
    sizes.push_back({0, 120});
  }
};

class BenchCreator : public ws::TabCreator {
 public:
  BenchCreator() : ws::TabCreator("bench.panel") {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame) const override {
    return new BenchPanel(workspace, frame);
  }
};

struct Desktop {
  std::shared_ptr<platform::headless::HeadlessPlatform> platform;
  boost::intrusive_ptr<ws::Workspace> workspace;
  ws::TopLevelWindow* main = nullptr;

  explicit Desktop(int groups) {
    platform = std::make_shared<platform::headless::HeadlessPlatform>(std::vector<platform::MonitorDesc>{
        platform::headless::HeadlessPlatform::MakeMonitor(Rect(0, 0, 3840, 2160))});
    moxui::ui::UI_NodeManager::Initialize(platform);
    platform::NativeWindowParams host;
    host.title = u"Host";
    host.rect = Rect(0, 0, 3000, 2000);
    host.style = platform::style::kPopup | platform::style::kCaption | platform::style::kThickFrame;
    platform::PlatformWindow window = platform->CreateNativeWindow(host);
    platform->ShowWindow(window, platform::showcmd::kShowNormal);
    workspace.reset(new ws::Workspace());
    workspace->RegisterTabCreator(new BenchCreator());
    workspace->AttachToClientApp(nullptr, nullptr, window, nullptr, false);
    main = workspace->GetMainTopLevelWindow();

    // Groups split each other in turn across and down, so the tree holds splitters of both kinds.
    std::vector<ws::WorkspaceFrame*> frames{main->CreateRootFrame("bench.panel", true, false).get()};
    frames.front()->AddTab("bench.panel", false);
    for (int i = 1; i < groups; ++i) {
      ws::WorkspaceFrame* target = frames[static_cast<size_t>(i / 2)];
      auto side = (i % 2) != 0 ? ws::LayoutManager::InsertionRight : ws::LayoutManager::InsertionBottom;
      auto frame = main->AddTabbedFrame(target, "bench.panel", side);
      frame->AddTab("bench.panel", false);
      frames.push_back(frame.get());
    }
  }
  ~Desktop() {
    workspace.reset();
    moxui::ui::UI_NodeManager::Terminate();
  }
};

void BM_RelayoutWindowOf50Groups(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  ws::LayoutManager* manager = desktop.main->GetLayoutManager();
  Rect const client = desktop.main->UI_GetLocalRect(false);
  Rect const a(client.left, client.top, client.width, client.height);
  Rect const b(client.left, client.top, client.width - 37, client.height - 23);
  bool flip = false;
  for (auto _ : state) {
    // Every group changes size, so each one places its strip and its panels again.
    manager->Layout(flip ? a : b, true, true, false);
    flip = !flip;
  }
  state.counters["groups"] = static_cast<double>(desktop.main->GetFrameCount());
}
BENCHMARK(BM_RelayoutWindowOf50Groups)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ResizeWindowOf50Groups(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  Rect const structure = desktop.main->UI_GetGlobalStructureRect();
  bool flip = false;
  for (auto _ : state) {
    // The size change arrives from the platform, as a user's resize does.
    Rect r = structure;
    if (flip) r.width -= 41;
    desktop.main->UI_SetGlobalStructureRect(r);
    flip = !flip;
  }
}
BENCHMARK(BM_ResizeWindowOf50Groups)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
