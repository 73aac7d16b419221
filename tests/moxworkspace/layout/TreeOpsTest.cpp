// Changing the shape of the tree: insertion, removal, placeholders and reanimation, maximize,
// replacing the tree and majorizing lines.
#include <gtest/gtest.h>

#include <memory>

#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/Splitter.h"
#include "support/layout/FakeLayoutHost.h"
#include "support/layout/FakePanel.h"
#include "support/layout/LayoutChecks.h"

namespace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;
using moxtest::FakePanel;
using moxtest::StructureOK;
using namespace moxworkspace::workspace;

// Each test starts from a fresh host, an empty manager and four fake panels, and builds its own
// tree in the 800 by 600 area.
class TreeOps : public ::testing::Test {
 protected:
  // The root splitter holds the whole tree on its first side, so this returns the top node as a
  // splitter; callers that may meet a frame there check for null first.
  Splitter* RootNodeSplitter() { return lm.GetRootSplitter()->GetLeftOrTop()->AsSplitter(); }

  moxtest::FakeLayoutHost host;
  // The members are built in the order they are declared: the manager takes the host's address, so
  // the host must come first.
  LayoutManagerV1 lm{&host};
  RectT<long> area{0, 0, 800, 600};
  // The panels come after the manager they are built with.
  FakePanel a{&lm}, b{&lm}, c{&lm}, d{&lm};
};

// The second SetRootFrame changes nothing, because the tree already shows a: b stays unparented
// and the frame list still holds only a.
TEST_F(TreeOps, SetRootFrameFillsAnEmptyTreeAndIgnoresAShownOne) {
  lm.SetRootFrame(&a.frame, area);
  EXPECT_EQ(lm.GetRootSplitter()->GetLeftOrTop(), &a.frame);
  EXPECT_EQ(a.host.Rect(), area);
  lm.SetRootFrame(&b.frame, area);
  EXPECT_EQ(lm.GetFrames(), (std::vector<Frame*>{&a.frame}));
  EXPECT_EQ(b.frame.GetParent(), nullptr);
  EXPECT_TRUE(StructureOK(lm));
}

// With nothing of the tree shown, the new frame goes in front of the old tree, which stays hidden.
TEST_F(TreeOps, SetRootFrameOverAHiddenTree) {
  lm.SetRootFrame(&a.frame, area);
  // Removing with a placeholder leaves the tree non-empty but with nothing shown, which is the
  // case under test.
  lm.RemoveFrame(&a.frame, true, true);
  ASSERT_TRUE(StructureOK(lm));
  lm.SetRootFrame(&b.frame, area);
  ASSERT_TRUE(StructureOK(lm));
  // The new top node is a horizontal split: b on top, and the old placeholder below it, still
  // hidden.
  Splitter* s = RootNodeSplitter();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->IsVertical());
  EXPECT_EQ(s->GetLeftOrTop(), &b.frame);
  EXPECT_NE(s->GetRightOrBottom()->AsFrameDataProxy(), nullptr);
  EXPECT_EQ(b.host.Rect(), area);
  // The remembered slot still brings the old frame back.
  lm.ReanimateFrame(lm.FindFrameForReanimation(&a.frame), &a.frame);
  // Reanimation only changes the tree, so a relayout is needed to place the rectangles. The split
  // is horizontal, so a gets the full 800 width and the two heights add up to 600.
  lm.ReLayout(false, true, false);
  EXPECT_TRUE(StructureOK(lm));
  EXPECT_EQ(a.host.Rect().width, 800);
  EXPECT_EQ(a.host.Rect().height + b.host.Rect().height, 600);
}

