// The tree's nodes on their own: placement arithmetic, size combination, lists, structure check, dump.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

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
using namespace moxworkspace::workspace;

// A fresh manager has an empty root splitter, and the Graphvis dump is then only its header and
// closing brace.
TEST(LayoutTree, NewManagerIsEmptyWithDefaultSizes) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  EXPECT_EQ(lm.GetRootSplitter()->GetLeftOrTop(), nullptr);
  EXPECT_TRUE(lm.GetFrames().empty());
  EXPECT_TRUE(lm.GetSplitters().empty());
  EXPECT_EQ(lm.GetBorderSize(), 1);
  EXPECT_EQ(lm.GetSplitterHalfWidth(), 2);
  EXPECT_FALSE(lm.HasAnyReanimatableFrames());
  EXPECT_TRUE(moxtest::StructureOK(lm));
  std::ostringstream dump;
  lm.DumpToGraphvis(dump);
  EXPECT_EQ(dump.str(), "digraph MOXLayoutManager {\n}");
}

TEST(LayoutTree, PlacementArithmetic) {
  Splitter s(nullptr, true);
  // A vertical splitter measures along x: 0.25 of width 100 puts the line at 25 and leaves 25 and
  // 75 for the two sides.
  s.SetLocation(RectT<long>(0, 0, 100, 50));
  s.SetPlacement(0.25f);
  long first = 0, second = 0;
  s.GetPlacementSizes(first, second);
  EXPECT_EQ(s.GetPixelPlacement(), 25);
  EXPECT_EQ(first, 25);
  EXPECT_EQ(second, 75);
  // Moving the left edge to 10 moves the pixel line to 10 + 25 = 35 while the stored fraction
  // stays 0.25.
  s.SetLocation(RectT<long>(10, 0, 100, 50));
  EXPECT_EQ(s.GetPixelPlacement(), 35);

  struct Case {
    long pixel;
    float expected;
  };
  // Pixels are measured from the left edge at 10: 60 gives (60 - 10) / 100 = 0.5, 10 and 110 give
  // the ends, and 0 or 210 beyond them clamp to 0 and 1.
  for (Case c : {Case{210, 1.0f}, Case{0, 0.0f}, Case{60, 0.5f}, Case{10, 0.0f}, Case{110, 1.0f}}) {
    s.SetPixelPlacement(c.pixel);
    EXPECT_FLOAT_EQ(s.GetStoredPlacement(), c.expected) << "pixel " << c.pixel;
  }
  // A horizontal splitter measures along y.
  Splitter h(nullptr, false);
  h.SetLocation(RectT<long>(0, 40, 500, 200));
  h.SetPlacement(0.5f);
  // Measured along y, 40 plus half of 200 gives 140; CalcPlacement(90) yields (90 - 40) / 200 =
  // 0.25 and returns true.
  EXPECT_EQ(h.GetPixelPlacement(), 140);
  float p = 0;
  EXPECT_TRUE(h.CalcPlacement(90, p));
  EXPECT_FLOAT_EQ(p, 0.25f);
  // Nothing happens on a zero length.
  Splitter z(nullptr, true);
  z.SetPlacement(0.7f);
  z.SetPixelPlacement(10);
  EXPECT_FLOAT_EQ(z.GetStoredPlacement(), 0.7f);
  EXPECT_FALSE(z.CalcPlacement(10, p));
  // SetPlacement and SetPlacementNormalize both clamp into [0, 1], and NaN becomes the middle,
  // 0.5.
  z.SetPlacement(-3.0f);
  EXPECT_FLOAT_EQ(z.GetStoredPlacement(), 0.0f);
  z.SetPlacementNormalize(4.0f);
  EXPECT_FLOAT_EQ(z.GetStoredPlacement(), 1.0f);
  z.SetPlacement(std::nanf(""));
  EXPECT_FLOAT_EQ(z.GetStoredPlacement(), 0.5f);
}

