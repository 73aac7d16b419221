// Saving and restoring workspace documents of 10 to 200 panel groups (two panels each, with a state of
// a few hundred bytes): writing the document, writing it as file text, reading the text back, and
// restoring it over the live workspace (panels reused from the pool), the road of every workspace switch.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "moxcore/proplist/PropList.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "support/BenchDesktop.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
using moxcore::geom::Rect;
using moxcore::proplist::PropList;

// Each group of the desktop holds this panel type, and its two state hooks decide what every panel
// adds to a saved document and what it reads back on restore.
class BenchPanel : public ws::TabPanel {
 public:
  BenchPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
      : ws::TabPanel(workspace, frame, true, "bench.panel", u"Panel") {}

 private:
  // Every panel writes the same three values: a 200-character path, a five-entry column list and a
  // flag. Each panel's state therefore has the same size, and the document grows in step with the
  // group count.
  void DoSaveStateData(PropList* state) override {
    state->SetValue("Path", std::string(200, 'p'));
    state->SetValue("Columns", std::vector<long>{120, 80, 80, 240, 60});
    state->SetValue("Sorted", true);
  }
  // Only the path is looked up and then dropped, so on restore each panel does one state lookup on
  // top of the framework's own work.
  void DoLoadStateData(PropList* state) override {
    std::string path;
    state->GetValue("Path", path);
  }
};

// The constructors are inherited unchanged, so each benchmark's range argument (10, 50 or 200)
// goes straight to BenchDesktop.
struct Desktop : bench::BenchDesktop<BenchPanel> {
  using BenchDesktop::BenchDesktop;
};

// The desktop is built once, outside the timing. Each iteration saves into a fresh list, so the
// figure covers building the whole document from empty. DoNotOptimize keeps that unused result
// from being discarded.
void BM_SaveWorkspace(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PropList document;
    ws::SaveWorkspace(*desktop.workspace, document, u"Bench");
    benchmark::DoNotOptimize(document);
  }
}
// Each argument is a separate run with its own desktop.
BENCHMARK(BM_SaveWorkspace)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The workspace never changes between iterations, so every pass writes text of the same length;
// the last pass's size is reported as the bytes counter.
void BM_SaveWorkspaceAsText(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    PropList document;
    ws::SaveWorkspace(*desktop.workspace, document, u"Bench");
    std::string text;
    moxcore::proplist::utils::WritePropListXML(document, text, true);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveWorkspaceAsText)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The text is produced once before the loop, so only ReadPropList into a new list is timed.
void BM_ReadDocumentText(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  PropList document;
  ws::SaveWorkspace(*desktop.workspace, document, u"Bench");
  std::string text;
  moxcore::proplist::utils::WritePropListXML(document, text, true);
  for (auto _ : state) {
    PropList read;
    moxcore::proplist::utils::ReadPropList(text, read);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadDocumentText)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The document comes from this same desktop, so each iteration restores the workspace to the
// arrangement it already has. The unit is milliseconds because this operation costs far more than
// the others.
void BM_RestoreWorkspace(benchmark::State& state) {
  Desktop desktop(static_cast<int>(state.range(0)));
  PropList document;
  ws::SaveWorkspace(*desktop.workspace, document, u"Bench");
  for (auto _ : state) {
    ws::RestoreWorkspace(*desktop.workspace, document, true, false, false);
  }
}
BENCHMARK(BM_RestoreWorkspace)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