// A frame added to a tree that holds only a placeholder is shown: the root's mark says so, and a later
// SetRootFrame finds a shown tree and leaves it alone instead of stacking a second frame over it.
TEST_F(TreeOps, AddingToATreeOfOnlyAPlaceholderMarksTheRootShown) {
  // All five insertion types are tried, each with its own host and manager so no state carries
  // between cases.
  for (auto type : {LayoutManager::InsertionTop, LayoutManager::InsertionLeft, LayoutManager::InsertionBottom,
                    LayoutManager::InsertionRight, LayoutManager::InsertionCenter}) {
    SCOPED_TRACE(type);
    moxtest::FakeLayoutHost h;
    LayoutManagerV1 m(&h);
    FakePanel f(&m), g(&m), k(&m);
    m.SetRootFrame(&f.frame, area);
    m.RemoveFrame(&f.frame, true, true);
    // This precondition holds because removing the only frame with a placeholder leaves the root's
    // first side marked hidden.
    ASSERT_FALSE(m.GetRootSplitter()->IsLeftOrTopMarkedVisible());

    // A null target adds the frame relative to the whole tree.
    m.AddFrame(nullptr, type, &g.frame);
    ASSERT_TRUE(StructureOK(m));
    EXPECT_TRUE(m.GetRootSplitter()->IsLeftOrTopMarkedVisible());
    EXPECT_EQ(g.host.Rect(), area);

    // The tree now counts as shown, so this call leaves k unparented and g keeps the full area.
    m.SetRootFrame(&k.frame, area);
    EXPECT_EQ(k.frame.GetParent(), nullptr);
    EXPECT_EQ(m.GetFrames(), (std::vector<Frame*>{&g.frame}));
    EXPECT_EQ(g.host.Rect(), area);
    EXPECT_TRUE(StructureOK(m));
  }
}

TEST_F(TreeOps, AddFrameSplitsOnTheGivenSide) {
  // vertical is the split orientation the case expects, and newFirst says whether the new frame
  // takes the first side.
  struct Case {
    LayoutManager::InsertionType type;
    bool vertical;
    bool newFirst;
  };
  // Top and Bottom give horizontal splits and Left and Right vertical ones. Top and Left put the
  // new frame first. Center is expected to behave like Bottom.
  for (Case c :
       {Case{LayoutManager::InsertionTop, false, true}, Case{LayoutManager::InsertionLeft, true, true},
        Case{LayoutManager::InsertionBottom, false, false}, Case{LayoutManager::InsertionRight, true, false},
        Case{LayoutManager::InsertionCenter, false, false}}) {
    moxtest::FakeLayoutHost h;
    LayoutManagerV1 m(&h);
    FakePanel f(&m), g(&m);
    m.SetRootFrame(&f.frame, area);
    m.AddFrame(&f.frame, c.type, &g.frame);
    ASSERT_TRUE(StructureOK(m)) << c.type;
    Splitter* s = m.GetRootSplitter()->GetLeftOrTop()->AsSplitter();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsVertical(), c.vertical) << c.type;
    EXPECT_EQ(s->GetLeftOrTop(), c.newFirst ? &g.frame : &f.frame) << c.type;
    // Every new split starts with its stored placement halfway.
    EXPECT_FLOAT_EQ(s->GetStoredPlacement(), 0.5f) << c.type;
    // The two frames share the area along the split axis.
    bool axis = !c.vertical;
    // For a vertical split the axis is x: the widths add up to 800 and each frame keeps the full
    // height of 600. For a horizontal split it is the other way round.
    EXPECT_EQ(f.host.Rect().Length(axis) + g.host.Rect().Length(axis), area.Length(axis)) << c.type;
    EXPECT_EQ(f.host.Rect().Length(!axis), area.Length(!axis)) << c.type;
  }
}

