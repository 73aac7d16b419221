// Long seeded sequences of tree changes and layouts, with the structure check after every step and
// a tiling check after every full layout. A failure prints the seed and the sequence; set
// MOX_LAYOUT_SEED to replay one seed alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/Splitter.h"
#include "support/layout/FakeLayoutHost.h"
#include "support/layout/FakePanel.h"

namespace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;
using moxtest::FakePanel;
using namespace moxworkspace::workspace;

// The pool of panels that IndexOf, Free and the cache comparison loop over.
constexpr int kPanels = 14;

// One window with a pool of panel groups, driven by a random generator.
class World {
 public:
  // Panel setup draws from a second generator seeded from seed, so it does not consume draws of
  // rng. Two Worlds with the same seed get identical panels and an identical operation sequence.
  World(unsigned seed, bool cacheEnabled) : rng(seed) {
    lm.SetSizeCacheEnabled(cacheEnabled);
    std::mt19937 setup(seed ^ 0x5eedu);
    for (int i = 0; i < kPanels; ++i) {
      // Each size is 20 to 79 on each axis.
      auto panel = std::make_unique<FakePanel>(&lm, PointT<long>(20 + setup() % 60, 20 + setup() % 60));
      // A quarter of panels get one width snap (150 to 349), a quarter get two height snaps (100
      // to 249, and 300), a quarter get a fixed 200x180 snap, and the rest get none.
      switch (setup() % 4) {
        case 0:
          panel->host.snaps = {{150 + static_cast<long>(setup() % 200), 0}};
          break;
        case 1:
          panel->host.snaps = {{0, 100 + static_cast<long>(setup() % 150)}, {0, 300}};
          break;
        case 2:
          panel->host.snaps = {{200, 180}};
          break;
        default:
          break;
      }
      // The type cycles over five names, so several panels share a type.
      panel->host.tabs[1] = {{"type" + std::to_string(i % 5), std::to_string(i)}};
      panels.push_back(std::move(panel));
    }
    area = RectT<long>(0, 0, 1200, 900);
    // A refreshing layout of the still empty tree sets its area to 1200x900.
    lm.Layout(area, false, true, false);
  }

  // Returns -1 for a frame that is not one of the pool's panels.
  int IndexOf(Frame const* frame) const {
    for (int i = 0; i < kPanels; ++i) {
      if (&panels[i]->frame == frame) return i;
    }
    return -1;
  }
  // Pool indices of the frames in the tree, in the order GetFrames gives them.
  std::vector<int> InTree() const {
    std::vector<int> out;
    for (Frame* f : lm.GetFrames()) out.push_back(IndexOf(f));
    return out;
  }
  std::vector<int> Free() const {
    std::vector<int> used = InTree(), out;
    for (int i = 0; i < kPanels; ++i) {
      if (std::find(used.begin(), used.end(), i) == used.end()) out.push_back(i);
    }
    return out;
  }
  template <typename T>
  T Pick(std::vector<T> const& v) {
    return v[rng() % v.size()];
  }
  // Names the integer later cast to InsertionType in the operation text; t must be 0 to 4.
  static char const* TypeName(int t) {
    static char const* names[] = {"top", "left", "bottom", "right", "center"};
    return names[t];
  }

