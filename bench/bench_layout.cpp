// Cost of laying out, adding to and removing from layout trees of 10 to 1,000 frames, balanced and
// chain-shaped.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameHostInterface.h"
#include "moxworkspace/layout/FrameZones.h"
#include "moxworkspace/layout/LayoutManagerHostInterface.h"
#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/Splitter.h"

namespace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;
using namespace moxworkspace::workspace;

// Frame host stub whose rect queries all answer with the rect last handed to SetSizeAndPos, with a
// fixed 10 by 10 minimum size and no tab data.
class Host : public FrameHostInterface {
 public:
  // Keeps element 5 of the zones, and every rect getter below returns it.
  void SetSizeAndPos(FrameZones const& z) override { rect = z[5]; }
  void ShowFrame(bool s) override { shown = s; }
  bool IsFrameShown() const override { return shown; }
  PointT<long> GetMinimumSize() override { return {10, 10}; }
  void GetSnapSizes(std::vector<PointT<long>>& sizes) const override {
    // Only a host with a nonzero wantsWidth offers a snap size, and that size gives a width only,
    // with height 0.
    if (wantsWidth) sizes.push_back({wantsWidth, 0});
  }
  // The tab panel and tab well rects equal the frame rect, so no room is taken for tabs.
  RectT<long> FrameRectToTabPanelRect(RectT<long> const& r) override { return r; }
  RectT<long> FrameRectToTabWellRect(RectT<long> const& r) override { return r; }
  RectT<long> GetTabPanelFrameGlobalRect() override { return rect; }
  RectT<long> GetFrameLocalRect() override { return rect; }
  RectT<long> GetTabWellGlobalRect() override { return rect; }
  void* GetHostData() override { return nullptr; }
  void DoGetTabData(TabDataList&, TabDataList&, TabDataList&) const override {}

  RectT<long> rect;
  bool shown = true;
  long wantsWidth = 0;
};

// Window host with layout and snapping always on and no minimum tab size; its redraw calls do
// nothing.
class WindowHost : public LayoutManagerHostInterface {
 public:
  void SuspendRedraws(bool) override {}
  void UpdateNow() override {}
  bool GetSplitterSnappingEnabled() override { return true; }
  bool GetLayoutEnabled() override { return true; }
  long GetTabMinHeight() override { return 0; }
  long GetTabMinWidth() override { return 0; }
};

// host is declared before frame, so it is built before the frame receives &host and is destroyed
// after it.
struct Panel {
  explicit Panel(LayoutManager* lm) : frame(lm, &host) {}
  Host host;
  Frame frame;
};

// A window whose tree is built directly: balanced (orientations alternating by depth) or a chain
// (each splitter holds one frame and the rest of the chain, orientations alternating).
struct Window {
  // The area grows with the frame count: 40 pixels per frame plus 400, so 10 frames give an 800 by
  // 800 area and 1,000 frames 40,400 by 40,400.
  Window(int frames, bool chain, bool cache) : area(0, 0, 40L * frames + 400, 40L * frames + 400) {
    lm.SetSizeCacheEnabled(cache);
    for (int i = 0; i < frames; ++i) {
      panels.push_back(std::make_unique<Panel>(&lm));
      // Frames 0, 3, 6, … ask for a snap width of 60; with 10 frames that is four of them.
      if (i % 3 == 0) panels.back()->host.wantsWidth = 60;
    }
    // The root splitter is built with false and holds the tree in its left/top slot only; its
    // other slot stays unset.
    Splitter* root = new Splitter(&lm, false);
    LayoutManagerElement* top = chain ? Chain(0, false) : Balanced(0, frames, false);
    root->SetLeftOrTop(top);
    top->SetParent(root);
    lm.SwapRoot(root);
    // The tree is laid out once here, so every benchmark starts from a laid-out tree.
    lm.Layout(area, false, true, false);
  }

  // Link sets both children of s and points each child's parent back at s, then returns s.
  LayoutManagerElement* Link(Splitter* s, LayoutManagerElement* a, LayoutManagerElement* b) {
    s->SetLeftOrTop(a);
    s->SetRightOrBottom(b);
    a->SetParent(s);
    b->SetParent(s);
    return s;
  }
  // Works on the half-open range [from, to) and splits it at mid, with the placement set to the
  // first half's share; for 0 to 5, mid is 2, the placement is 2/5 = 0.4, and the halves are [0,
  // 2) and [2, 5).
  LayoutManagerElement* Balanced(int from, int to, bool vertical) {
    if (to - from == 1) return &panels[from]->frame;
    int mid = (from + to) / 2;
    Splitter* s = new Splitter(&lm, vertical);
    s->SetPlacement(static_cast<float>(mid - from) / static_cast<float>(to - from));
    return Link(s, Balanced(from, mid, !vertical), Balanced(mid, to, !vertical));
  }
  // Frame from takes the left/top side and the rest of the chain the other, with placement 0.5 /
  // (n - from): for n = 10 that is 0.05 at the head and 0.25 at frame 8, and the last frame ends
  // the chain.
  LayoutManagerElement* Chain(int from, bool vertical) {
    int n = static_cast<int>(panels.size());
    if (from == n - 1) return &panels[from]->frame;
    Splitter* s = new Splitter(&lm, vertical);
    s->SetPlacement(0.5f / static_cast<float>(n - from));
    return Link(s, &panels[from]->frame, Chain(from + 1, !vertical));
  }

