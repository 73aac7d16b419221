// The cost of one mouse move during a drag in a window of 50 panel groups: for a tab drag the search
// for the target window and group, the window's edge zones and the overlay's hit test (painting is not
// part of it: the headless desktop paints only when asked); for a line drag the tracking of the line.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "support/BenchDesktop.h"
#include "moxworkspace/dragdrop/TabDragger.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;

class BenchPanel : public ws::TabPanel {
 public:
  BenchPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
      : ws::TabPanel(workspace, frame, true, "bench.panel", u"Panel") {}
};

struct Desktop : bench::BenchDesktop<BenchPanel> {
  using BenchDesktop::BenchDesktop;

  static Point TabPoint(ws::WorkspaceFrame* group, unsigned long index) {
    Rect r;
    group->GetTabRect(index, r);
    return group->UI_LocalToGlobal(r).Center();
  }
  static Rect PanelRect(ws::WorkspaceFrame* group) {
    return group->UI_LocalToGlobal(group->GetTabPanelRect());
  }
};

// Moves over one group, from its centre zone to its left zone and back: the overlay stays and its
// active zone changes on every move.
void BM_TabDragMoveWithinAGroup(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  ws::WorkspaceFrame* over = desktop.frames[1];
  Rect const panel = Desktop::PanelRect(over);
  Point const centre = panel.Center();
  Point const left(panel.left + 14, panel.top + panel.height / 2);
  Point const start = Desktop::TabPoint(desktop.frames[0], 0);
  desktop.platform->MouseDown(start);
  desktop.platform->MouseMove(Point(start.x + 20, start.y + 20));
  desktop.platform->MouseMove(centre);
  if (desktop.main->GetFrameDropZoneOverlay() == nullptr) state.SkipWithError("no overlay over the group");
  bool flip = false;
  for (auto _ : state) {
    desktop.platform->MouseMove(flip ? centre : left);
    flip = !flip;
  }
  desktop.platform->MouseUp(centre);
}
BENCHMARK(BM_TabDragMoveWithinAGroup)->Arg(50)->Unit(benchmark::kMicrosecond);

// Moves between two groups: the overlay of one goes and the other's is made on every move.
void BM_TabDragMoveAcrossGroups(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  Point const one = Desktop::PanelRect(desktop.frames[1]).Center();
  Point const two = Desktop::PanelRect(desktop.frames[2]).Center();
  Point const start = Desktop::TabPoint(desktop.frames[0], 0);
  desktop.platform->MouseDown(start);
  desktop.platform->MouseMove(Point(start.x + 20, start.y + 20));
  bool flip = false;
  for (auto _ : state) {
    desktop.platform->MouseMove(flip ? one : two);
    flip = !flip;
  }
  desktop.platform->MouseUp(one);
}
BENCHMARK(BM_TabDragMoveAcrossGroups)->Arg(50)->Unit(benchmark::kMicrosecond);

// Moves of the line between the first two groups by 20 pixels to and fro; with the argument 0 the
// window paints after every move as it does on screen, with 1 painting is held back to measure the
// tracking alone.
void BM_SplitterDragMove(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  if (state.range(1) != 0) desktop.main->SuspendRedraws(true);
  Rect const a = desktop.frames[0]->UI_LocalToGlobal(desktop.frames[0]->UI_GetLocalRect(false));
  Rect const b = desktop.frames[1]->UI_LocalToGlobal(desktop.frames[1]->UI_GetLocalRect(false));
  Point const gap((a.Right() + b.left) / 2, a.top + a.height / 3);
  desktop.platform->MouseDown(gap);
  if (desktop.workspace->GetTracker() == nullptr) state.SkipWithError("no line under the press");
  bool flip = false;
  for (auto _ : state) {
    desktop.platform->MouseMove(Point(gap.x + (flip ? 20 : -20), gap.y));
    flip = !flip;
  }
  desktop.platform->MouseUp(gap);
  if (state.range(1) != 0) desktop.main->SuspendRedraws(false);
}
BENCHMARK(BM_SplitterDragMove)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