  // Applies one random operation and describes it; fullLayout tells whether a refreshing layout of the
  // whole area ran last, so that the frames must tile the area.
  std::string Step(bool& fullLayout) {
    fullLayout = false;
    std::ostringstream op;
    std::vector<int> inTree = InTree(), freeOnes = Free();
    // The 19 outcomes weight the operations: 0–3 add, 4–6 remove, 7 reanimate, 8 maximize, 9
    // majorize, 10 swap root, 11 toggle shown, 12 set root, 13 layout enabled, 14 line drag, 15–16
    // preview, and 17–18 fall to the default layout.
    switch (rng() % 19) {
      case 0:
      case 1:
      case 2:
      case 3: {
        // When all 14 panels are in the tree, the step does nothing and returns an empty
        // description.
        if (freeOnes.empty()) break;
        int added = Pick(freeOnes);
        int type = static_cast<int>(rng() % 5);
        // The target is null when the tree is empty, and one time in four otherwise, which inserts
        // beside the whole tree.
        if (inTree.empty() || rng() % 4 == 0) {
          op << "AddFrame(null, " << TypeName(type) << ", " << added << ")";
          lm.AddFrame(nullptr, static_cast<LayoutManager::InsertionType>(type), &panels[added]->frame);
        } else {
          int target = Pick(inTree);
          op << "AddFrame(" << target << ", " << TypeName(type) << ", " << added << ")";
          lm.AddFrame(&panels[target]->frame, static_cast<LayoutManager::InsertionType>(type),
                      &panels[added]->frame);
        }
        // Tiling is checked after the step only if layout is enabled and nothing is maximized.
        fullLayout = host.layoutEnabled && !lm.HasMaximizedFrame();
        break;
      }
      case 4:
      case 5:
      case 6: {
        if (inTree.empty()) break;
        int removed = Pick(inTree);
        // keep and bind are each drawn independently and printed as 0 or 1.
        bool keep = rng() % 2 == 0, bind = rng() % 2 == 0;
        op << "RemoveFrame(" << removed << ", " << keep << ", " << bind << ")";
        lm.RemoveFrame(&panels[removed]->frame, keep, bind);
        fullLayout = host.layoutEnabled && !lm.HasMaximizedFrame();
        break;
      }
      case 7: {
        auto const& list = lm.GetReanimatableFrames();
        if (list.empty() || freeOnes.empty()) break;
        // The placeholder list is copied into a vector so Pick can index it; its position in that
        // copy is printed.
        std::vector<FrameDataProxy*> proxies(list.begin(), list.end());
        FrameDataProxy* proxy = Pick(proxies);
        int frame = Pick(freeOnes);
        op << "ReanimateFrame(placeholder "
           << (std::find(proxies.begin(), proxies.end(), proxy) - proxies.begin()) << ", " << frame << ")";
        lm.ReanimateFrame(proxy, &panels[frame]->frame);
        break;
      }
      case 8: {
        if (!inTree.empty() && rng() % 2 == 0) {
          int m = Pick(inTree);
          op << "SetMaximizedFrame(" << m << ")";
          lm.SetMaximizedFrame(&panels[m]->frame);
        } else {
          op << "SetMaximizedFrame(null)";
          lm.SetMaximizedFrame(nullptr);
        }
        break;
      }
      case 9: {
        std::vector<Splitter*> splitters = lm.GetSplitters();
        if (splitters.empty()) break;
        // The splitter is named by its index in GetSplitters order.
        size_t k = rng() % splitters.size();
        op << "MajorizeSplitter(#" << k << ")";
        lm.MajorizeSplitter(splitters[k]);
        break;
      }
      case 10: {
        // A new tree of up to three free frames and one unbound placeholder.
        if (freeOnes.size() < 2 || rng() % 3 != 0) break;
        op << "SwapRoot(";
        // The root's left-or-top holds s; s holds first and t; t holds second and a placeholder.
        // Each link is set both ways: the parent's slot and the child's SetParent.
        Splitter* root = new Splitter(&lm, false);
        Splitter* s = new Splitter(&lm, rng() % 2 == 0);
        root->SetLeftOrTop(s);
        s->SetParent(root);
        Frame* first = &panels[freeOnes[0]]->frame;
        s->SetLeftOrTop(first);
        first->SetParent(s);
        Splitter* t = new Splitter(&lm, rng() % 2 == 0);
        s->SetRightOrBottom(t);
        t->SetParent(s);
        Frame* second = &panels[freeOnes[1]]->frame;
        t->SetLeftOrTop(second);
        second->SetParent(t);
        FrameDataProxy* proxy = new FrameDataProxy(&lm, TabDataList{{"type1", "x"}});
        t->SetRightOrBottom(proxy);
        proxy->SetParent(t);
        // The placeholder side is marked not visible, and t's placement is a random fraction from
        // 0.00 to 0.99.
        t->SetRightOrBottomVisible(false);
        t->SetPlacement(static_cast<float>(rng() % 100) / 100.0f);
        op << freeOnes[0] << ", " << freeOnes[1] << ")";
        lm.SwapRoot(root);
        break;
      }
      case 11: {
        if (inTree.empty()) break;
        int f = Pick(inTree);
        // Only the host flag flips; no layout runs in this step.
        panels[f]->host.shown = !panels[f]->host.shown;
        op << "toggle shown of " << f;
        break;
      }
      case 12: {
        if (freeOnes.empty()) break;
        int f = Pick(freeOnes);
        op << "SetRootFrame(" << f << ")";
        lm.SetRootFrame(&panels[f]->frame, area);
        break;
      }
      case 13: {
        // When layout is enabled it is disabled one time in four; when disabled it is always
        // re-enabled, so a disabled phase lasts until the next draw of this case.
        if (host.layoutEnabled && rng() % 4 == 0) {
          host.layoutEnabled = false;
          op << "layout enabled = 0";
        } else if (!host.layoutEnabled) {
          host.layoutEnabled = true;
          op << "layout enabled = 1";
        }
        break;
      }
      case 14: {
        // A line drag: press on a line, a few moves anywhere (beyond the area too), release.
        std::vector<Splitter*> splitters = lm.GetSplitters();
        if (splitters.empty()) break;
        Splitter* grabbed = Pick(splitters);
        RectT<long> line = grabbed->GetDrawRect();
        // The press is at the centre of the line's draw rect.
        PointT<long> press(line.left + line.width / 2, line.top + line.height / 2);
        host.snapping = rng() % 3 != 0;
        // Both tab minimums become 0, 40 or 80.
        host.tabMinWidth = host.tabMinHeight = static_cast<long>(rng() % 3) * 40;
        op << "drag from " << press << " (snapping " << host.snapping << ", tab min " << host.tabMinWidth
           << ") to";
        std::unique_ptr<LayoutManager::Tracker> tracker;
        // The tracker stays null when nothing is grabbed at the point; the step then ends after
        // noting it.
        lm.AcquireTracker(press.x, press.y, tracker);
        if (!tracker) {
          op << " nothing grabbed";
          break;
        }
        // The user-adjusting flag is set around the whole drag and cleared after EndTracking.
        lm.SetUserAdjustingSplitter(true);
        tracker->BeginTracking(press);
        for (unsigned moves = 1 + rng() % 4; moves > 0; --moves) {
          // Targets reach up to 50 beyond each edge: x runs from left−50 to left+width+49.
          PointT<long> to(area.left - 50 + static_cast<long>(rng() % (area.width + 100)),
                          area.top - 50 + static_cast<long>(rng() % (area.height + 100)));
          op << " " << to;
          tracker->TrackTo(to);
        }
        tracker->EndTracking();
        lm.SetUserAdjustingSplitter(false);
        break;
      }
      case 15:
      case 16: {
        // Previews answer on a copy: the real tree, its frames and their groups stay exactly as they were.
        std::ostringstream before, after;
        // The tree dump and each host's placements are taken before the preview and compared after
        // it.
        lm.DumpToGraphvis(before);
        std::vector<int> placements;
        for (auto const& panel : panels) placements.push_back(panel->host.placements);
        RectT<long> answer;
        if (rng() % 2 == 0) {
          // A break here leaves only an empty description for the step.
          if (freeOnes.empty()) break;
          int added = Pick(freeOnes);
          int type = static_cast<int>(rng() % 5);
          // -1 stands for a null target: chosen when the tree is empty, or one time in four.
          int target = inTree.empty() || rng() % 4 == 0 ? -1 : Pick(inTree);
          op << "PreviewAddFrame(" << target << ", " << TypeName(type) << ", " << added << ")";
          answer = lm.PreviewAddFrame(target < 0 ? nullptr : &panels[target]->frame,
                                      static_cast<LayoutManager::InsertionType>(type), &panels[added]->frame);
        } else {
          if (inTree.empty()) break;
          int removed = Pick(inTree);
          int neighbour = rng() % 2 == 0 ? -1 : Pick(inTree);
          op << "PreviewRemoveFrame(" << removed << ", " << neighbour << ")";
          answer = lm.PreviewRemoveFrame(&panels[removed]->frame,
                                         neighbour < 0 ? nullptr : &panels[neighbour]->frame);
        }
        op << " = " << answer;
        lm.DumpToGraphvis(after);
        // previewFault is never cleared, so the test fails at the step where the first fault
        // appears.
        if (after.str() != before.str()) previewFault += "the preview changed the tree\n";
        for (size_t i = 0; i < panels.size(); ++i) {
          if (panels[i]->host.placements != placements[i])
            previewFault += "the preview placed a real group\n";
        }
        if (answer.width < 0 || answer.height < 0) previewFault += "the preview answered a negative size\n";
        break;
      }
      default: {
        // Width 200 to 1599, height 150 to 1149, origin 0 to 49 on each axis.
        long w = 200 + static_cast<long>(rng() % 1400), h = 150 + static_cast<long>(rng() % 1000);
        bool redistribute = rng() % 2, refresh = rng() % 2, keep = rng() % 2;
        // One time in three the layout runs as if a user were dragging a line; the flag is cleared
        // right after.
        if (rng() % 3 == 0) lm.SetUserAdjustingSplitter(true);
        area = RectT<long>(static_cast<long>(rng() % 50), static_cast<long>(rng() % 50), w, h);
        op << "Layout(" << area << ", " << redistribute << ", " << refresh << ", " << keep << ", adjusting "
           << lm.GetUserAdjustingSplitter() << ")";
        lm.Layout(area, redistribute, refresh, keep);
        if (lm.GetUserAdjustingSplitter()) lm.SetUserAdjustingSplitter(false);
        // A full tiling check needs the refresh flag, layout enabled and nothing maximized.
        fullLayout = refresh && host.layoutEnabled && !lm.HasMaximizedFrame();
        break;
      }
    }
    return op.str();
  }

