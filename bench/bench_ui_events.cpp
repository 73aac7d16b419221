// Cost of delivering pointer input through the framework: a window holding a grid of views, each
// with nested children, receives mouse moves and clicks injected on the headless desktop.
#include <benchmark/benchmark.h>

#include <memory>

#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/OS_Window.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/ui/UI_SubView.h"

using namespace moxui;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

namespace {

// Each mouse event delivered to this view adds one to hits and returns true.
class Counting : public ui::UI_SubView {
 public:
  long hits = 0;
  bool UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const&) override {
    ++hits;
    return true;
  }
};

// The node manager gets the platform before the window is created. The destructor releases the
// window before calling Terminate, which reverses that order.
struct Desk {
  std::shared_ptr<platform::headless::HeadlessPlatform> platform =
      std::make_shared<platform::headless::HeadlessPlatform>();
  ui::OS_WindowPtr window;
  explicit Desk(int grid, int depth) {
    ui::UI_NodeManager::Initialize(platform);
    window = new ui::OS_Window;
    window->UI_CreateWindow(u"", 0, Rect(0, 0, 1600, 1000), 0x80000000 | 0x10000000, 0);
    // A grid of 10 gives cells of 160 x 100.
    float cw = 1600.0f / grid, ch = 1000.0f / grid;
    for (int y = 0; y < grid; ++y)
      for (int x = 0; x < grid; ++x) {
        boost::intrusive_ptr<ui::UI_SubView> cell(new Counting);
        cell->UI_SetLocalRectF(RectF(x * cw, y * ch, cw, ch));
        window->ChildPushBack(cell);
        ui::UI_SubView* parent = cell.get();
        // Each cell holds a chain of depth views, each inset by 1 on every side of its parent: a
        // 160 x 100 cell with depth 2 holds 158 x 98 and then 156 x 96.
        for (int d = 0; d < depth; ++d) {
          boost::intrusive_ptr<ui::UI_SubView> inner(new Counting);
          inner->UI_SetLocalRectF(
              RectF(1, 1, parent->UI_GetLocalRectF().width - 2, parent->UI_GetLocalRectF().height - 2));
          parent->ChildPushBack(inner);
          parent = inner.get();
        }
      }
  }
  ~Desk() {
    window.reset();
    ui::UI_NodeManager::Terminate();
  }
};

// The arguments are grid and depth. For {60, 8} that is 3600 cells, each with 8 nested views, for
// 32,400 views in all.
void BM_MouseMove(benchmark::State& state) {
  Desk desk(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  long i = 0;
  for (auto _ : state) {
    // x stays within 10 to 1589 and y within 30 to 989, so every point lands inside the 1600 x
    // 1000 window, and consecutive points spread over many cells.
    desk.platform->MouseMove(Point(10 + (i * 37) % 1580, 30 + (i * 53) % 960));
    ++i;
  }
  // Reporting one item per iteration makes the output show injected events per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MouseMove)->Args({10, 2})->Args({30, 4})->Args({60, 8});

// Each iteration injects one click at the next point of the same sequence used for moves.
void BM_Click(benchmark::State& state) {
  Desk desk(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  long i = 0;
  for (auto _ : state) {
    // Successive presses lie far apart, so none counts as a double click.
    desk.platform->Click(Point(10 + (i * 37) % 1580, 30 + (i * 53) % 960));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
// Both input benchmarks use the same three grid and depth sizes, so moves and clicks can be
// compared directly.
BENCHMARK(BM_Click)->Args({10, 2})->Args({30, 4})->Args({60, 8});

}  // namespace

BENCHMARK_MAIN();