TEST_F(TreeOps, AddFrameWithoutTargetSplitsTheRoot) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &b.frame);
  // The tree is a over b. With no target, c goes left of that whole column, so c gets the full 600
  // height and a starts at c's right edge.
  lm.AddFrame(nullptr, LayoutManager::InsertionLeft, &c.frame);
  ASSERT_TRUE(StructureOK(lm));
  Splitter* root = RootNodeSplitter();
  EXPECT_TRUE(root->IsVertical());
  EXPECT_EQ(root->GetLeftOrTop(), &c.frame);
  EXPECT_EQ(c.host.Rect().height, 600);
  EXPECT_EQ(c.host.Rect().left, 0);
  EXPECT_EQ(a.host.Rect().left, c.host.Rect().Right());
  // An empty tree takes the frame as its root.
  moxtest::FakeLayoutHost h;
  LayoutManagerV1 m(&h);
  FakePanel f(&m);
  // The empty manager is given its area first, so the frame added next has an area to fill.
  m.Layout(area, false, false, false);
  m.AddFrame(nullptr, LayoutManager::InsertionLeft, &f.frame);
  EXPECT_EQ(m.GetRootSplitter()->GetLeftOrTop(), &f.frame);
  EXPECT_EQ(f.host.Rect(), area);
  EXPECT_TRUE(StructureOK(m));
}

// A frame that prefers a width gets it when added beside a stretchy one.
TEST_F(TreeOps, NewFrameGetsItsGreatestSnapSize) {
  lm.SetRootFrame(&a.frame, area);
  // b prefers either 150 or 250. The larger, 250, wins, which puts b at 550..800 and leaves a 550
  // wide.
  b.host.snaps = {{150, 0}, {250, 0}};
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  EXPECT_EQ(b.host.Rect(), (RectT<long>(550, 0, 250, 600)));
  EXPECT_EQ(a.host.Rect().width, 550);
  EXPECT_TRUE(StructureOK(lm));
}

// Existing lines stay where they were; only the split frame gives room.
TEST_F(TreeOps, AddingKeepsOtherLinesInPlace) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  // The line is set to x = 300 in pixels and then laid out. Splitting b afterwards adds a
  // horizontal line at y = 300, half of 600, inside b's column only, and the first line stays put.
  RootNodeSplitter()->SetPixelPlacement(300);
  lm.ReLayout(false, true, false);
  lm.AddFrame(&b.frame, LayoutManager::InsertionBottom, &c.frame);
  ASSERT_TRUE(StructureOK(lm));
  EXPECT_EQ(a.host.Rect(), (RectT<long>(0, 0, 300, 600)));
  EXPECT_EQ(b.host.Rect(), (RectT<long>(300, 0, 500, 300)));
  EXPECT_EQ(c.host.Rect(), (RectT<long>(300, 300, 500, 300)));
}

TEST_F(TreeOps, RemoveWithoutPlaceholderCollapsesTheSplit) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  // With no placeholder the split goes away and a hangs straight under the root splitter.
  lm.RemoveFrame(&b.frame, false, false);
  ASSERT_TRUE(StructureOK(lm));
  EXPECT_EQ(lm.GetRootSplitter()->GetLeftOrTop(), &a.frame);
  EXPECT_EQ(a.frame.GetParent(), lm.GetRootSplitter());
  EXPECT_EQ(b.frame.GetParent(), nullptr);
  EXPECT_EQ(a.host.Rect(), area);
  EXPECT_FALSE(lm.HasAnyReanimatableFrames());
  // The last frame leaves an empty tree.
  lm.RemoveFrame(&a.frame, false, false);
  EXPECT_TRUE(lm.GetFrames().empty());
  EXPECT_TRUE(StructureOK(lm));
  // A frame that is not in the tree is ignored.
  lm.RemoveFrame(&c.frame, false, false);
  EXPECT_TRUE(StructureOK(lm));
}

// The space a removed frame leaves is shared out along its row.
TEST_F(TreeOps, RemovedSpaceGoesToTheRow) {
  // The layout is a | b | (c over d). Removing b leaves one vertical line between a and c and one
  // horizontal line between c and d, so two splitters remain.
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  lm.AddFrame(&b.frame, LayoutManager::InsertionRight, &c.frame);
  lm.AddFrame(&c.frame, LayoutManager::InsertionBottom, &d.frame);
  ASSERT_TRUE(StructureOK(lm));
  lm.RemoveFrame(&b.frame, false, false);
  ASSERT_TRUE(StructureOK(lm));
  EXPECT_EQ(a.host.Rect().width + c.host.Rect().width, 800);
  EXPECT_EQ(c.host.Rect().left, a.host.Rect().Right());
  EXPECT_EQ(d.host.Rect().left, c.host.Rect().left);
  EXPECT_EQ(c.host.Rect().height + d.host.Rect().height, 600);
  EXPECT_EQ(lm.GetSplitters().size(), 2u);
}