  // The frames reached through visible sides must tile the area exactly.
  std::string CheckTiling() const {
    // Walks from the root splitter's left-or-top child, following only visible sides, so the
    // frames reached are those that should share the area.
    std::vector<Frame*> reached;
    std::vector<LayoutManagerElement*> stack;
    if (LayoutManagerElement* root = lm.GetRootSplitter()->GetLeftOrTop()) stack.push_back(root);
    while (!stack.empty()) {
      LayoutManagerElement* node = stack.back();
      stack.pop_back();
      if (Frame* f = node->AsFrame()) {
        reached.push_back(f);
      } else if (Splitter* s = node->AsSplitter()) {
        if (s->IsLeftOrTopSubtreeVisible()) stack.push_back(s->GetLeftOrTop());
        if (s->IsRightOrBottomSubtreeVisible()) stack.push_back(s->GetRightOrBottom());
      }
    }
    // An empty or fully hidden tree passes.
    if (reached.empty()) return "";
    RectT<long> area = lm.GetContainingRect();
    long total = 0;
    std::ostringstream out;
    for (Frame* f : reached) {
      RectT<long> r = panels[IndexOf(f)]->host.Rect();
      // Every frame must have a non-negative size and lie inside the containing rect. A summed
      // area short of the total shows a gap; a larger sum shows an overlap.
      if (r.width < 0 || r.height < 0 || !area.Contains(r))
        out << "frame " << IndexOf(f) << " at " << r << " ";
      total += r.width * r.height;
    }
    if (total != area.width * area.height)
      out << "frames cover " << total << " of " << area.width * area.height;
    return out.str();
  }

