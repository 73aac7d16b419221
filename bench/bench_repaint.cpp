// Repainting a 1600 x 1000 studio window holding 10 panel groups: a full repaint (every group, tab
// strip and panel drawn with cairo into the window's surface) and the repaint that one step of a
// splitter drag causes (the move, the new layout and the paint). On the headless platform, so that the
// figures do not depend on a display; with a display (DISPLAY set) the on-screen platform's full
// repaint, including showing the picture through SDL, is measured as well.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "StudioApp.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/platform/sdl/SdlPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "panels/EffectControlsPanel.h"
#include "panels/EffectsPanel.h"
#include "panels/HistoryPanel.h"
#include "panels/InfoPanel.h"
#include "panels/MetersPanel.h"
#include "panels/MonitorPanel.h"
#include "panels/ProjectPanel.h"
#include "panels/TimelinePanel.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using ws::LayoutManager;

// Ten groups: the studio's own six plus four more, with several tabs in some of them.
void BuildTenGroups(ws::TopLevelWindow* main) {
  auto g0 = main->CreateRootFrame(studio::ProjectPanel::kType, true, false);
  g0->AddTab(studio::EffectsPanel::kType, false);
  g0->AddTab(studio::HistoryPanel::kType, false);
  auto g1 = main->AddTabbedFrame(g0.get(), studio::MonitorPanel::kSourceType, LayoutManager::InsertionRight);
  g1->AddTab(studio::EffectControlsPanel::kType, false);
  auto g2 = main->AddTabbedFrame(g1.get(), studio::MonitorPanel::kProgramType, LayoutManager::InsertionRight);
  auto g3 = main->AddTabbedFrame(nullptr, studio::TimelinePanel::kType, LayoutManager::InsertionBottom);
  auto g4 = main->AddTabbedFrame(g3.get(), studio::MetersPanel::kType, LayoutManager::InsertionRight);
  main->AddTabbedFrame(g0.get(), studio::InfoPanel::kType, LayoutManager::InsertionBottom);
  main->AddTabbedFrame(g2.get(), studio::EffectsPanel::kType, LayoutManager::InsertionBottom);
  main->AddTabbedFrame(g3.get(), studio::HistoryPanel::kType, LayoutManager::InsertionBottom);
  auto g8 = main->AddTabbedFrame(g1.get(), studio::ProjectPanel::kType, LayoutManager::InsertionBottom);
  g8->AddTab(studio::EffectControlsPanel::kType, false);
  main->AddTabbedFrame(g4.get(), studio::InfoPanel::kType, LayoutManager::InsertionTop);
  g0->BringTabToFront(0ul);
}

// The studio on a platform, its main window at (0, 0) and 1600 x 1000.
struct Studio {
  explicit Studio(std::shared_ptr<platform::Platform> p) : plat(std::move(p)) {
    moxui::ui::UI_NodeManager::Initialize(plat);
    studio::StudioApp::Options options;
    options.mainRect = Rect(0, 0, 1600, 1000);
    app = std::make_unique<studio::StudioApp>(plat, options);
    BuildTenGroups(app->Workspace().GetMainTopLevelWindow());
    plat->ProcessEvents();
  }
  ~Studio() {
    app.reset();
    moxui::ui::UI_NodeManager::Terminate();
  }
  ws::TopLevelWindow* Main() { return app->Workspace().GetMainTopLevelWindow(); }
  void Repaint() {
    platform::PlatformWindow w = app->MainWindow();
    plat->InvalidateWindow(w, nullptr);
    plat->UpdateWindow(w);
  }

  std::shared_ptr<platform::Platform> plat;
  std::unique_ptr<studio::StudioApp> app;
};

std::shared_ptr<platform::headless::HeadlessPlatform> MakeHeadless() {
  return std::make_shared<platform::headless::HeadlessPlatform>(std::vector<platform::MonitorDesc>{
      platform::headless::HeadlessPlatform::MakeMonitor(Rect(0, 0, 1920, 1080))});
}

void BM_FullRepaint(benchmark::State& state) {
  Studio s(MakeHeadless());
  long groups = static_cast<long>(s.Main()->GetFrameCount());
  for (auto _ : state) s.Repaint();
  state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// One step of a splitter drag between two groups side by side: a pointer move and the paint it causes,
// alternating direction so that the layout stays where it was.
void BM_SplitterDragStep(benchmark::State& state) {
  auto desk = MakeHeadless();
  Studio s(desk);
  // Two groups side by side: the press goes on the line between them, halfway down their common edge.
  auto frames = s.Main()->GetFrames();
  ws::WorkspaceFrame* leftFrame = nullptr;
  Rect left;
  Point gap;
  for (auto* a : frames)
    for (auto* b : frames) {
      Rect ra = a->UI_LocalToGlobal(a->UI_GetLocalRect(false));
      Rect rb = b->UI_LocalToGlobal(b->UI_GetLocalRect(false));
      long top = std::max(ra.top, rb.top), bottom = std::min(ra.Bottom(), rb.Bottom());
      if (!leftFrame && a != b && rb.left >= ra.Right() && rb.left - ra.Right() <= 8 && bottom - top > 40) {
        leftFrame = a;
        left = ra;
        gap = Point((ra.Right() + rb.left) / 2, (top + bottom) / 2);
      }
    }
  if (!leftFrame) {
    state.SkipWithError("no two groups side by side");
    return;
  }
  desk->MouseDown(gap);
  // A first step shows whether the splitter follows at all; the counter says so in the output.
  // Steps wider than the snapping distance, so that every one of them moves the splitter.
  gap.x += 40;
  desk->MouseMove(gap);
  desk->PaintAll();
  bool moves = leftFrame->UI_LocalToGlobal(leftFrame->UI_GetLocalRect(false)).width != left.width;
  int step = 40;
  for (auto _ : state) {
    step = -step;
    gap.x += step;
    desk->MouseMove(gap);
    desk->PaintAll();
  }
  desk->MouseUp(gap);
  state.counters["splitter_moves"] = moves ? 1 : 0;
}
BENCHMARK(BM_SplitterDragStep)->Unit(benchmark::kMillisecond);

// The same full repaint on screen: drawing plus showing the picture in the SDL window.
void BM_FullRepaintOnScreen(benchmark::State& state) {
  if (!platform::sdl::SdlPlatform::IsDisplayConfigured()) {
    state.SkipWithError("no display");
    return;
  }
  auto sdl = std::make_shared<platform::sdl::SdlPlatform>();
  Studio s(sdl);
  for (auto _ : state) s.Repaint();
}
BENCHMARK(BM_FullRepaintOnScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