TEST_F(TreeOps, PlaceholderKeepsTheSlotUntilReanimated) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  Splitter* s = RootNodeSplitter();
  // b's host reports three tab lists, indexed 0 to 2. An unbound placeholder keeps all three as
  // one list of three entries.
  b.host.tabs[0] = {{"console", "a"}};
  b.host.tabs[1] = {{"tools", "b"}};
  b.host.tabs[2] = {{"info", "c"}};
  lm.RemoveFrame(&b.frame, true, false);
  ASSERT_TRUE(StructureOK(lm));
  // The splitter stays where it was, with its second side hidden. a takes the whole area while the
  // slot is remembered.
  EXPECT_EQ(RootNodeSplitter(), s);
  EXPECT_FALSE(s->IsRightOrBottomSubtreeVisible());
  EXPECT_EQ(a.host.Rect(), area);
  EXPECT_TRUE(lm.HasAnyReanimatableFrames());
  // Unbound: the three lists joined, found by any tab type; not found by frame.
  FrameDataProxy* proxy = lm.FindFrameForReanimation(std::string("info"));
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->GetTabData().size(), 3u);
  EXPECT_FALSE(proxy->IsBound());
  EXPECT_EQ(lm.FindFrameForReanimation(&b.frame), nullptr);
  EXPECT_EQ(lm.FindFrameForReanimation(std::string("missing")), nullptr);

  // Any frame can take an unbound slot: c fills b's old place on the right, and the placeholder
  // list becomes empty.
  lm.ReanimateFrame(proxy, &c.frame);
  lm.ReLayout(false, true, false);
  ASSERT_TRUE(StructureOK(lm));
  EXPECT_FALSE(lm.HasAnyReanimatableFrames());
  EXPECT_EQ(s->GetRightOrBottom(), &c.frame);
  EXPECT_TRUE(s->IsVisible());
  EXPECT_EQ(a.host.Rect().width + c.host.Rect().width, 800);
  EXPECT_EQ(c.host.Rect().Right(), 800);
}

TEST_F(TreeOps, BoundPlaceholderStandsForItsFrame) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &b.frame);
  // With the placeholder bound to b, only the entry from list 1 is expected to survive. That is
  // why "console" finds nothing while "tools" and b's own frame both find the placeholder.
  b.host.tabs[0] = {{"console", "a"}};
  b.host.tabs[1] = {{"tools", "b"}};
  lm.RemoveFrame(&b.frame, true, true);
  ASSERT_TRUE(StructureOK(lm));
  FrameDataProxy* proxy = lm.FindFrameForReanimation(&b.frame);
  ASSERT_NE(proxy, nullptr);
  EXPECT_TRUE(proxy->IsBound());
  EXPECT_EQ(proxy->GetTabData(), (TabDataList{{"tools", "b"}}));
  EXPECT_EQ(lm.FindFrameForReanimation(std::string("console")), nullptr);
  EXPECT_EQ(lm.FindFrameForReanimation(std::string("tools")), proxy);
}

// Reanimating deep inside hidden sides shows every side on the way up.
TEST_F(TreeOps, ReanimationShowsTheWayUp) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  lm.AddFrame(&b.frame, LayoutManager::InsertionBottom, &c.frame);
  // Removing c first and b second leaves two placeholders, one nested inside the hidden side of
  // the other.
  lm.RemoveFrame(&c.frame, true, true);
  lm.RemoveFrame(&b.frame, true, true);
  ASSERT_TRUE(StructureOK(lm));
  EXPECT_EQ(a.host.Rect(), area);
  EXPECT_EQ(lm.GetReanimatableFrames().size(), 2u);
  // The expected result: c ends at x = 800 with the full 600 height. So the sides above c are
  // shown again, while b's placeholder stays hidden and is still listed.
  lm.ReanimateFrame(lm.FindFrameForReanimation(&c.frame), &c.frame);
  ASSERT_TRUE(StructureOK(lm));
  lm.ReLayout(false, true, false);
  EXPECT_EQ(c.host.Rect().Right(), 800);
  EXPECT_EQ(c.host.Rect().height, 600);
  EXPECT_EQ(lm.GetReanimatableFrames().size(), 1u);
  // A placeholder that is not listed is refused.
  FrameDataProxy stray(&lm, &d.frame);
  lm.ReanimateFrame(&stray, &d.frame);
  EXPECT_EQ(d.frame.GetParent(), nullptr);
  EXPECT_TRUE(StructureOK(lm));
}

