// The speed figures of the docking library on one arrangement (see bench::ArrangementDesktop): restoring
// 50 and 200 panels from document text into an empty main window and over a live arrangement, saving
// 200 panels to text, relaying 200 panels out on a main-window resize, and one splitter-drag step with
// its repaint in a window of 50 groups. Every restore's setup checks that the restored geometry equals
// the saved one, so that a faster restore can never be a wrong one.
//
// Run with --instructions=NAME (NAME one of the operations below) the program sets the operation up,
// runs it once to warm caches, and runs it once more with callgrind's collection switched on around it
// alone: scripts/bench-instructions.sh runs it so under valgrind and prints the instruction counts.

#include <valgrind/callgrind.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/BenchDesktop.h"

namespace {

namespace ws = moxworkspace::workspace;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::proplist::PropList;

// Panels named from a small set, as a host's panel types are.
std::u16string NextPanelName() {
  static constexpr char16_t const* kNames[] = {u"Project", u"Effects", u"History", u"Info",
                                               u"Timeline", u"Meters", u"Source", u"Program"};
  static unsigned next = 0;
  return kNames[next++ % 8];
}

class SpeedPanel : public ws::TabPanel {
 public:
  SpeedPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
      : ws::TabPanel(workspace, frame, true, bench::kBenchPanelType, NextPanelName()) {}

