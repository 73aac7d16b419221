// The zones a panel group offers to a dragged group: their polygons, their order and hit testing.
#include <gtest/gtest.h>

#include <vector>

#include "moxworkspace/layout/DropZone.h"
#include "moxworkspace/layout/LayoutManagerV1.h"
#include "support/layout/FakeLayoutHost.h"
#include "support/layout/FakePanel.h"

namespace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;
using moxtest::FakeFrameHost;
using moxtest::FakePanel;
using namespace moxworkspace::workspace;
using Polygon = std::vector<PointT<long>>;

// The frame rectangle whose panel area (below the fake's tab strip) is the given rectangle.
RectT<long> FrameRectForPanel(RectT<long> panel) {
  return RectT<long>(panel.left, panel.top - FakeFrameHost::kTabHeight, panel.width,
                     panel.height + FakeFrameHost::kTabHeight);
}

// The first zone containing the point, as the overlay picks it.
DropZone::DropType HitType(std::vector<DropZone> const& zones, PointT<long> p) {
  for (DropZone const& zone : zones) {
    if (zone.ContainsPoint(p)) return zone.GetType();
  }
  return DropZone::DropNone;
}

class DropZones : public ::testing::Test {
 protected:
  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm{&host};
  FakePanel panel{&lm};
};

TEST_F(DropZones, PolygonsOfAPanelArea) {
  // Panel area (0, 30, 300, 200): depth 40, tab well (0, 10, 300, 20).
  std::vector<DropZone> zones =
      lm.GetDropZones(&panel.frame, FrameRectForPanel({0, 30, 300, 200}), {0, 0, 0, 0});
  struct Expected {
    DropZone::DropType type;
    Polygon area;
  };
  std::vector<Expected> const expected = {
      {DropZone::DropTop, {{0, 30}, {40, 70}, {260, 70}, {300, 30}}},
      {DropZone::DropLeft, {{0, 30}, {40, 70}, {40, 190}, {0, 230}}},
      {DropZone::DropBottom, {{0, 230}, {40, 190}, {260, 190}, {300, 230}}},
      {DropZone::DropRight, {{300, 230}, {260, 190}, {260, 70}, {300, 30}}},
      {DropZone::DropCenter, {{40, 70}, {260, 70}, {260, 190}, {40, 190}, {40, 70}}},
      {DropZone::DropTabWell, {{0, 10}, {300, 10}, {300, 30}, {0, 30}}},
  };
  ASSERT_EQ(zones.size(), expected.size());
  for (size_t i = 0; i < zones.size(); ++i) {
    EXPECT_EQ(zones[i].GetType(), expected[i].type) << "zone " << i;
    EXPECT_EQ(zones[i].GetArea(), expected[i].area) << "zone " << i;
    EXPECT_EQ(zones[i].GetFrame(), &panel.frame);
    EXPECT_EQ(zones[i].GetLayoutManager(), &lm);
    EXPECT_EQ(zones[i].GetPositionOfFrameIfDropped(&panel.frame), RectT<long>());
  }
}

TEST_F(DropZones, DepthIsAFifthOfTheSmallerSideAtMostFifty) {
  struct Case {
    RectT<long> panel;
    long depth;
  };
  for (Case c : {Case{{0, 30, 300, 200}, 40}, Case{{0, 30, 1000, 800}, 50}, Case{{5, 30, 99, 400}, 19},
                 Case{{0, 30, 400, 251}, 50}, Case{{0, 30, 400, 249}, 49}}) {
    std::vector<DropZone> zones = lm.GetDropZones(&panel.frame, FrameRectForPanel(c.panel), {0, 0, 0, 0});
    ASSERT_EQ(zones.size(), 6u);
    Polygon const centre = zones[4].GetArea();
    EXPECT_EQ(centre.front(), PointT<long>(c.panel.left + c.depth, c.panel.top + c.depth)) << c.panel;
    EXPECT_EQ(centre[2], PointT<long>(c.panel.Right() - c.depth, c.panel.Bottom() - c.depth)) << c.panel;
  }
}

TEST_F(DropZones, InsetsKeepTheZonesAwayFromEdges) {
  RectT<long> const frameRect = FrameRectForPanel({0, 30, 300, 200});
  // Left inset: every left side moves right by 10, right sides stay; the depth is that of the panel area.
  std::vector<DropZone> zones = lm.GetDropZones(&panel.frame, frameRect, {0, 10, 0, 0});
  EXPECT_EQ(zones[0].GetArea(), (Polygon{{10, 30}, {50, 70}, {260, 70}, {300, 30}}));
  EXPECT_EQ(zones[1].GetArea(), (Polygon{{10, 30}, {50, 70}, {50, 190}, {10, 230}}));
  EXPECT_EQ(zones[3].GetArea(), (Polygon{{300, 230}, {260, 190}, {260, 70}, {300, 30}}));
  EXPECT_EQ(zones[5].GetArea(), (Polygon{{10, 10}, {300, 10}, {300, 30}, {10, 30}}));

  // Top, right and bottom insets: the top inset only moves the tab well's top; the panel zones keep their
  // top.
  zones = lm.GetDropZones(&panel.frame, frameRect, {5, 0, 20, 30});
  EXPECT_EQ(zones[0].GetArea(), (Polygon{{0, 30}, {40, 70}, {230, 70}, {270, 30}}));
  EXPECT_EQ(zones[2].GetArea(), (Polygon{{0, 210}, {40, 170}, {230, 170}, {270, 210}}));
  EXPECT_EQ(zones[5].GetArea(), (Polygon{{0, 15}, {270, 15}, {270, 30}, {0, 30}}));
}