TEST_F(TreeOps, MaximizeHidesOthersAndRestoresExactlyThose) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  lm.AddFrame(&b.frame, LayoutManager::InsertionBottom, &c.frame);
  // c is already hidden before maximizing. Restoring must show only what maximizing hid, so c
  // stays hidden and its show is never called.
  c.host.shown = false;  // hidden before maximizing
  lm.SetMaximizedFrame(&a.frame);
  EXPECT_TRUE(lm.HasMaximizedFrame());
  EXPECT_TRUE(lm.IsTheMaximizedFrame(&a.frame));
  EXPECT_FALSE(b.host.shown);
  EXPECT_EQ(a.host.Rect(), area);
  ASSERT_TRUE(StructureOK(lm));
  lm.SetMaximizedFrame(nullptr);
  EXPECT_FALSE(lm.HasMaximizedFrame());
  EXPECT_TRUE(b.host.shown);
  EXPECT_FALSE(c.host.shown);
  EXPECT_EQ(c.host.showCalls, 0);
  EXPECT_TRUE(StructureOK(lm));
  // Adding a frame ends the maximized state first.
  c.host.shown = true;
  // Maximizing c and then adding d to the tree ends the maximized state, and a and b are shown
  // again.
  lm.SetMaximizedFrame(&c.frame);
  lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &d.frame);
  EXPECT_FALSE(lm.HasMaximizedFrame());
  EXPECT_TRUE(a.host.shown && b.host.shown);
  EXPECT_TRUE(StructureOK(lm));
  // A frame that is not in the tree cannot be maximized.
  FakePanel outsider(&lm);
  // outsider has the manager but is not in the tree, so no frame becomes maximized.
  lm.SetMaximizedFrame(&outsider.frame);
  EXPECT_FALSE(lm.HasMaximizedFrame());
}

TEST_F(TreeOps, FindMajorSplitterClimbsSameOrientation) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);  // V1
  Splitter* v1 = RootNodeSplitter();
  lm.AddFrame(&b.frame, LayoutManager::InsertionBottom, &c.frame);  // H under V1
  Splitter* h = b.frame.GetParent()->AsSplitter();
  // Adding d below c, whose parent is already horizontal, puts the new horizontal split at the top
  // of the column: h2's parent is the vertical v1.
  lm.AddFrame(&c.frame, LayoutManager::InsertionBottom,
              &d.frame);  // H under H: majorized to the top of the column
  ASSERT_TRUE(StructureOK(lm));
  Splitter* h2 = d.frame.GetParent()->AsSplitter();
  // A splitter whose parent has the other orientation is its own major splitter.
  EXPECT_EQ(lm.FindMajorSplitter(v1), v1);
  EXPECT_FALSE(h2->IsVertical());
  EXPECT_EQ(lm.FindMajorSplitter(h2)->GetParent(), v1);
  (void)h;
}

