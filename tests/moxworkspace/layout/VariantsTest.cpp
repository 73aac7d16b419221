// Static border frames of the two layout-manager variants, and the tree laid out in what they leave.
#include <gtest/gtest.h>

#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/SecondaryUIFrame.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/TouchLayoutManager.h"
#include "support/layout/FakeLayoutHost.h"
#include "support/layout/FakePanel.h"
#include "support/layout/LayoutChecks.h"

namespace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;
using moxtest::FakePanel;
using namespace moxworkspace::workspace;

// The base LayoutManager keeps no border frames. SetStaticBorderFrame stores nothing,
// GetInsertionType still answers InsertionTop for the bar, and neither the bar nor the root frame
// gets a placement, not even from SetRootFrame.
TEST(LayoutManagerBase, VariantHooksDoNothing) {
  moxtest::FakeLayoutHost host;
  LayoutManager lm(&host);
  FakePanel bar(&lm, {100, 30}), f(&lm);
  RectT<long> area(0, 0, 800, 600);
  lm.SetStaticBorderFrame(&bar.frame, area, LayoutManager::InsertionTop, true);
  EXPECT_FALSE(lm.HasStaticBorderFrame(LayoutManager::InsertionTop));
  EXPECT_EQ(lm.GetStaticBorderFrame(LayoutManager::InsertionTop), nullptr);
  EXPECT_EQ(lm.GetInsertionType(&bar.frame), LayoutManager::InsertionTop);
  lm.SetRootFrame(&f.frame, area);
  EXPECT_EQ(f.host.placements, 0);
  EXPECT_EQ(bar.host.placements, 0);
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

class V1Bars : public ::testing::Test {
 protected:
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm{&host};
  RectT<long> area{0, 0, 1000, 800};
  // Each size pair is read as width, then height, where an edge needs it. The top and bottom bars
  // give their heights (40 and 25) and the side bars give their widths (200 and 60).
  FakePanel top{&lm, {200, 40}}, left{&lm, {200, 30}}, bottom{&lm, {100, 25}}, right{&lm, {60, 100}};
  FakePanel f{&lm};
};

// Trace in the 1000 by 800 area. The top bar spans the full width at height 40, and the bottom bar
// sits at y = 800 - 25 = 775. The side bars fill the 735 between them: left at x = 0 with width
// 200, right at x = 1000 - 60 = 940. The tree gets x 200 to 940, a width of 740.
TEST_F(V1Bars, OneBarPerEdgeAroundTheTree) {
  lm.SetRootFrame(&f.frame, area);
  lm.SetStaticBorderFrame(&top.frame, area, LayoutManager::InsertionTop, false);
  lm.SetStaticBorderFrame(&left.frame, area, LayoutManager::InsertionLeft, false);
  lm.SetStaticBorderFrame(&bottom.frame, area, LayoutManager::InsertionBottom, false);
  // Only this last call passes true, and the rects below are checked once all four bars are set.
  lm.SetStaticBorderFrame(&right.frame, area, LayoutManager::InsertionRight, true);
  EXPECT_TRUE(lm.HasStaticBorderFrame(LayoutManager::InsertionRight));
  EXPECT_EQ(lm.GetStaticBorderFrame(LayoutManager::InsertionLeft), &left.frame);
  EXPECT_EQ(top.host.Rect(), (RectT<long>(0, 0, 1000, 40)));
  EXPECT_EQ(bottom.host.Rect(), (RectT<long>(0, 775, 1000, 25)));
  EXPECT_EQ(left.host.Rect(), (RectT<long>(0, 40, 200, 735)));
  EXPECT_EQ(right.host.Rect(), (RectT<long>(940, 40, 60, 735)));
  EXPECT_EQ(f.host.Rect(), (RectT<long>(200, 40, 740, 735)));
  // The tree's frame does not touch the window edge on any side here: its edges are all half widths.
  EXPECT_EQ(f.host.zones.EdgeSize(0), 2);
  EXPECT_EQ(top.host.zones.EdgeSize(1), 1);
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

// As a second top bar, the left bar spans the full width under the top bar, at y = 40 with its
// height of 30. The tree therefore starts at 70 and keeps 800 - 70 = 730.
TEST_F(V1Bars, LeftBarAsSecondTopBar) {
  lm.EnableLeftStaticBorderAsSecondTopFrame(true);
  EXPECT_TRUE(lm.GetEnableLeftStaticBorderAsSecondTopFrame());
  lm.SetRootFrame(&f.frame, area);
  lm.SetStaticBorderFrame(&top.frame, area, LayoutManager::InsertionTop, false);
  lm.SetStaticBorderFrame(&left.frame, area, LayoutManager::InsertionLeft, true);
  EXPECT_EQ(left.host.Rect(), (RectT<long>(0, 40, 1000, 30)));
  EXPECT_EQ(f.host.Rect(), (RectT<long>(0, 70, 1000, 730)));
}

// A bar set on InsertionCenter is not kept, so the tree keeps the whole area.
// RemoveStaticBorderFrame leaves a V1 bar in place, so a bar is taken away by setting null on its
// edge, after which the tree fills the area again.
TEST_F(V1Bars, CentreIsIgnoredAndNullTakesABarAway) {
  lm.SetRootFrame(&f.frame, area);
  lm.SetStaticBorderFrame(&top.frame, area, LayoutManager::InsertionCenter, true);
  EXPECT_FALSE(lm.HasStaticBorderFrame(LayoutManager::InsertionCenter));
  EXPECT_EQ(f.host.Rect(), area);
  lm.SetStaticBorderFrame(&top.frame, area, LayoutManager::InsertionTop, true);
  lm.RemoveStaticBorderFrame(&top.frame, area, true);  // does nothing for this variant
  EXPECT_TRUE(lm.HasStaticBorderFrame(LayoutManager::InsertionTop));
  lm.SetStaticBorderFrame(nullptr, area, LayoutManager::InsertionTop, true);
  EXPECT_FALSE(lm.HasStaticBorderFrame(LayoutManager::InsertionTop));
  EXPECT_EQ(f.host.Rect(), area);
}

// Maximizing g gives it everything below the top bar: y = 40, height 800 - 40 = 760, full width.
// The bar keeps its place and f, the other leaf, is hidden.
TEST_F(V1Bars, MaximizedFrameTakesTheAreaInsideTheBars) {
  FakePanel g(&lm);
  lm.SetRootFrame(&f.frame, area);
  lm.AddFrame(&f.frame, LayoutManager::InsertionRight, &g.frame);
  lm.SetStaticBorderFrame(&top.frame, area, LayoutManager::InsertionTop, true);
  lm.SetMaximizedFrame(&g.frame);
  EXPECT_EQ(g.host.Rect(), (RectT<long>(0, 40, 1000, 760)));
  EXPECT_EQ(top.host.Rect(), (RectT<long>(0, 0, 1000, 40)));
  EXPECT_FALSE(f.host.shown);
}

class TouchBars : public ::testing::Test {
 protected:
  moxtest::FakeLayoutHost host;
  TouchLayoutManager lm{&host};
  RectT<long> area{0, 0, 1000, 800};
  FakePanel f{&lm};
};

// Trace: the two top bars stack, 30 then 20, so everything else starts at y = 50. The side bars
// run from there to the bottom edge (height 750), and the bottom bar sits between them at x = 50
// with width 1000 - 50 - 40 = 910. The left secondary frame lies inward of the left bar, x 50 to
// 120, with height 800 - 50 - 25 = 725. The centre frames and the tree all share what is left, x
// 120 to 960.
TEST_F(TouchBars, BarsStackInwardAndCentreFramesShareTheRest) {
  FakePanel top1(&lm, {10, 30}), top2(&lm, {10, 20}), left(&lm, {50, 10}), right(&lm, {40, 10}),
      bottom(&lm, {10, 25}), centre1(&lm), centre2(&lm);
  moxtest::FakeFrameHost secondaryHost({70, 10});
  SecondaryUIFrame secondary(&secondaryHost, &lm);
  moxtest::FakeFrameHost ignoredHost({70, 10});
  SecondaryUIFrame ignored(&ignoredHost, &lm);

  lm.SetRootFrame(&f.frame, area);
  lm.SetStaticBorderFrame(&top1.frame, area, LayoutManager::InsertionTop, false);
  lm.SetStaticBorderFrame(&top2.frame, area, LayoutManager::InsertionTop, false);
  lm.SetStaticBorderFrame(&left.frame, area, LayoutManager::InsertionLeft, false);
  lm.SetStaticBorderFrame(&right.frame, area, LayoutManager::InsertionRight, false);
  lm.SetStaticBorderFrame(&bottom.frame, area, LayoutManager::InsertionBottom, false);
  lm.SetStaticBorderFrame(&centre1.frame, area, LayoutManager::InsertionCenter, false);
  lm.SetStaticBorderFrame(&centre2.frame, area, LayoutManager::InsertionCenter, false);
  // This first secondary frame, set on the right, is never placed.
  lm.SetSecondaryBorderFrame(&ignored, area, LayoutManager::InsertionRight, false);
  lm.SetSecondaryBorderFrame(&secondary, area, LayoutManager::InsertionLeft, true);

  EXPECT_EQ(top1.host.Rect(), (RectT<long>(0, 0, 1000, 30)));
  EXPECT_EQ(top2.host.Rect(), (RectT<long>(0, 30, 1000, 20)));
  EXPECT_EQ(left.host.Rect(), (RectT<long>(0, 50, 50, 750)));
  EXPECT_EQ(right.host.Rect(), (RectT<long>(960, 50, 40, 750)));
  EXPECT_EQ(bottom.host.Rect(), (RectT<long>(50, 775, 910, 25)));
  EXPECT_EQ(secondaryHost.Rect(), (RectT<long>(50, 50, 70, 725)));
  EXPECT_EQ(ignoredHost.placements, 0);
  RectT<long> centre(120, 50, 840, 725);
  EXPECT_EQ(lm.GetLastCentreFrame(), centre);
  EXPECT_EQ(centre1.host.Rect(), centre);
  EXPECT_EQ(centre2.host.Rect(), centre);
  EXPECT_EQ(f.host.Rect(), centre);

  // In this variant GetStaticBorderFrame answers null for an edge that does have bars, while the
  // list from GetStaticBorderFrames holds both top bars.
  EXPECT_TRUE(lm.HasStaticBorderFrame(LayoutManager::InsertionTop));
  EXPECT_EQ(lm.GetStaticBorderFrame(LayoutManager::InsertionTop), nullptr);
  EXPECT_EQ(lm.GetInsertionType(&right.frame), LayoutManager::InsertionRight);
  EXPECT_EQ(lm.GetInsertionType(&f.frame), LayoutManager::InsertionTop);  // not a border frame
  EXPECT_EQ(lm.GetStaticBorderFrames(LayoutManager::InsertionTop).size(), 2u);

  // Removing the secondary frame gives its 70 units back to the centre: x = 50 and width 70 + 840
  // = 910.
  lm.RemoveSecondaryBorderFrame(&secondary, area, true);
  EXPECT_EQ(lm.GetLastCentreFrame(), (RectT<long>(50, 50, 910, 725)));
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

// The bar's pair (40, 30) gives its height on the top edge, leaving the tree 800 - 30 = 770, and
// its width on the left edge, leaving 1000 - 40 = 960. Unlike in V1, RemoveStaticBorderFrame does
// take the bar away here, and the tree gets the full area back.
TEST_F(TouchBars, ChangeRemoveAndShowBars) {
  FakePanel bar(&lm, {40, 30});
  lm.SetRootFrame(&f.frame, area);
  lm.SetStaticBorderFrame(&bar.frame, area, LayoutManager::InsertionTop, true);
  EXPECT_EQ(f.host.Rect(), (RectT<long>(0, 30, 1000, 770)));
  lm.ChangeInsertionType(&bar.frame, LayoutManager::InsertionLeft);
  EXPECT_EQ(lm.GetInsertionType(&bar.frame), LayoutManager::InsertionLeft);
  EXPECT_FALSE(lm.HasStaticBorderFrame(LayoutManager::InsertionTop));
  EXPECT_EQ(bar.host.Rect(), (RectT<long>(0, 0, 40, 800)));
  EXPECT_EQ(f.host.Rect(), (RectT<long>(40, 0, 960, 800)));
  lm.ShowAllBorderFrames(false, area, false);
  EXPECT_FALSE(bar.host.shown);
  lm.ShowAllBorderFrames(true, area, false);
  EXPECT_TRUE(bar.host.shown);
  lm.RemoveStaticBorderFrame(&bar.frame, area, true);
  EXPECT_FALSE(lm.HasStaticBorderFrame(LayoutManager::InsertionLeft));
  EXPECT_EQ(f.host.Rect(), area);
}

// SecondaryUIFrame answers its host's minimum and snap sizes, is not stretchy, and zeroes the
// constraint size it is handed, so (5, 5) becomes (0, 0). Without a host it answers a zero minimum
// size, and SetSizeAndPos is called on it only to see that it returns.
TEST(SecondaryUIFrameTest, ForwardsToItsHostOrAnswersNothing) {
  moxtest::FakeFrameHost host({33, 44});
  host.snaps = {{100, 0}};
  SecondaryUIFrame element(&host, nullptr);
  EXPECT_EQ(element.GetMinimumSize(), (PointT<long>(33, 44)));
  std::vector<PointT<long>> snaps;
  element.GetSnapSizes(snaps);
  EXPECT_EQ(snaps.size(), 1u);
  EXPECT_FALSE(element.IsStretchy(false));
  PointT<long> c(5, 5);
  element.GetConstraintSize(c);
  EXPECT_EQ(c, (PointT<long>(0, 0)));
  SecondaryUIFrame bare(nullptr, nullptr);
  EXPECT_EQ(bare.GetMinimumSize(), (PointT<long>(0, 0)));
  bare.SetSizeAndPos(FrameZones());
}

}  // namespace