// The effective placement keeps both children at their minimum sizes, and falls back to the middle when
// they cannot both fit.
TEST(LayoutTree, EffectivePlacementHonoursMinimumSizes) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  FakePanel a(&lm, {100, 10}), b(&lm, {150, 10});
  Splitter s(&lm, true);
  s.SetLeftOrTop(&a.frame);
  s.SetRightOrBottom(&b.frame);
  struct Case {
    long width;
    float stored;
    float expected;
  };
  // At width 1000 with minimums 100 and 150 the line must lie in [0.1, 0.85]: 0.05 rises to 100 /
  // 1000 and 0.95 drops to 850 / 1000. At width 200 the two need 250, so 0.5 is used. The stored
  // value is left as set.
  for (Case c :
       {Case{1000, 0.05f, 0.1f}, Case{1000, 0.95f, 0.85f}, Case{1000, 0.4f, 0.4f}, Case{200, 0.9f, 0.5f}}) {
    s.SetLocation(RectT<long>(0, 0, c.width, 100));
    s.SetPlacement(c.stored);
    EXPECT_FLOAT_EQ(s.GetPlacement(), c.expected) << c.width << " " << c.stored;
    EXPECT_FLOAT_EQ(s.GetStoredPlacement(), c.stored);
  }
  // A hidden side lifts the constraint.
  s.SetRightOrBottomVisible(false);
  s.SetLocation(RectT<long>(0, 0, 200, 100));
  // With the right side hidden, 0.9 is returned unchanged even at width 200.
  EXPECT_FLOAT_EQ(s.GetPlacement(), 0.9f);
  s.SetLeftOrTop(nullptr);
  s.SetRightOrBottom(nullptr);
}

TEST(LayoutTree, SizeQueriesCombineVisibleChildren) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  FakePanel a(&lm, {100, 40}), b(&lm, {150, 70});
  b.host.snaps = {{300, 0}};
  a.host.snaps = {{0, 90}};
  Splitter v(&lm, true);
  v.SetLeftOrTop(&a.frame);
  v.SetRightOrBottom(&b.frame);
  v.SetLocation(RectT<long>(0, 0, 1000, 500));
  v.SetPlacement(0.4f);
  // Split vertically, widths add (100 + 150 = 250) and the height is the larger minimum, 70; split
  // horizontally, heights add (40 + 70 = 110) and the width is the larger, 150.
  EXPECT_EQ(v.GetMinimumSize(), (PointT<long>(250, 70)));
  v.SetVertical(false);
  EXPECT_EQ(v.GetMinimumSize(), (PointT<long>(150, 110)));
  v.SetVertical(true);
  std::vector<PointT<long>> snaps;
  v.GetSnapSizes(snaps);
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_EQ(snaps[0], (PointT<long>(0, 90)));
  // The second side's width 300 is offset by the line at 400, giving 700; the first side's (0, 90)
  // passes unchanged.
  EXPECT_EQ(snaps[1], (PointT<long>(700, 0)));  // shifted by the line at 400

  a.frame.SetConstraintSize(true);  // wants height 90: not stretchy in y
  b.frame.SetConstraintSize(true);  // wants width 300: not stretchy in x
  // false asks about x and true about y: a is still stretchy in x and b in y, so the splitter is
  // stretchy on both.
  EXPECT_TRUE(v.IsStretchy(false));
  EXPECT_TRUE(v.IsStretchy(true));
  PointT<long> c;
  v.GetConstraintSize(c);
  // a's width falls back to its minimum 100 and is added to b's 300; the height is the larger of
  // a's 90 and b's minimum 70.
  EXPECT_EQ(c, (PointT<long>(100 + 300, 90)));
  v.SetLeftOrTopVisible(false);
  EXPECT_FALSE(v.IsStretchy(false));
  // With a hidden only b counts: no side is stretchy in x, and the minimum is b's alone.
  EXPECT_EQ(v.GetMinimumSize(), (PointT<long>(150, 70)));
  v.SetLeftOrTop(nullptr);
  v.SetRightOrBottom(nullptr);
}