// Majorizing lifts a line up its chain of same-orientation lines, without moving any line.
TEST_F(TreeOps, MajorizeLiftsTheLineAndKeepsPositions) {
  // root -> V1(V2(a, c), b), built by hand since insertion already majorizes.
  Splitter* root = new Splitter(&lm, false);
  // The splitters are linked by hand to get a chain of two vertical splitters, which insertion
  // would never leave behind.
  Splitter* v1 = new Splitter(&lm, true);
  Splitter* v2 = new Splitter(&lm, true);
  // link sets both child pointers and the matching parent pointers. A null child is allowed,
  // because the root splitter only has a first side.
  auto link = [](Splitter* s, LayoutManagerElement* first, LayoutManagerElement* second) {
    s->SetLeftOrTop(first);
    s->SetRightOrBottom(second);
    if (first) first->SetParent(s);
    if (second) second->SetParent(s);
  };
  link(root, v1, nullptr);
  link(v1, v2, &b.frame);
  link(v2, &a.frame, &c.frame);
  // At 0.75 of 800, v1's first side is 600 wide and b gets 200. v2 splits the 600 into a and c of
  // 300 each, as the assertions check.
  v1->SetPlacement(0.75f);
  lm.SwapRoot(root);
  lm.Layout(area, false, true, false);
  ASSERT_TRUE(StructureOK(lm));
  RectT<long> ra = a.host.Rect(), rb = b.host.Rect(), rc = c.host.Rect();
  ASSERT_EQ(ra.width, 300);
  ASSERT_EQ(rb.width, 200);
  EXPECT_EQ(lm.FindMajorSplitter(v2), v1);

  // Majorizing rotates the chain: v2 goes to the top over the whole area, with a first and v1
  // second. v1 now holds c | b in 300..800. Every frame rectangle stays exactly as it was.
  lm.MajorizeSplitter(v2);
  ASSERT_TRUE(StructureOK(lm));
  EXPECT_EQ(root->GetLeftOrTop(), v2);
  EXPECT_EQ(v2->GetRightOrBottom(), v1);
  EXPECT_EQ(v1->GetLeftOrTop(), &c.frame);
  EXPECT_EQ(v2->GetLocation(), area);
  EXPECT_EQ(v1->GetLocation(), (RectT<long>(300, 0, 500, 600)));
  EXPECT_EQ(a.host.Rect(), ra);
  EXPECT_EQ(b.host.Rect(), rb);
  EXPECT_EQ(c.host.Rect(), rc);

  // A splitter under one of the other orientation stays where it is.
  lm.AddFrame(&b.frame, LayoutManager::InsertionBottom, &d.frame);
  Splitter* h = d.frame.GetParent()->AsSplitter();
  Splitter* hParent = h->GetParent()->AsSplitter();
  lm.MajorizeSplitter(h);
  EXPECT_EQ(h->GetParent(), hParent);
  EXPECT_TRUE(StructureOK(lm));
}

TEST_F(TreeOps, SwapRootReplacesTheTreeAndListsItsPlaceholders) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  lm.RemoveFrame(&b.frame, true, true);
  ASSERT_TRUE(lm.HasAnyReanimatableFrames());

  // The new tree holds c and a placeholder on a hidden second side. SwapRoot replaces the tree: a
  // and b's old placeholder drop out, and only the new placeholder is listed.
  Splitter* root = new Splitter(&lm, false);
  Splitter* s = new Splitter(&lm, true);
  FrameDataProxy* proxy = new FrameDataProxy(&lm, TabDataList{{"tools", ""}});
  root->SetLeftOrTop(s);
  s->SetParent(root);
  s->SetLeftOrTop(&c.frame);
  c.frame.SetParent(s);
  s->SetRightOrBottom(proxy);
  proxy->SetParent(s);
  s->SetRightOrBottomVisible(false);
  lm.SwapRoot(root);
  EXPECT_EQ(lm.GetRootSplitter(), root);
  EXPECT_EQ(lm.GetReanimatableFrames(), (std::list<FrameDataProxy*>{proxy}));
  EXPECT_EQ(lm.FindFrameForReanimation(&b.frame), nullptr);
  EXPECT_EQ(a.frame.GetParent(), nullptr);
  EXPECT_TRUE(StructureOK(lm));
  // The placeholder side is hidden, so c fills the whole area after relayout.
  lm.ReLayout(false, true, false);
  EXPECT_EQ(c.host.Rect(), area);
}

