// Turning the tree into rectangles: growth and redistribution, kept positions, zones, maximize.
#include <gtest/gtest.h>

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

// Two frames side by side in a vertical split of (0, 0, 1000, 600).
class TwoColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    lm.SetRootFrame(&a.frame, RectT<long>(0, 0, 1000, 600));
    lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
    ASSERT_TRUE(moxtest::StructureOK(lm));
    split = lm.GetSplitters().at(0);
  }
  // Puts the line at a fraction without moving anything else.
  void PlaceAt(float placement) {
    split->SetPlacement(placement);
    lm.Layout(lm.GetContainingRect(), false, true, false);
  }

  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm{&host};
  FakePanel a{&lm}, b{&lm};
  Splitter* split = nullptr;
};

TEST_F(TwoColumns, ZeroAreaChangesNothing) {
  RectT<long> before = a.host.Rect();
  int placements = a.host.placements;
  lm.Layout(RectT<long>(0, 0, 0, 600), true, true, false);
  lm.Layout(RectT<long>(0, 0, 900, -1), true, true, false);
  EXPECT_EQ(lm.GetContainingRect(), (RectT<long>(0, 0, 1000, 600)));
  EXPECT_EQ(a.host.Rect(), before);
  EXPECT_EQ(a.host.placements, placements);
}