  WindowHost host;
  // lm comes after host, so &host is valid when lm is built, and before panels, so the panels and
  // their frames are destroyed before lm.
  LayoutManagerV1 lm{&host};
  std::vector<std::unique_ptr<Panel>> panels;
  RectT<long> area;
};

// Alternates between area and a rect 37 wider and 23 taller, so each Layout call gets a size
// different from the previous one.
void FullLayout(benchmark::State& state, bool chain, bool cache) {
  Window w(static_cast<int>(state.range(0)), chain, cache);
  RectT<long> grown(0, 0, w.area.width + 37, w.area.height + 23);
  bool flip = false;
  for (auto _ : state) {
    w.lm.Layout(flip ? w.area : grown, true, true, false);
    flip = !flip;
  }
  // The frame count is the N that Complexity() fits against.
  state.SetComplexityN(state.range(0));
}

// The extra frame goes to the right of the middle frame (index 5 of 10) and is removed again, so
// every iteration starts from the same tree.
void AddThenRemove(benchmark::State& state, bool chain) {
  Window w(static_cast<int>(state.range(0)), chain, true);
  // extra is declared after w, so it is destroyed first, by which time the last RemoveFrame has
  // taken its frame out of the tree.
  Panel extra(&w.lm);
  Frame* target = &w.panels[w.panels.size() / 2]->frame;
  for (auto _ : state) {
    w.lm.AddFrame(target, LayoutManager::InsertionRight, &extra.frame);
    w.lm.RemoveFrame(&extra.frame, false, false);
  }
  state.SetComplexityN(state.range(0));
}

void AddOnly(benchmark::State& state, bool chain) {
  Window w(static_cast<int>(state.range(0)), chain, true);
  Panel extra(&w.lm);
  Frame* target = &w.panels[w.panels.size() / 2]->frame;
  for (auto _ : state) {
    w.lm.AddFrame(target, LayoutManager::InsertionBottom, &extra.frame);
    // Only the insertion below the middle frame is timed; the removal that restores the tree is
    // paused out.
    state.PauseTiming();
    w.lm.RemoveFrame(&extra.frame, false, false);
    state.ResumeTiming();
  }
}

void RemoveOnly(benchmark::State& state, bool chain) {
  Window w(static_cast<int>(state.range(0)), chain, true);
  Panel extra(&w.lm);
  Frame* target = &w.panels[w.panels.size() / 2]->frame;
  for (auto _ : state) {
    // The mirror of AddOnly: the insertion is paused out and only RemoveFrame is timed.
    state.PauseTiming();
    w.lm.AddFrame(target, LayoutManager::InsertionBottom, &extra.frame);
    state.ResumeTiming();
    w.lm.RemoveFrame(&extra.frame, false, false);
  }
}

void BM_Layout_Balanced(benchmark::State& s) {
  FullLayout(s, false, true);
}
void BM_Layout_Chain(benchmark::State& s) {
  FullLayout(s, true, true);
}
void BM_Layout_Balanced_Uncached(benchmark::State& s) {
  FullLayout(s, false, false);
}
void BM_Layout_Chain_Uncached(benchmark::State& s) {
  FullLayout(s, true, false);
}
void BM_AddRemove_Balanced(benchmark::State& s) {
  AddThenRemove(s, false);
}
void BM_AddRemove_Chain(benchmark::State& s) {
  AddThenRemove(s, true);
}
void BM_AddFrame_Balanced(benchmark::State& s) {
  AddOnly(s, false);
}
void BM_AddFrame_Chain(benchmark::State& s) {
  AddOnly(s, true);
}
void BM_RemoveFrame_Balanced(benchmark::State& s) {
  RemoveOnly(s, false);
}
void BM_RemoveFrame_Chain(benchmark::State& s) {
  RemoveOnly(s, true);
}

}  // namespace

// Only the benchmarks whose bodies set a complexity N ask for a Complexity() fit.
BENCHMARK(BM_Layout_Balanced)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_Layout_Chain)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_Layout_Balanced_Uncached)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_Layout_Chain_Uncached)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_AddRemove_Balanced)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_AddRemove_Chain)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_AddFrame_Balanced)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_AddFrame_Chain)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_RemoveFrame_Balanced)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_RemoveFrame_Chain)->Arg(10)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