TEST_F(TreeOps, AddingAFrameAlreadyInTheTreeMovesIt) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &c.frame);
  // Adding c, which is already in the tree, moves it above b. a has no split below it any more and
  // gets the full 600 height again, giving the frame order a, c, b.
  lm.AddFrame(&b.frame, LayoutManager::InsertionTop, &c.frame);
  ASSERT_TRUE(StructureOK(lm));
  EXPECT_EQ(lm.GetFrames(), (std::vector<Frame*>{&a.frame, &c.frame, &b.frame}));
  EXPECT_EQ(a.host.Rect().height, 600);
  lm.AddFrame(&a.frame, LayoutManager::InsertionTop, &a.frame);  // onto itself: nothing
  EXPECT_TRUE(StructureOK(lm));
  EXPECT_EQ(lm.GetFrames().size(), 3u);
}

// While layout is disabled the tree changes but nothing is placed, and the tree stays well formed.
TEST_F(TreeOps, ChangesWhileLayoutIsDisabled) {
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  // Each change below must keep the tree well formed while no rectangles are placed. The check is
  // that a's placement count stays the same.
  host.layoutEnabled = false;
  int placements = a.host.placements;
  lm.AddFrame(&b.frame, LayoutManager::InsertionBottom, &c.frame);
  EXPECT_TRUE(StructureOK(lm));
  lm.RemoveFrame(&a.frame, true, true);
  EXPECT_TRUE(StructureOK(lm));
  lm.AddFrame(nullptr, LayoutManager::InsertionLeft, &d.frame);
  EXPECT_TRUE(StructureOK(lm));
  lm.RemoveFrame(&c.frame, false, false);
  EXPECT_TRUE(StructureOK(lm));
  EXPECT_EQ(a.host.placements, placements);
  // Once layout is enabled again, one relayout places d | b across the full 800 width.
  host.layoutEnabled = true;
  lm.ReLayout(false, true, false);
  EXPECT_TRUE(StructureOK(lm));
  EXPECT_EQ(d.host.Rect().width + b.host.Rect().width, 800);
}

}  // namespace

namespace {

TEST_F(TreeOps, LayoutNewFrameTellsWhetherTheFrameIsInAVisibleSplit) {
  lm.SetRootFrame(&a.frame, area);
  // A lone root frame is not in a visible split, so the answer is false. It becomes true once a
  // split holds the frame, and stays true while layout is disabled.
  EXPECT_FALSE(lm.LayoutNewFrame(&a.frame));
  lm.AddFrame(&a.frame, LayoutManager::InsertionLeft, &b.frame);
  EXPECT_TRUE(lm.LayoutNewFrame(&b.frame));
  host.layoutEnabled = false;
  EXPECT_TRUE(lm.LayoutNewFrame(&a.frame));
}

// Panel groups and their window's tree may go in either order without leaving dangling links.
TEST(TreeLifetime, FramesAndManagerMayGoInEitherOrder) {
  moxtest::FakeLayoutHost host;
  RectT<long> area(0, 0, 400, 300);
  {
    LayoutManagerV1 lm(&host);
    FakePanel kept(&lm);
    lm.SetRootFrame(&kept.frame, area);
    {
      // gone is destroyed while still in the tree. The structure check then reports a split
      // missing its second child, and kept is removed before the manager goes.
      FakePanel gone(&lm);
      lm.AddFrame(&kept.frame, LayoutManager::InsertionRight, &gone.frame);
    }
    EXPECT_NE(lm.CheckStructure().find("has no second child"), std::string::npos);
    lm.RemoveFrame(&kept.frame, false, false);
  }
  // This panel starts with no manager and takes one when it becomes the root. After that manager
  // is destroyed, the frame is left without a parent and can still be destroyed.
  auto panel = std::make_unique<FakePanel>(nullptr);
  {
    LayoutManagerV1 lm(&host);
    lm.SetRootFrame(&panel->frame, area);
    EXPECT_EQ(panel->frame.GetLayoutManager(), &lm);
  }
  EXPECT_EQ(panel->frame.GetParent(), nullptr);
  panel.reset();
}

}  // namespace
