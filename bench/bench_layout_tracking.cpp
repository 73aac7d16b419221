// The cost of one mouse move while a dividing line is dragged (the line at the top of the tree, so the
// whole tree is laid out again) and of the drop zones of one group, on trees of 10 to 1,000 groups,
// balanced and chain-shaped.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameZones.h"
#include "moxworkspace/layout/LayoutManagerHostInterface.h"
#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/Splitter.h"

using moxcore::geom::PointT;
using moxcore::geom::RectT;
using namespace moxworkspace::workspace;

namespace {

class BenchWindow : public LayoutManagerHostInterface {
 public:
  void SuspendRedraws(bool) override {}
  void UpdateNow() override {}
  bool GetSplitterSnappingEnabled() override { return true; }
  bool GetLayoutEnabled() override { return true; }
  long GetTabMinHeight() override { return 20; }
  long GetTabMinWidth() override { return 20; }
};

class BenchGroup : public FrameHostInterface {
 public:
  void SetSizeAndPos(FrameZones const& zones) override { mRect = zones[FrameZones::kWhole]; }
  void ShowFrame(bool show) override { mShown = show; }
  bool IsFrameShown() const override { return mShown; }
  PointT<long> GetMinimumSize() override { return {8, 8}; }
  void GetSnapSizes(std::vector<PointT<long>>&) const override {}
  RectT<long> FrameRectToTabPanelRect(RectT<long> const& r) override {
    return RectT<long>(r.left, r.top + 20, r.width, r.height - 20);
  }
  RectT<long> FrameRectToTabWellRect(RectT<long> const& r) override {
    return RectT<long>(r.left, r.top, r.width, 20);
  }
  RectT<long> GetTabPanelFrameGlobalRect() override { return FrameRectToTabPanelRect(mRect); }
  RectT<long> GetFrameLocalRect() override { return mRect; }
  RectT<long> GetTabWellGlobalRect() override { return FrameRectToTabWellRect(mRect); }
  void* GetHostData() override { return this; }
  void DoGetTabData(TabDataList&, TabDataList&, TabDataList&) const override {}

 private:
  RectT<long> mRect;
  bool mShown = true;
};

constexpr RectT<long> kArea{0, 0, 1920, 1080};

// A window with a tree of n groups. Balanced: halves split alternately across and down. Chain: every
// splitter holds one group and the rest of the chain, alternating orientation.
struct BenchTree {
  BenchTree(long n, bool balanced) : lm(&window) {
    groups.reserve(n);
    frames.reserve(n);
    for (long i = 0; i < n; ++i) {
      groups.push_back(std::make_unique<BenchGroup>());
      frames.push_back(std::make_unique<Frame>(&lm, groups.back().get()));
    }
    long next = 0;
    LayoutManagerElement* root = balanced ? Balanced(n, true, next) : Chain(n, true, next);
    auto* rootSplitter = new Splitter(&lm, false);
    rootSplitter->SetLeftOrTop(root);
    root->SetParent(rootSplitter);
    lm.SwapRoot(rootSplitter);
    lm.Layout(kArea, false, true, false);
  }

  LayoutManagerElement* Balanced(long n, bool vertical, long& next) {
    if (n == 1) return frames[next++].get();
    return Join(vertical, Balanced(n / 2, !vertical, next), Balanced(n - n / 2, !vertical, next));
  }

  LayoutManagerElement* Chain(long n, bool vertical, long& next) {
    if (n == 1) return frames[next++].get();
    LayoutManagerElement* first = frames[next++].get();
    return Join(vertical, first, Chain(n - 1, !vertical, next));
  }

  LayoutManagerElement* Join(bool vertical, LayoutManagerElement* first, LayoutManagerElement* second) {
    auto* splitter = new Splitter(&lm, vertical);
    splitter->SetPlacement(0.5f);
    splitter->SetLeftOrTop(first);
    splitter->SetRightOrBottom(second);
    first->SetParent(splitter);
    second->SetParent(splitter);
    return splitter;
  }

  BenchWindow window;
  std::vector<std::unique_ptr<BenchGroup>> groups;
  std::vector<std::unique_ptr<Frame>> frames;
  LayoutManagerV1 lm;
};

void BM_TrackTo(benchmark::State& state) {
  bool const balanced = state.range(1) != 0;
  BenchTree tree(state.range(0), balanced);
  // The top line of both shapes is vertical and lies at x = 960.
  long const line = kArea.width / 2;
  std::unique_ptr<LayoutManager::Tracker> tracker;
  tree.lm.AcquireTracker(line, kArea.height / 2, tracker);
  if (!tracker) {
    state.SkipWithError("no line under the point");
    return;
  }
  tree.lm.SetUserAdjustingSplitter(true);
  tracker->BeginTracking({line, kArea.height / 2});
  long step = 0;
  for (auto _ : state) {
    // Back and forth by 30 pixels, so that every move really moves the line.
    tracker->TrackTo({line + ((step++ & 1) ? 30 : -30), kArea.height / 2});
  }
  tracker->EndTracking();
  tree.lm.SetUserAdjustingSplitter(false);
  state.SetLabel(balanced ? "balanced" : "chain");
}

void BM_GetDropZones(benchmark::State& state) {
  bool const balanced = state.range(1) != 0;
  BenchTree tree(state.range(0), balanced);
  Frame* frame = tree.frames.front().get();
  RectT<long> const rect = frame->GetFrameLocalRect();
  std::vector<long> const insets{0, 0, 0, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(tree.lm.GetDropZones(frame, rect, insets));
  }
  state.SetLabel(balanced ? "balanced" : "chain");
}

}  // namespace

BENCHMARK(BM_TrackTo)->ArgsProduct({{10, 100, 1000}, {1, 0}});
BENCHMARK(BM_GetDropZones)->ArgsProduct({{10, 100, 1000}, {1, 0}});

BENCHMARK_MAIN();