  // Draws happen in a fixed order, so the same seed always yields the same operation strings,
  // which the cache test relies on.
  std::mt19937 rng;
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm{&host};
  std::vector<std::unique_ptr<FakePanel>> panels;
  RectT<long> area;
  // What a preview did to the real tree, if anything.
  std::string previewFault;
};

// Seeds are multiples of 7919: 7919, 15838, and so on. MOX_LAYOUT_SEED, read as a decimal number,
// replaces the whole list with that one seed.
std::vector<unsigned> Seeds(unsigned count) {
  if (char const* one = std::getenv("MOX_LAYOUT_SEED"))
    return {static_cast<unsigned>(std::strtoul(one, nullptr, 10))};
  std::vector<unsigned> seeds;
  for (unsigned i = 1; i <= count; ++i) seeds.push_back(i * 7919u);
  return seeds;
}

// The report is a header naming the seed and the replay variable, the numbered operations, then
// the final tree dump.
std::string Replay(unsigned seed, std::vector<std::string> const& ops, World& world) {
  std::ostringstream out;
  out << "seed " << seed << " (replay with MOX_LAYOUT_SEED=" << seed << "), operations:\n";
  for (size_t i = 0; i < ops.size(); ++i) out << "  " << i << ": " << ops[i] << "\n";
  world.lm.DumpToGraphvis(out);
  return out.str();
}