TEST(LayoutTree, NearestAndGreatestSnapSizes) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  FakePanel f(&lm);
  f.host.zones[5] = RectT<long>(0, 0, 290, 100);
  struct Case {
    std::vector<PointT<long>> snaps;
    long nearest;
    long greatest;
  };
  // The current width is 290, taken from zone 5. Against 200 and 300 the nearer is 300; 280 and
  // 300 are both 10 away, so the first listed wins; the greatest is the largest width; no snaps
  // give zero.
  std::vector<Case> cases = {{{{200, 0}, {300, 0}}, 300, 300},
                             {{{280, 0}, {300, 0}}, 280, 300},  // a tie keeps the earlier entry
                             {{{300, 0}, {280, 0}}, 300, 300},
                             {{}, 0, 0}};
  for (auto const& c : cases) {
    f.host.snaps = c.snaps;
    PointT<long> n, g;
    f.frame.GetNearestSnapSize(n);
    f.frame.GetGreatestSnapSize(g);
    EXPECT_EQ(n, (PointT<long>(c.nearest, 0)));
    EXPECT_EQ(g, (PointT<long>(c.greatest, 0)));
  }
  // The constraint falls back to the minimum on an axis without preference, which then stretches.
  f.host.snaps = {{300, 0}};
  f.frame.SetConstraintSize(true);
  // The width comes from the snap; no snap gives a height, so f's minimum height 50 is used and y
  // stays stretchy.
  EXPECT_EQ(f.frame.GetConstraintSize(), (PointT<long>(300, 50)));
  EXPECT_FALSE(f.frame.IsStretchy(false));
  EXPECT_TRUE(f.frame.IsStretchy(true));
  // A hidden frame keeps no preference.
  f.host.shown = false;
  f.frame.SetConstraintSize(true);
  EXPECT_EQ(f.frame.GetConstraintSize(), (PointT<long>(0, 0)));
  EXPECT_TRUE(f.frame.IsStretchy(false));
}

TEST(LayoutTree, FrameAllowsSnappingOnlyAtItsPreferredOrMinimumSize) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  FakePanel f(&lm, {100, 50}), other(&lm);
  f.host.snaps = {{300, 0}};
  f.host.zones[5] = RectT<long>(0, 0, 290, 100);
  f.frame.SetConstraintSize(true);
  // Width 290 is neither the preferred 300 nor the minimum 100, so snapping is refused unless f
  // itself is passed; at 300 or 100 it is allowed for another frame.
  EXPECT_FALSE(f.frame.AllowSnapping(false, nullptr));
  EXPECT_TRUE(f.frame.AllowSnapping(false, &f.frame));
  EXPECT_FALSE(f.frame.AllowSnapping(true, nullptr));  // stretchy in y
  f.host.zones[5] = RectT<long>(0, 0, 300, 100);
  EXPECT_TRUE(f.frame.AllowSnapping(false, &other.frame));
  f.host.zones[5] = RectT<long>(0, 0, 100, 100);
  EXPECT_TRUE(f.frame.AllowSnapping(false, &other.frame));
}

TEST(LayoutTree, DrawRectAndHitTest) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  FakePanel a(&lm), b(&lm);
  Splitter s(&lm, true);
  s.SetLocation(RectT<long>(0, 0, 400, 300));
  s.SetPlacement(0.5f);
  EXPECT_EQ(s.GetDrawRect(), (RectT<long>(200, 0, 0, 300)));  // no child: a bare line
  EXPECT_FALSE(s.ContainsPoint(200, 10));
  s.SetLeftOrTop(&a.frame);
  s.SetRightOrBottom(&b.frame);
  // With both children the line widens by the half width 2 on each side and reaches 2 past top and
  // bottom; hits cover x 198 to 201, so 197 and 202 miss.
  EXPECT_EQ(s.GetDrawRect(), (RectT<long>(198, -2, 4, 304)));
  EXPECT_TRUE(s.ContainsPoint(198, 0));
  EXPECT_TRUE(s.ContainsPoint(201, 299));
  EXPECT_FALSE(s.ContainsPoint(202, 10));
  EXPECT_FALSE(s.ContainsPoint(197, 10));
  s.SetLeftOrTop(nullptr);
  s.SetRightOrBottom(nullptr);
}