// A point goes to the first zone that holds it; the outline belongs to the zone, so shared borders and the
// corner diagonals go to the earlier zone.
TEST_F(DropZones, HitTestingTakesTheFirstZoneAndCountsTheOutline) {
  std::vector<DropZone> zones =
      lm.GetDropZones(&panel.frame, FrameRectForPanel({0, 30, 300, 200}), {0, 0, 0, 0});
  struct Case {
    PointT<long> point;
    DropZone::DropType type;
  };
  for (Case c : {Case{{150, 31}, DropZone::DropTop},     Case{{150, 30}, DropZone::DropTop},
                 Case{{2, 130}, DropZone::DropLeft},     Case{{150, 229}, DropZone::DropBottom},
                 Case{{150, 230}, DropZone::DropBottom}, Case{{298, 130}, DropZone::DropRight},
                 Case{{300, 130}, DropZone::DropRight},  Case{{150, 130}, DropZone::DropCenter},
                 Case{{0, 30}, DropZone::DropTop},       Case{{20, 50}, DropZone::DropTop},
                 Case{{20, 51}, DropZone::DropLeft},     Case{{40, 70}, DropZone::DropTop},
                 Case{{41, 71}, DropZone::DropCenter},   Case{{40, 100}, DropZone::DropLeft},
                 Case{{280, 210}, DropZone::DropBottom}, Case{{150, 20}, DropZone::DropTabWell},
                 Case{{150, 10}, DropZone::DropTabWell}, Case{{150, 9}, DropZone::DropNone},
                 Case{{301, 130}, DropZone::DropNone},   Case{{-1, 130}, DropZone::DropNone},
                 Case{{150, 231}, DropZone::DropNone}}) {
    EXPECT_EQ(HitType(zones, c.point), c.type) << c.point;
  }
}

TEST(DropZone, DefaultAndCopies) {
  DropZone none;
  EXPECT_EQ(none.GetType(), DropZone::DropNone);
  EXPECT_EQ(none.GetFrame(), nullptr);
  EXPECT_EQ(none.GetLayoutManager(), nullptr);
  EXPECT_TRUE(none.GetArea().empty());
  EXPECT_FALSE(none.ContainsPoint({0, 0}));

  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm(&host);
  FakePanel panel(&lm);
  DropZone zone(&lm, {{0, 0}, {10, 0}, {10, 10}}, DropZone::DropRight, &panel.frame);
  DropZone copy(zone);
  none = zone;
  for (DropZone const* z : {&copy, &none}) {
    EXPECT_EQ(z->GetType(), DropZone::DropRight);
    EXPECT_EQ(z->GetFrame(), &panel.frame);
    EXPECT_EQ(z->GetLayoutManager(), &lm);
    EXPECT_EQ(z->GetArea(), zone.GetArea());
  }
  // A triangle: the hypotenuse counts, the far side of it does not.
  EXPECT_TRUE(zone.ContainsPoint({5, 5}));
  EXPECT_TRUE(zone.ContainsPoint({8, 3}));
  EXPECT_FALSE(zone.ContainsPoint({3, 8}));
}

// Bad input never reads past the insets nor turns a zone inside out.
TEST_F(DropZones, BadInputIsHandledSafely) {
  RectT<long> const frameRect = FrameRectForPanel({0, 30, 300, 200});
  EXPECT_TRUE(lm.GetDropZones(nullptr, frameRect, {0, 0, 0, 0}).empty());

  // Missing insets count as none.
  std::vector<DropZone> shortInsets = lm.GetDropZones(&panel.frame, frameRect, {0, 10});
  std::vector<DropZone> fullInsets = lm.GetDropZones(&panel.frame, frameRect, {0, 10, 0, 0});
  ASSERT_EQ(shortInsets.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(shortInsets[i].GetArea(), fullInsets[i].GetArea());
  EXPECT_EQ(lm.GetDropZones(&panel.frame, frameRect, {}).size(), 6u);

  // Insets that eat most of the area: the centre shrinks to a line or a point, never crosses over.
  for (std::vector<long> insets :
       {std::vector<long>{0, 140, 100, 140}, std::vector<long>{0, 400, 300, 400}}) {
    std::vector<DropZone> zones = lm.GetDropZones(&panel.frame, frameRect, insets);
    Polygon const centre = zones[4].GetArea();
    EXPECT_LE(centre[0].x, centre[1].x);
    EXPECT_LE(centre[0].y, centre[2].y);
    Polygon const well = zones[5].GetArea();
    EXPECT_LE(well[0].x, well[1].x);
    EXPECT_LE(well[0].y, well[2].y);
  }
}

}  // namespace
