// A full relayout of a window of 50 panel groups: the tree is laid out and every group places its
// tab strip and its panels.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "support/BenchDesktop.h"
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

struct Desktop : bench::BenchDesktop<BenchPanel> {
  using BenchDesktop::BenchDesktop;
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
