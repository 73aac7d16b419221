// Where a group would land, or what a neighbour would take over, answered on a copy of the tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "moxworkspace/layout/FrameHostProxy.h"
#include "moxworkspace/layout/FrameZones.h"
#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/ProxyMgrHostInterface.h"
#include "moxworkspace/layout/TouchLayoutManager.h"
#include "support/layout/FakeLayoutHost.h"
#include "support/layout/FakePanel.h"
#include "support/layout/LayoutChecks.h"

namespace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;
using moxtest::FakePanel;
using namespace moxworkspace::workspace;

// The 800 by 600 area, so the expected answers below are halves of 800 and 600 or quarters of
// them: 400, 300, 200 and 150. In these rectangles the third and fourth numbers are width and
// height.
constexpr RectT<long> kArea{0, 0, 800, 600};

// Everything of the real tree a preview must leave alone.
struct Snapshot {
  // Records the tree as a Graphviz dump and the number of reanimatable frames. For each panel, in
  // the order given, it also records the host's placements value, rect, shown flag, layout manager
  // and parent. Two snapshots taken around a preview then show that it touched nothing real.
  explicit Snapshot(LayoutManager& lm, std::vector<FakePanel*> panels) {
    lm.DumpToGraphvis(dump);
    for (FakePanel* p : panels) {
      placements.push_back(p->host.placements);
      rects.push_back(p->host.Rect());
      shown.push_back(p->host.shown);
      managers.push_back(p->frame.GetLayoutManager());
      parents.push_back(p->frame.GetParent());
    }
    reanimatable = lm.GetReanimatableFrames().size();
  }
  // Vectors are compared element by element, so both snapshots must be built from the same panel
  // list in the same order, as every caller does with All().
  bool operator==(Snapshot const& o) const {
    return dump.str() == o.dump.str() && placements == o.placements && rects == o.rects && shown == o.shown &&
           managers == o.managers && parents == o.parents && reanimatable == o.reanimatable;
  }
  std::ostringstream dump;
  std::vector<int> placements;
  std::vector<RectT<long>> rects;
  std::vector<bool> shown;
  std::vector<LayoutManager*> managers;
  std::vector<LayoutManagerElement*> parents;
  size_t reanimatable = 0;
};

// One LayoutManagerV1 over a fake host, with four panels bound to it and one dragged group bound
// to none.
class Previews : public ::testing::Test {
 protected:
  // a | b above c | d in the whole area.
  void BuildGrid() {
    // Traced: a alone fills 800x600. Inserting c below a gives a (0,0,800,300) and c
    // (0,300,800,300). Inserting b right of a halves a's row, and inserting d right of c halves
    // c's row, so each panel gets one 400x300 quarter.
    lm.SetRootFrame(&a.frame, kArea);
    lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &c.frame);
    lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
    lm.AddFrame(&c.frame, LayoutManager::InsertionRight, &d.frame);
    ASSERT_TRUE(moxtest::StructureOK(lm));
    ASSERT_EQ(a.host.Rect(), RectT<long>(0, 0, 400, 300));
    ASSERT_EQ(d.host.Rect(), RectT<long>(400, 300, 400, 300));
  }

  // g is included so a snapshot also catches a preview placing or reparenting the dragged group
  // itself.
  std::vector<FakePanel*> All() { return {&a, &b, &c, &d, &g}; }

  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm{&host};
  FakePanel a{&lm}, b{&lm}, c{&lm}, d{&lm};
  // The dragged group, in no tree.
  FakePanel g{nullptr};
};

TEST_F(Previews, AddFrameAnswersWhereTheGroupWouldLand) {
  lm.SetRootFrame(&a.frame, kArea);
  Snapshot const before(lm, All());
  // With a alone, inserting left of the whole tree (null target) takes the left half, 400 of 800
  // wide. Inserting below a takes its bottom half, 300 of 600 high.
  EXPECT_EQ(lm.PreviewAddFrame(nullptr, LayoutManager::InsertionLeft, &g.frame), RectT<long>(0, 0, 400, 600));
  EXPECT_EQ(lm.PreviewAddFrame(&a.frame, LayoutManager::InsertionBottom, &g.frame),
            RectT<long>(0, 300, 800, 300));
  EXPECT_TRUE(Snapshot(lm, All()) == before);
  EXPECT_TRUE(moxtest::StructureOK(lm));

  // The preview agrees with the real insertion.
  lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &g.frame);
  // The real AddFrame gives g the same rect the preview answered.
  EXPECT_EQ(g.host.Rect(), RectT<long>(0, 300, 800, 300));
}