TEST(RandomLayoutOps, TreeStaysWellFormedAndFramesTileTheArea) {
  // 40 seeds of 400 steps each, in one fresh World per seed.
  for (unsigned seed : Seeds(40)) {
    World world(seed, true);
    std::vector<std::string> ops;
    for (int step = 0; step < 400; ++step) {
      bool fullLayout = false;
      ops.push_back(world.Step(fullLayout));
      // CheckStructure returns an empty string for a sound tree; preview faults are appended to
      // it.
      std::string faults = world.lm.CheckStructure() + world.previewFault;
      ASSERT_TRUE(faults.empty()) << faults << Replay(seed, ops, world);
      if (fullLayout) {
        std::string tiling = world.CheckTiling();
        ASSERT_TRUE(tiling.empty()) << tiling << "\n" << Replay(seed, ops, world);
      }
    }
  }
}

// Remembering size answers within a pass must not change any result: two windows driven by the same
// sequence, one with the cache and one without, stay identical step by step.
TEST(RandomLayoutOps, SizeCacheGivesTheSameLayout) {
  for (unsigned seed : Seeds(25)) {
    // Same seed, so same panels and same draws; only the size cache differs.
    World cached(seed, true), uncached(seed, false);
    std::vector<std::string> ops;
    for (int step = 0; step < 300; ++step) {
      bool full = false, fullToo = false;
      ops.push_back(cached.Step(full));
      std::string op = uncached.Step(fullToo);
      // Equal descriptions show that both worlds took the same branch with the same choices.
      ASSERT_EQ(op, ops.back()) << Replay(seed, ops, cached);
      for (int i = 0; i < kPanels; ++i) {
        // Every panel's zones must match exactly, including panels outside the tree.
        ASSERT_EQ(cached.panels[i]->host.zones, uncached.panels[i]->host.zones) << "panel " << i << "\n"
                                                                                << Replay(seed, ops, cached);
      }
      std::vector<Splitter*> a, b;
      // Walks both trees in step from their root splitters. Null children are pushed too, and they
      // must line up in the two trees.
      std::vector<LayoutManagerElement*> sa{cached.lm.GetRootSplitter()}, sb{uncached.lm.GetRootSplitter()};
      while (!sa.empty() && !sb.empty()) {
        LayoutManagerElement* x = sa.back();
        LayoutManagerElement* y = sb.back();
        sa.pop_back();
        sb.pop_back();
        Splitter* p = x ? x->AsSplitter() : nullptr;
        Splitter* q = y ? y->AsSplitter() : nullptr;
        // Both nodes must be splitters or both not; frames and nulls end the walk down that
        // branch.
        ASSERT_EQ(p == nullptr, q == nullptr) << Replay(seed, ops, cached);
        if (!p) continue;
        // Stored placement, location, previous placement and the constrained flag must all agree,
        // splitter by splitter.
        ASSERT_EQ(p->GetStoredPlacement(), q->GetStoredPlacement()) << Replay(seed, ops, cached);
        ASSERT_EQ(p->GetLocation(), q->GetLocation()) << Replay(seed, ops, cached);
        ASSERT_EQ(p->GetPrevPlacement(), q->GetPrevPlacement()) << Replay(seed, ops, cached);
        ASSERT_EQ(p->GetConstrained(), q->GetConstrained()) << Replay(seed, ops, cached);
        sa.push_back(p->GetLeftOrTop());
        sa.push_back(p->GetRightOrBottom());
        sb.push_back(q->GetLeftOrTop());
        sb.push_back(q->GetRightOrBottom());
      }
    }
  }
}

}  // namespace