TEST_F(TwoColumns, StretchySidesGrowInProportion) {
  PlaceAt(0.3f);
  lm.Layout(RectT<long>(0, 0, 1100, 600), true, true, false);
  EXPECT_FLOAT_EQ(split->GetStoredPlacement(), 0.3f);
  EXPECT_EQ(a.host.Rect(), (RectT<long>(0, 0, 330, 600)));
  EXPECT_EQ(b.host.Rect(), (RectT<long>(330, 0, 770, 600)));
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

TEST_F(TwoColumns, PreferredWidthIsKeptWhenRedistributing) {
  a.host.snaps = {{300, 0}};
  PlaceAt(0.3f);
  ASSERT_EQ(a.host.Rect().width, 300);
  lm.Layout(RectT<long>(0, 0, 1100, 600), true, true, false);
  EXPECT_EQ(a.host.Rect(), (RectT<long>(0, 0, 300, 600)));
  EXPECT_EQ(b.host.Rect(), (RectT<long>(300, 0, 800, 600)));
  EXPECT_NEAR(split->GetStoredPlacement(), 300.0f / 1100.0f, 1e-6);
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

TEST_F(TwoColumns, WithoutRedistributionTheFractionIsKept) {
  a.host.snaps = {{300, 0}};
  PlaceAt(0.3f);
  lm.Layout(RectT<long>(0, 0, 1100, 600), false, true, false);
  EXPECT_FLOAT_EQ(split->GetStoredPlacement(), 0.3f);
  EXPECT_EQ(a.host.Rect().width, 330);
}

// A fixed side moves toward its preferred size by no more than the area grew.
TEST_F(TwoColumns, FixedSideApproachesItsTargetByTheGrowth) {
  a.host.snaps = {{300, 0}};
  PlaceAt(0.25f);
  ASSERT_EQ(a.host.Rect().width, 250);
  lm.Layout(RectT<long>(0, 0, 1020, 600), true, true, false);
  EXPECT_EQ(a.host.Rect().width, 270);
  lm.Layout(RectT<long>(0, 0, 1120, 600), true, true, false);
  EXPECT_EQ(a.host.Rect().width, 300);
  EXPECT_EQ(b.host.Rect().width, 820);
  // Shrinking does not pull the fixed side away from its target either.
  lm.Layout(RectT<long>(0, 0, 1000, 600), true, true, false);
  EXPECT_EQ(a.host.Rect().width, 300);
}

// A fixed second side keeps its size and the first side absorbs the change.
TEST_F(TwoColumns, FixedSecondSideKeepsItsSize) {
  b.host.snaps = {{400, 0}};
  PlaceAt(0.6f);
  lm.Layout(RectT<long>(0, 0, 1300, 600), true, true, false);
  EXPECT_EQ(b.host.Rect(), (RectT<long>(900, 0, 400, 600)));
  EXPECT_EQ(a.host.Rect().width, 900);
}

// With a preferred size on both sides, growth goes to the side it takes no further from its target,
// and shrinking brings the first side back to its own.
TEST_F(TwoColumns, BothSidesWithPreferredSizes) {
  a.host.snaps = {{300, 0}};
  b.host.snaps = {{400, 0}};
  PlaceAt(0.3f);
  lm.Layout(RectT<long>(0, 0, 1100, 600), true, true, false);
  EXPECT_EQ(a.host.Rect().width, 400);
  EXPECT_EQ(b.host.Rect().width, 700);
  lm.Layout(RectT<long>(0, 0, 1000, 600), true, true, false);
  EXPECT_EQ(a.host.Rect().width, 300);
  EXPECT_EQ(b.host.Rect().width, 700);
}

// Growth along the other axis does not move a vertical line.
TEST_F(TwoColumns, GrowthAcrossTheSplitAxisLeavesTheLine) {
  a.host.snaps = {{300, 0}};
  PlaceAt(0.25f);
  lm.Layout(RectT<long>(0, 0, 1000, 900), true, true, false);
  EXPECT_EQ(a.host.Rect(), (RectT<long>(0, 0, 250, 900)));
}

TEST_F(TwoColumns, KeepPositionsPutsLinesBackWhereTheyWereSaved) {
  PlaceAt(0.4f);  // the refresh saves the line at 400
  lm.Layout(RectT<long>(0, 0, 2000, 600), false, false, false);
  ASSERT_EQ(a.host.Rect().width, 800);
  lm.Layout(RectT<long>(0, 0, 2000, 600), false, false, true);
  EXPECT_EQ(a.host.Rect().width, 400);
  EXPECT_TRUE(split->GetConstrained());
}

// Frame edges on the window edge are the border size thick, edges facing a line half its width.
TEST_F(TwoColumns, ZonesLeaveAFourPixelGapAtALine) {
  PlaceAt(0.5f);
  FrameZones const& za = a.host.zones;
  FrameZones const& zb = b.host.zones;
  EXPECT_EQ(za[4], (RectT<long>(1, 1, 497, 598)));
  EXPECT_EQ(zb[4], (RectT<long>(502, 1, 497, 598)));
  EXPECT_EQ(zb[4].left - za[4].Right(), 4);
  EXPECT_EQ(za.EdgeSize(0), 1);
  EXPECT_EQ(za.EdgeSize(2), 2);
  EXPECT_EQ(za[2], (RectT<long>(498, 0, 2, 600)));
  EXPECT_EQ(zb[0], (RectT<long>(500, 0, 2, 600)));
  EXPECT_EQ(za[3], (RectT<long>(0, 599, 500, 1)));
  EXPECT_EQ(za[5], (RectT<long>(0, 0, 500, 600)));
}

TEST(FrameZonesTest, TinyRectanglesClipStripsAndDropTheInnerArea) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  lm.SetContainingRect(RectT<long>(0, 0, 100, 100));
  lm.SetSplitterHalfWidth(5);
  FrameZones z = lm.ConstructFrameZones(RectT<long>(50, 50, 3, 8));
  EXPECT_EQ(z[0], (RectT<long>(50, 50, 3, 8)));  // the cut lies beyond the rectangle
  EXPECT_EQ(z[2], (RectT<long>(50, 50, 3, 8)));
  EXPECT_EQ(z[1], (RectT<long>(50, 50, 3, 5)));
  EXPECT_EQ(z[4], (RectT<long>()));
  EXPECT_EQ(z.EdgeSize(0), 5);
  EXPECT_EQ(z.EdgeSize(4), 0);
  FrameZones same = z;
  same.SetEdgeSize(1, 99);
  EXPECT_TRUE(same == z);  // edge sizes take no part
  same[4] = RectT<long>(1, 1, 1, 1);
  EXPECT_TRUE(same != z);
  EXPECT_TRUE(FrameZones::IsBorder(3));
  EXPECT_FALSE(FrameZones::IsBorder(4));
}

TEST_F(TwoColumns, HiddenSideGivesTheWholeRectangleToTheOther) {
  int placementsOfB = b.host.placements;
  b.host.shown = false;
  lm.Layout(RectT<long>(0, 0, 1000, 600), false, true, false);
  EXPECT_EQ(a.host.Rect(), (RectT<long>(0, 0, 1000, 600)));
  EXPECT_EQ(b.host.placements, placementsOfB);
  EXPECT_TRUE(lm.GetSplitters().empty());
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

TEST_F(TwoColumns, LayoutDisabledLeavesEverythingAlone) {
  host.layoutEnabled = false;
  RectT<long> before = a.host.Rect();
  float placement = split->GetStoredPlacement();
  lm.Layout(RectT<long>(0, 0, 700, 400), true, true, false);
  lm.SetMaximizedFrame(&a.frame);
  EXPECT_EQ(lm.GetContainingRect(), (RectT<long>(0, 0, 1000, 600)));
  EXPECT_EQ(a.host.Rect(), before);
  EXPECT_FLOAT_EQ(split->GetStoredPlacement(), placement);
}

TEST_F(TwoColumns, MaximizedFrameAloneIsPlaced) {
  lm.SetMaximizedFrame(&b.frame);
  EXPECT_FALSE(a.host.shown);
  EXPECT_EQ(b.host.Rect(), (RectT<long>(0, 0, 1000, 600)));
  RectT<long> location = split->GetLocation();
  int placementsOfA = a.host.placements;
  lm.Layout(RectT<long>(0, 0, 1200, 700), true, true, false);
  EXPECT_EQ(b.host.Rect(), (RectT<long>(0, 0, 1200, 700)));
  EXPECT_EQ(a.host.placements, placementsOfA);
  EXPECT_EQ(split->GetLocation(), location);
}

// While the user drags a line, lines next to stretchy regions stay where they are.
TEST_F(TwoColumns, UserAdjustingKeepsLinesBesideStretchyRegions) {
  PlaceAt(0.5f);
  lm.SetUserAdjustingSplitter(true);
  EXPECT_TRUE(lm.GetUserAdjustingSplitter());
  lm.Layout(RectT<long>(0, 0, 1200, 600), true, false, false);
  EXPECT_EQ(a.host.Rect().width, 500);
  lm.SetUserAdjustingSplitter(false);
  lm.SetUserAdjustingSplitter(false);  // an unpaired end is harmless
  EXPECT_FALSE(lm.GetUserAdjustingSplitter());
  lm.SetUserAdjustingSplitter(true);
  EXPECT_TRUE(lm.GetUserAdjustingSplitter());
}

TEST_F(TwoColumns, SplitterChildrenRelayoutAndRepaint) {
  PlaceAt(0.5f);
  int updates = host.updates;
  split->SetPixelPlacement(600);
  PointT<long> d(100, 0);
  lm.LayoutSplitterChildren(split, true, false, false, &d);
  EXPECT_EQ(a.host.Rect().width, 600);
  EXPECT_EQ(b.host.Rect(), (RectT<long>(600, 0, 400, 600)));
  EXPECT_EQ(host.updates, updates + 1);
}

// Nested rows and columns: every frame gets its part and the parts tile the area.
TEST(LayoutComputation, NestedSplitsTileTheArea) {
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  FakePanel a(&lm), b(&lm), c(&lm), d(&lm);
  RectT<long> area(10, 20, 900, 700);
  lm.SetRootFrame(&a.frame, area);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  lm.AddFrame(&b.frame, LayoutManager::InsertionBottom, &c.frame);
  lm.AddFrame(nullptr, LayoutManager::InsertionTop, &d.frame);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  lm.Layout(RectT<long>(10, 20, 1000, 800), true, true, false);
  long total = 0;
  for (FakePanel* p : {&a, &b, &c, &d}) total += p->host.Rect().width * p->host.Rect().height;
  EXPECT_EQ(total, 1000 * 800);
  EXPECT_EQ(d.host.Rect().top, 20);
  EXPECT_EQ(d.host.Rect().width, 1000);
  EXPECT_EQ(a.host.Rect().top, d.host.Rect().Bottom());
  EXPECT_EQ(b.host.Rect().left, a.host.Rect().Right());
  EXPECT_EQ(c.host.Rect().top, b.host.Rect().Bottom());
  EXPECT_TRUE(moxtest::StructureOK(lm));
}

}  // namespace