TEST_F(Previews, AddFrameInsideAGrid) {
  BuildGrid();
  Snapshot const before(lm, All());
  struct Case {
    FakePanel* target;
    LayoutManager::InsertionType type;
    RectT<long> expected;
  };
  // Each case halves the target's 400x300 cell along the insertion side. For example, b at (400,0)
  // split right leaves the new group x 600..800, 200 wide. The null target splits the whole area,
  // so inserting right takes (400,0,400,600).
  for (Case c : {Case{&a, LayoutManager::InsertionTop, {0, 0, 400, 150}},
                 Case{&b, LayoutManager::InsertionRight, {600, 0, 200, 300}},
                 Case{&c, LayoutManager::InsertionLeft, {0, 300, 200, 300}},
                 Case{&d, LayoutManager::InsertionBottom, {400, 450, 400, 150}},
                 Case{nullptr, LayoutManager::InsertionRight, {400, 0, 400, 600}}}) {
    // The panel is mapped to its frame; null stays null for the beside-the-whole-tree case.
    EXPECT_EQ(lm.PreviewAddFrame(c.target ? &c.target->frame : nullptr, c.type, &g.frame), c.expected)
        << "type " << c.type;
  }
  EXPECT_TRUE(Snapshot(lm, All()) == before);
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

// A group dragged within its own window leaves its old place before it lands.
TEST_F(Previews, AddFrameOfAGroupAlreadyInTheWindow) {
  BuildGrid();
  Snapshot const before(lm, All());
  // b is already in the tree, so the preview first takes b out: a widens to (0,0,800,300).
  // Splitting a at the bottom then answers (0,150,800,150).
  EXPECT_EQ(lm.PreviewAddFrame(&a.frame, LayoutManager::InsertionBottom, &b.frame),
            RectT<long>(0, 150, 800, 150));
  // A frame inserted beside itself answers an empty rect.
  EXPECT_EQ(lm.PreviewAddFrame(&a.frame, LayoutManager::InsertionLeft, &a.frame), RectT<long>());
  EXPECT_TRUE(Snapshot(lm, All()) == before);
  // The real move agrees with the preview traced above.
  lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &b.frame);
  EXPECT_TRUE(moxtest::StructureOK(lm));
  EXPECT_EQ(b.host.Rect(), RectT<long>(0, 150, 800, 150));
}

TEST_F(Previews, RemoveFrameAnswersWhatTheNeighbourTakesOver) {
  BuildGrid();
  Snapshot const before(lm, All());
  struct Case {
    FakePanel* removed;
    FakePanel* neighbour;
    RectT<long> expected;
  };
  // Without a named neighbour, the sibling takes over the removed cell: a or b gets the whole top
  // row, and c gets the bottom row when d goes. A named neighbour that is not the sibling answers
  // its rect after the removal, so c keeps (0,300,400,300). Naming the removed frame itself, or g,
  // which is outside the tree, answers empty.
  for (Case c : {Case{&b, nullptr, {0, 0, 800, 300}}, Case{&a, nullptr, {0, 0, 800, 300}},
                 Case{&d, nullptr, {0, 300, 800, 300}}, Case{&a, &c, {0, 300, 400, 300}}, Case{&a, &a, {}},
                 Case{&a, &g, {}}}) {
    EXPECT_EQ(lm.PreviewRemoveFrame(&c.removed->frame, c.neighbour ? &c.neighbour->frame : nullptr),
              c.expected);
  }
  // A null frame, or a removed frame not in the tree, answers empty.
  EXPECT_EQ(lm.PreviewRemoveFrame(nullptr, nullptr), RectT<long>());
  EXPECT_EQ(lm.PreviewRemoveFrame(&g.frame, &a.frame), RectT<long>());
  EXPECT_TRUE(Snapshot(lm, All()) == before);
  EXPECT_TRUE(moxtest::StructureOK(lm));

  // The preview agrees with the real removal.
  lm.RemoveFrame(&b.frame, false, false);
  EXPECT_EQ(a.host.Rect(), RectT<long>(0, 0, 800, 300));
}

// Taking away a frame whose sibling is a whole subtree: no single frame takes over, unless one is named.
TEST_F(Previews, RemoveFrameNextToASubtree) {
  // a | (b above c): a (0,0,400,600), b (400,0,400,300), c (400,300,400,300).
  lm.SetRootFrame(&a.frame, kArea);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  lm.AddFrame(&b.frame, LayoutManager::InsertionBottom, &c.frame);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  // a's sibling is the b/c subtree, which spreads over the whole area. Named, b becomes the top
  // half of 800x600.
  EXPECT_EQ(lm.PreviewRemoveFrame(&a.frame, nullptr), RectT<long>());
  EXPECT_EQ(lm.PreviewRemoveFrame(&a.frame, &b.frame), RectT<long>(0, 0, 800, 300));
  // b's sibling is the single frame c, which takes the whole right column.
  EXPECT_EQ(lm.PreviewRemoveFrame(&b.frame, nullptr), RectT<long>(400, 0, 400, 600));
}