TEST(LayoutTree, ListsAndDump) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  FakePanel a(&lm), b(&lm), c(&lm);
  lm.SetRootFrame(&a.frame, RectT<long>(0, 0, 800, 600));
  std::ostringstream one;
  lm.DumpToGraphvis(one);
  EXPECT_EQ(one.str(), "digraph MOXLayoutManager {\n1 [shape=box,label=\"Frame\"];\n}");

  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  lm.AddFrame(&b.frame, LayoutManager::InsertionBottom, &c.frame);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  // Frames are listed in insertion order and splitters from the root down, so the vertical root
  // comes before the horizontal one inside it.
  EXPECT_EQ(lm.GetFrames(), (std::vector<Frame*>{&a.frame, &b.frame, &c.frame}));
  std::vector<Splitter*> splitters = lm.GetSplitters();
  ASSERT_EQ(splitters.size(), 2u);
  Splitter* v = splitters[0];
  Splitter* h = splitters[1];
  EXPECT_TRUE(v->IsVertical());
  EXPECT_FALSE(h->IsVertical());

  std::ostringstream expected;
  // Nodes are numbered depth first from the root splitter: its children get 2 and 3, and the
  // nested splitter's children get 4 and 5.
  expected << "digraph MOXLayoutManager {\n"
           << "1 [label=\"V Split s:" << v->GetPixelPlacement() << " l:0 t:0 b:600 r:800\"];\n"
           << "1 -> 2;\n1 -> 3;\n"
           << "2 [shape=box,label=\"Frame\"];\n"
           << "3 [label=\"--H Split-- s:" << h->GetPixelPlacement() << " l:" << h->GetLocation().left
           << " t:0 b:600 r:800\"];\n"
           << "3 -> 4;\n3 -> 5;\n"
           << "4 [shape=box,label=\"Frame\"];\n"
           << "5 [shape=box,label=\"Frame\"];\n}";
  std::ostringstream dump;
  lm.DumpToGraphvis(dump);
  EXPECT_EQ(dump.str(), expected.str());

  // A hidden side takes its splitter off the list of lines; a placeholder gets a line in the dump.
  lm.RemoveFrame(&c.frame, true, false);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  EXPECT_EQ(lm.GetSplitters().size(), 1u);
  EXPECT_EQ(lm.GetFrames().size(), 2u);
  std::ostringstream withPlaceholder;
  lm.DumpToGraphvis(withPlaceholder);
  EXPECT_NE(withPlaceholder.str().find("5 [shape=ellipse,style=dashed,label=\"Placeholder\"];\n"),
            std::string::npos)
      << withPlaceholder.str();
}

// The check names what is wrong in a damaged tree.
TEST(LayoutTree, StructureCheckExplainsFaults) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  FakePanel a(&lm), b(&lm);
  lm.SetRootFrame(&a.frame, RectT<long>(0, 0, 800, 600));
  lm.AddFrame(&a.frame, LayoutManager::InsertionLeft, &b.frame);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  Splitter* s = lm.GetSplitters().at(0);

  // Each fault is made, checked and undone before the next, so each check sees one damage only.
  a.frame.SetParent(nullptr);
  EXPECT_NE(lm.CheckStructure().find("does not name its splitter as parent"), std::string::npos);
  EXPECT_FALSE(lm.AssertStructureOK());
  a.frame.SetParent(s);

  FrameDataProxy stray(&lm, &b.frame);
  stray.SetParent(s);
  // A proxy on a side still marked visible, and not in the reanimatable list, trips two separate
  // faults in one check.
  s->ReplaceElement(&b.frame, &stray);
  std::string faults = lm.CheckStructure();
  EXPECT_NE(faults.find("lies on a side marked visible"), std::string::npos) << faults;
  EXPECT_NE(faults.find("missing from the reanimatable list"), std::string::npos) << faults;
  s->ReplaceElement(&stray, &b.frame);

  LayoutManagerV1 other(&host);
  // A frame that names a different manager is reported even when its place in the tree is
  // otherwise sound.
  a.frame.SetLayoutManager(&other);
  EXPECT_NE(lm.CheckStructure().find("names another layout manager"), std::string::npos);
  a.frame.SetLayoutManager(&lm);
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

}  // namespace