 private:
  void DoSaveStateData(PropList* state) override { state->SetValue("Path", std::string(40, 'p')); }
  void DoLoadStateData(PropList* state) override {
    std::string path;
    state->GetValue("Path", path);
  }
};

using Desktop = bench::ArrangementDesktop<SpeedPanel>;
using Geometry = decltype(std::declval<Desktop>().Geometry());

std::string SaveText(Desktop& desktop) {
  PropList document;
  ws::SaveWorkspace(*desktop.workspace, document, u"Bench");
  std::string text;
  moxcore::proplist::utils::WritePropListXML(document, text, true);
  return text;
}

// The measured restore: the text read, the workspace rebuilt and laid out.
void RestoreFromText(Desktop& desktop, std::string const& text) {
  PropList document;
  moxcore::proplist::utils::ReadPropList(text, document);
  ws::RestoreWorkspace(*desktop.workspace, document, true, false, false);
}

// The saved text of an arrangement of panels and its geometry.
struct Saved {
  std::string text;
  Geometry geometry;
};
Saved SaveArrangement(int panels) {
  Desktop source(panels);
  return {SaveText(source), source.Geometry()};
}

void CheckGeometry(Desktop& desktop, Saved const& saved) {
  if (desktop.Geometry() != saved.geometry)
    throw std::runtime_error("the restored geometry differs from the saved one");
}

// One operation: its setup and the step measured. The desktop lives from setup to the end.
struct Operation {
  std::shared_ptr<std::unique_ptr<Desktop>> desktop = std::make_shared<std::unique_ptr<Desktop>>();
  std::function<void()> step;                // the measured part
  std::function<void()> reset = [] {};       // brings the desktop back to where step starts (not measured)
  std::function<void()> check = [] {};       // throws when step did not do its work
};

Operation RestoreIntoEmpty(int panels) {
  auto saved = std::make_shared<Saved>(SaveArrangement(panels));
  Operation op;
  auto d = op.desktop;
  op.reset = [d] {
    d->reset();
    *d = std::make_unique<Desktop>(0);
  };
  op.step = [d, saved] { RestoreFromText(**d, saved->text); };
  op.check = [d, saved] { CheckGeometry(**d, *saved); };
  return op;
}

// The restore over a live arrangement of the same panels (a workspace switch back and forth).
Operation RestoreOverLive(int panels) {
  auto saved = std::make_shared<Saved>(SaveArrangement(panels));
  Operation op;
  auto d = op.desktop;
  *d = std::make_unique<Desktop>(panels);
  op.step = [d, saved] { RestoreFromText(**d, saved->text); };
  op.check = [d, saved] { CheckGeometry(**d, *saved); };
  return op;
}

Operation Save(int panels) {
  Operation op;
  auto d = op.desktop;
  *d = std::make_unique<Desktop>(panels);
  op.step = [d] { benchmark::DoNotOptimize(SaveText(**d)); };
  return op;
}

// A main-window resize, alternately narrower and back.
Operation Relayout(int panels) {
  Operation op;
  auto d = op.desktop;
  *d = std::make_unique<Desktop>(panels);
  auto flip = std::make_shared<bool>(false);
  auto before = std::make_shared<Geometry>((*d)->Geometry());
  op.step = [d, flip] {
    Rect r = (*d)->main->UI_GetGlobalStructureRect();
    r.width += *flip ? 41 : -41;
    (*d)->main->UI_SetGlobalStructureRect(r);
    *flip = !*flip;
  };
  op.check = [d, before] {
    if ((*d)->Geometry() == *before) throw std::runtime_error("the groups did not follow the resize");
  };
  return op;
}

// One step of a splitter drag between two groups side by side, with the repaint it causes; the steps go
// back and forth so that the layout stays where it was.
Operation SplitterDragStep(int groups) {
  Operation op;
  auto holder = op.desktop;
  *holder = std::make_unique<Desktop>(groups / 2 * 5 + (groups % 2) * 3);
  Desktop& d = **holder;
  d.platform->PaintAll();
  auto frames = d.main->GetFrames();
  std::vector<Rect> rects;
  for (auto* f : frames) rects.push_back(f->UI_LocalToGlobal(f->UI_GetLocalRect(false)));
  auto gap = std::make_shared<Point>();
  bool found = false;
  for (std::size_t a = 0; a < rects.size() && !found; ++a)
    for (std::size_t b = 0; b < rects.size() && !found; ++b) {
      Rect ra = rects[a], rb = rects[b];
      long top = std::max(ra.top, rb.top), bottom = std::min(ra.Bottom(), rb.Bottom());
      if (rb.left >= ra.Right() && rb.left - ra.Right() <= 8 && bottom - top > 40 && ra.width > 120 &&
          rb.width > 120) {
        *gap = Point((ra.Right() + rb.left) / 2, (top + bottom) / 2);
        found = true;
      }
    }
  if (!found) throw std::runtime_error("no two groups side by side");
  d.platform->MouseDown(*gap);
  Geometry before = d.Geometry();
  gap->x += 20;
  d.platform->MouseMove(*gap);
  d.platform->PaintAll();
  if (d.Geometry() == before) throw std::runtime_error("the splitter does not follow the pointer");
  auto step = std::make_shared<int>(20);
  op.step = [holder, gap, step] {
    *step = -*step;
    gap->x += *step;
    (*holder)->platform->MouseMove(*gap);
    (*holder)->platform->PaintAll();
  };
  return op;
}

struct Named {
  char const* name;
  std::function<Operation()> make;
};
std::vector<Named> const& Operations() {
  static std::vector<Named> const ops = {
      {"restore-empty-50", [] { return RestoreIntoEmpty(50); }},
      {"restore-empty-200", [] { return RestoreIntoEmpty(200); }},
      {"restore-live-50", [] { return RestoreOverLive(50); }},
      {"restore-live-200", [] { return RestoreOverLive(200); }},
      {"save-200", [] { return Save(200); }},
      {"relayout-200", [] { return Relayout(200); }},
      {"drag-step-50-groups", [] { return SplitterDragStep(50); }},
  };
  return ops;
}

// Google Benchmark: the setup (and the reset between iterations) outside the timing.
void RunOperation(benchmark::State& state, std::function<Operation()> const& make) {
  Operation o = make();
  o.reset();
  o.step();
  o.check();
  for (auto _ : state) {
    state.PauseTiming();
    o.reset();
    state.ResumeTiming();
    o.step();
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--instructions=", 15) != 0) continue;
    char const* name = argv[i] + 15;
    for (auto const& named : Operations()) {
      if (std::strcmp(named.name, name) != 0) continue;
      Operation op = named.make();
      op.reset();
      op.step();  // warm: the first time in a process loads fonts and fills caches
      op.check();
      op.reset();
      CALLGRIND_TOGGLE_COLLECT;
      op.step();
      CALLGRIND_TOGGLE_COLLECT;
      return 0;
    }
    std::fprintf(stderr, "unknown operation %s\n", name);
    return 2;
  }
  for (auto const& named : Operations())
    benchmark::RegisterBenchmark(named.name, [&named](benchmark::State& s) { RunOperation(s, named.make); })
        ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