TEST_F(Previews, TargetsOutsideTheTreeAnswerNothing) {
  lm.SetRootFrame(&a.frame, kArea);
  // stranger is bound to lm but never inserted, so as a target it counts as outside the tree.
  FakePanel stranger(&lm);
  EXPECT_EQ(lm.PreviewAddFrame(&stranger.frame, LayoutManager::InsertionLeft, &g.frame), RectT<long>());
  // A null dragged group answers empty.
  EXPECT_EQ(lm.PreviewAddFrame(&a.frame, LayoutManager::InsertionLeft, nullptr), RectT<long>());

  // An empty tree: the group would fill the whole area.
  LayoutManagerV1 empty(&host);
  // Laying out the empty manager gives it the area that the add preview answers in full.
  empty.Layout(kArea, false, true, false);
  EXPECT_EQ(empty.PreviewAddFrame(nullptr, LayoutManager::InsertionLeft, &g.frame), kArea);
  EXPECT_EQ(empty.PreviewRemoveFrame(&a.frame, nullptr), RectT<long>());

  // A manager of no variant has nothing to copy itself into.
  LayoutManager plain(&host);
  FakePanel p(&plain);
  plain.SetRootFrame(&p.frame, kArea);
  EXPECT_EQ(plain.PreviewAddFrame(nullptr, LayoutManager::InsertionLeft, &g.frame), RectT<long>());
  EXPECT_EQ(plain.PreviewRemoveFrame(&p.frame, nullptr), RectT<long>());
}

// Adding or removing a frame ends a maximized state, so the preview counts every group as shown again.
TEST_F(Previews, AnswersAsIfNothingWereMaximized) {
  BuildGrid();
  // a is maximized, yet the answers below are those of the unmaximized grid: a takes b's row, and
  // the top half of d is 150 high. The maximized state itself survives the previews.
  lm.SetMaximizedFrame(&a.frame);
  Snapshot const before(lm, All());
  EXPECT_EQ(lm.PreviewRemoveFrame(&b.frame, nullptr), RectT<long>(0, 0, 800, 300));
  EXPECT_EQ(lm.PreviewAddFrame(&d.frame, LayoutManager::InsertionTop, &g.frame),
            RectT<long>(400, 300, 400, 150));
  EXPECT_TRUE(Snapshot(lm, All()) == before);
  EXPECT_TRUE(lm.IsTheMaximizedFrame(&a.frame));
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

// Placeholders are not copied, so a preview never brings a removed group back, and the real ones stay.
TEST_F(Previews, PlaceholdersStayOutOfTheCopy) {
  BuildGrid();
  // Removing b with both flags true leaves a placeholder for b: HasAnyReanimatableFrames holds
  // below, and a takes the whole top row.
  lm.RemoveFrame(&b.frame, true, true);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  ASSERT_EQ(a.host.Rect(), RectT<long>(0, 0, 800, 300));
  Snapshot const before(lm, All());
  // The placeholder takes no room in the copy, so splitting a's 800-wide row gives 400 to the new
  // group. Removing c lets d take the bottom row.
  EXPECT_EQ(lm.PreviewAddFrame(&a.frame, LayoutManager::InsertionRight, &g.frame),
            RectT<long>(400, 0, 400, 300));
  EXPECT_EQ(lm.PreviewRemoveFrame(&c.frame, nullptr), RectT<long>(0, 300, 800, 300));
  // a's sibling slot holds only the placeholder.
  EXPECT_EQ(lm.PreviewRemoveFrame(&a.frame, nullptr), RectT<long>());
  // With a gone, the c|d row fills the whole area, so c answers its left half, (0,0,400,600).
  EXPECT_EQ(lm.PreviewRemoveFrame(&a.frame, &c.frame), RectT<long>(0, 0, 400, 600));
  EXPECT_TRUE(Snapshot(lm, All()) == before);
  EXPECT_TRUE(lm.HasAnyReanimatableFrames());
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

// The tree lies inside the window's static bars, and so does the preview.
TEST_F(Previews, StaticBordersAndVariants) {
  // The bar is fixed at the top; the assert on a shows it takes a 30-high strip, leaving
  // (0,30,800,570) for the tree.
  FakePanel bar(&lm, {100, 30});
  lm.SetStaticBorderFrame(&bar.frame, kArea, LayoutManager::InsertionTop, true);
  lm.SetRootFrame(&a.frame, kArea);
  ASSERT_EQ(a.host.Rect(), RectT<long>(0, 30, 800, 570));
  // The whole-tree insertion halves the area inside the bar: 400 wide, still starting at y 30.
  EXPECT_EQ(lm.PreviewAddFrame(nullptr, LayoutManager::InsertionLeft, &g.frame),
            RectT<long>(0, 30, 400, 570));
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  EXPECT_EQ(lm.PreviewRemoveFrame(&b.frame, nullptr), RectT<long>(0, 30, 800, 570));

  // The touch variant with its own host: t1 above t2, each 800x300.
  moxtest::FakeLayoutHost touchHost;
  TouchLayoutManager touch(&touchHost);
  FakePanel t1(&touch), t2(&touch);
  touch.SetRootFrame(&t1.frame, kArea);
  touch.AddFrame(&t1.frame, LayoutManager::InsertionBottom, &t2.frame);
  // Inserting right of t2 takes the right half of the bottom row. Removing t1 gives t2 the whole
  // 800x600.
  EXPECT_EQ(touch.PreviewAddFrame(&t2.frame, LayoutManager::InsertionRight, &g.frame),
            RectT<long>(400, 300, 400, 300));
  EXPECT_EQ(touch.PreviewRemoveFrame(&t1.frame, nullptr), kArea);
}

// A preview answers what the real operation then does, whatever state the window is in: here each state is
// built twice, once to ask the preview and once to carry the operation out.
TEST(PreviewsMatchTheOperation, InEveryState) {
  // Each World owns its host, manager and panels, so the previewed world and the performed world
  // share no state.
  struct World {
    moxtest::FakeLayoutHost host;
    LayoutManagerV1 lm{&host};
    FakePanel a{&lm}, b{&lm}, c{&lm}, bar{&lm, {100, 30}};
    FakePanel g{nullptr};
    // a | b above c, in the whole area.
    void Grid() {
      lm.SetRootFrame(&a.frame, kArea);
      lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &c.frame);
      lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
    }
    void Bar() { lm.SetStaticBorderFrame(&bar.frame, kArea, LayoutManager::InsertionTop, true); }
  };
  struct Case {
    char const* state;
    std::function<void(World&)> build;
    bool add;  // else remove b and read what a takes over
    LayoutManager::InsertionType type;
    bool targetNone;  // add beside the whole tree rather than beside c
  };
  // maximizedThenResized lays the window out at 1000 by 700 after a is maximized.
  RectT<long> const larger{0, 0, 1000, 700};
  auto maximizedThenResized = [&](World& w) {
    w.Grid();
    w.lm.SetMaximizedFrame(&w.a.frame);
    w.lm.Layout(larger, false, false, false);
  };
  // The bar sits over a tree whose only frame has been replaced by a placeholder.
  auto onlyPlaceholderUnderBar = [](World& w) {
    w.Bar();
    w.lm.SetRootFrame(&w.a.frame, kArea);
    w.lm.RemoveFrame(&w.a.frame, true, true);
  };
  // All three hosts are hidden, then the tree is laid out again.
  auto everythingHiddenUnderBar = [](World& w) {
    w.Bar();
    w.Grid();
    for (FakePanel* p : {&w.a, &w.b, &w.c}) p->host.ShowFrame(false);
    w.lm.ReLayout(false, true, false);
  };
  auto barAndMaximizedThenResized = [&](World& w) {
    w.Bar();
    maximizedThenResized(w);
  };
  std::vector<Case> const cases = {
      {"maximized, resized", maximizedThenResized, true, LayoutManager::InsertionTop, false},
      {"maximized, resized", maximizedThenResized, true, LayoutManager::InsertionLeft, true},
      {"maximized, resized", maximizedThenResized, false, LayoutManager::InsertionTop, false},
      {"bar, maximized, resized", barAndMaximizedThenResized, true, LayoutManager::InsertionRight, false},
      {"bar, maximized, resized", barAndMaximizedThenResized, false, LayoutManager::InsertionTop, false},
      {"bar over a placeholder", onlyPlaceholderUnderBar, true, LayoutManager::InsertionLeft, true},
      {"bar over hidden groups", everythingHiddenUnderBar, true, LayoutManager::InsertionBottom, true},
  };
  for (Case const& c : cases) {
    // Each case is labelled by state, operation and numeric insertion type, since several cases
    // share a state.
    SCOPED_TRACE(std::string(c.state) + (c.add ? " add " : " remove ") + std::to_string(c.type));
    // Both worlds are built by the same lambda. One is only asked; the other carries the operation
    // out, and its resulting rect must equal the answer.
    World previewed, done;
    c.build(previewed);
    c.build(done);
    if (c.add) {
      // The target is taken from the previewed world's own panels; the same choice is mapped to
      // done's panels on the next line.
      Frame* target = c.targetNone ? nullptr : &previewed.c.frame;
      RectT<long> const preview = previewed.lm.PreviewAddFrame(target, c.type, &previewed.g.frame);
      done.lm.AddFrame(c.targetNone ? nullptr : &done.c.frame, c.type, &done.g.frame);
      ASSERT_TRUE(moxtest::StructureOK(done.lm));
      EXPECT_EQ(preview, done.g.host.Rect());
    } else {
      // Previews removing b with a named, then compares the answer with a's rect after the real
      // removal.
      RectT<long> const preview = previewed.lm.PreviewRemoveFrame(&previewed.b.frame, &previewed.a.frame);
      done.lm.RemoveFrame(&done.b.frame, false, false);
      ASSERT_TRUE(moxtest::StructureOK(done.lm));
      EXPECT_EQ(preview, done.a.host.Rect());
    }
  }
}

TEST(FrameHostProxy, RecordsPlacementsAndFollowsWithItsRectangles) {
  moxtest::FakeFrameHost source;
  source.snaps = {{100, 0}};
  FrameZones at;
  // The source group sits at (100,50) and is 200 wide and 120 high.
  at[FrameZones::kWhole] = RectT<long>(100, 50, 200, 120);
  source.SetSizeAndPos(at);

  FrameHostProxy proxy(&source);
  EXPECT_EQ(proxy.GetSource(), &source);
  EXPECT_TRUE(proxy.IsFrameShown());
  // Nothing has been recorded yet, so the recorded rect is empty while the frame rect is read from
  // the source.
  EXPECT_EQ(proxy.GetRecordedRect(), RectT<long>());
  EXPECT_EQ(proxy.GetFrameLocalRect(), RectT<long>(100, 50, 200, 120));
  EXPECT_EQ(proxy.GetTabWellGlobalRect(), RectT<long>(100, 50, 200, 20));
  // Only the geometry of the source is borrowed: no minimum, snap sizes, tab data or host data.
  EXPECT_EQ(proxy.GetMinimumSize(), PointT<long>(0, 0));
  std::vector<PointT<long>> snaps;
  proxy.GetSnapSizes(snaps);
  EXPECT_TRUE(snaps.empty());
  EXPECT_EQ(proxy.GetHostData(), nullptr);
  TabDataList t1, t2, t3;
  source.tabs[0] = {{"console", ""}};
  proxy.DoGetTabData(t1, t2, t3);
  EXPECT_TRUE(t1.empty());
  // The tab panel lies below a 20-high tab well: (0,0,50,50) becomes (0,20,50,30).
  EXPECT_EQ(proxy.FrameRectToTabPanelRect({0, 0, 50, 50}), RectT<long>(0, 20, 50, 30));

  FrameZones moved;
  moved[FrameZones::kWhole] = RectT<long>(130, 40, 300, 200);
  proxy.SetSizeAndPos(moved);
  // The proxy records the new whole rect and reports it as its frame rect.
  EXPECT_EQ(proxy.GetRecordedRect(), RectT<long>(130, 40, 300, 200));
  EXPECT_EQ(proxy.GetFrameLocalRect(), RectT<long>(130, 40, 300, 200));
  // The tab well and tab panel move to the proxy's position but keep the source's size: 200 wide,
  // with a panel height of 120 minus the 20 of the well.
  EXPECT_EQ(proxy.GetTabWellGlobalRect(), RectT<long>(130, 40, 200, 20));
  EXPECT_EQ(proxy.GetTabPanelFrameGlobalRect(), RectT<long>(130, 60, 200, 100));
  // Hiding the proxy leaves the source shown and not moved.
  proxy.ShowFrame(false);
  EXPECT_FALSE(proxy.IsFrameShown());
  EXPECT_TRUE(source.shown);
  EXPECT_EQ(source.Rect(), RectT<long>(100, 50, 200, 120));

  // A default ProxyMgrHostInterface has layout and splitter snapping on and zero tab minimums.
  ProxyMgrHostInterface window;
  EXPECT_TRUE(window.GetLayoutEnabled());
  EXPECT_TRUE(window.GetSplitterSnappingEnabled());
  EXPECT_EQ(window.GetTabMinWidth(), 0);
  EXPECT_EQ(window.GetTabMinHeight(), 0);
}

}  // namespace
