// Dragging dividing lines: which lines a press grabs, how far a line may go, snapping, and the frames
// following the lines.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/SplitterTrackerMark2.h"
#include "support/layout/FakeLayoutHost.h"
#include "support/layout/FakePanel.h"
#include "support/layout/LayoutChecks.h"

namespace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;
using moxtest::FakePanel;
using namespace moxworkspace::workspace;

class Tracking : public ::testing::Test {
 protected:
  static constexpr RectT<long> kArea{0, 0, 600, 400};

  // a | b side by side, the line at x = 300.
  void BuildTwoColumns() {
    lm.SetRootFrame(&a.frame, kArea);
    lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
    ASSERT_TRUE(moxtest::StructureOK(lm));
    ASSERT_EQ(Line(a), 300);
  }

  // Two rows of two columns: a | b above c | d, both vertical lines at x = 300, the horizontal at y = 200.
  void BuildGrid() {
    lm.SetRootFrame(&a.frame, kArea);
    lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &c.frame);
    lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
    lm.AddFrame(&c.frame, LayoutManager::InsertionRight, &d.frame);
    ASSERT_TRUE(moxtest::StructureOK(lm));
    ASSERT_EQ(a.host.Rect(), RectT<long>(0, 0, 300, 200));
    ASSERT_EQ(d.host.Rect(), RectT<long>(300, 200, 300, 200));
  }

  // Where the line right of or below a panel lies: the end of its frame rectangle along the line's axis.
  static long Line(FakePanel const& p, bool yAxis = false) { return p.host.Rect().End(yAxis); }

  // One whole drag as the splitter dragger performs it; answers whether a line was grabbed.
  bool Drag(PointT<long> from, std::initializer_list<PointT<long>> moves) {
    std::unique_ptr<LayoutManager::Tracker> tracker;
    lm.AcquireTracker(from.x, from.y, tracker);
    if (!tracker) return false;
    lm.SetUserAdjustingSplitter(true);
    tracker->BeginTracking(from);
    for (PointT<long> p : moves) {
      tracker->TrackTo(p);
      EXPECT_TRUE(moxtest::StructureOK(lm));
    }
    tracker->EndTracking();
    lm.SetUserAdjustingSplitter(false);
    return true;
  }

  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm{&host};
  FakePanel a{&lm}, b{&lm}, c{&lm}, d{&lm};
};

TEST_F(Tracking, HitCheckFindsTheLinesUnderThePoint) {
  BuildGrid();
  struct Case {
    PointT<long> point;
    LayoutManager::CursorType cursor;
  };
  // Lines are 4 pixels wide: x 298..301 for the vertical ones, y 198..201 for the horizontal one.
  for (Case c :
       {Case{{150, 100}, LayoutManager::CursorNone}, Case{{298, 100}, LayoutManager::CursorVerticalSplit},
        Case{{301, 300}, LayoutManager::CursorVerticalSplit}, Case{{302, 100}, LayoutManager::CursorNone},
        Case{{297, 100}, LayoutManager::CursorNone}, Case{{100, 198}, LayoutManager::CursorHorizontalSplit},
        Case{{100, 202}, LayoutManager::CursorNone}, Case{{300, 200}, LayoutManager::CursorCrossSplit}}) {
    EXPECT_EQ(lm.HitCheckCursor(c.point.x, c.point.y), c.cursor) << c.point;
  }

  // A line whose one side holds only a placeholder is not on screen.
  lm.RemoveFrame(&b.frame, true, true);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  EXPECT_EQ(lm.HitCheckCursor(300, 100), LayoutManager::CursorNone);
  EXPECT_EQ(lm.HitCheckCursor(300, 300), LayoutManager::CursorVerticalSplit);

  // While a frame is maximized no line can be grabbed.
  lm.SetMaximizedFrame(&c.frame);
  EXPECT_EQ(lm.HitCheckCursor(300, 300), LayoutManager::CursorNone);
  EXPECT_EQ(lm.HitCheckCursor(100, 200), LayoutManager::CursorNone);
  EXPECT_FALSE(Drag({300, 300}, {{350, 300}}));
}

TEST_F(Tracking, PressingWhereNoLineIsEmptiesTheHolder) {
  BuildTwoColumns();
  std::unique_ptr<LayoutManager::Tracker> tracker;
  lm.AcquireTracker(300, 10, tracker);
  ASSERT_NE(tracker, nullptr);
  lm.AcquireTracker(100, 10, tracker);
  EXPECT_EQ(tracker, nullptr);
}

TEST_F(Tracking, FramesFollowTheLine) {
  BuildTwoColumns();
  int const updatesBefore = host.updates;
  ASSERT_TRUE(Drag({300, 50}, {{340, 60}, {420, 80}}));
  EXPECT_EQ(a.host.Rect(), RectT<long>(0, 0, 420, 400));
  EXPECT_EQ(b.host.Rect(), RectT<long>(420, 0, 180, 400));
  EXPECT_GT(host.updates, updatesBefore);

  // The same point again changes nothing, not even a repaint.
  std::unique_ptr<LayoutManager::Tracker> tracker;
  lm.AcquireTracker(420, 50, tracker);
  ASSERT_NE(tracker, nullptr);
  tracker->BeginTracking({420, 50});
  tracker->TrackTo({400, 50});
  int const placements = a.host.placements + b.host.placements;
  int const updates = host.updates;
  tracker->TrackTo({400, 50});
  EXPECT_EQ(a.host.placements + b.host.placements, placements);
  EXPECT_EQ(host.updates, updates);
  EXPECT_EQ(Line(a), 400);
}

// The host may take a group away in the middle of a drag; the next moves touch nothing that went.
TEST_F(Tracking, TreeChangesDuringADrag) {
  BuildGrid();
  std::unique_ptr<LayoutManager::Tracker> tracker;
  lm.AcquireTracker(300, 200, tracker);
  ASSERT_NE(tracker, nullptr);
  tracker->BeginTracking({300, 200});
  tracker->TrackTo({320, 220});
  ASSERT_EQ(Line(c), 320);
  // The line between a and b goes with b; the crossing lines that remain still move.
  lm.RemoveFrame(&b.frame, false, false);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  tracker->TrackTo({340, 240});
  EXPECT_TRUE(moxtest::StructureOK(lm));
  EXPECT_EQ(Line(c), 340);
  EXPECT_EQ(Line(a, true), 240);
  EXPECT_EQ(a.host.Rect().width, 600);
  // Everything tracked gone: moves do nothing.
  lm.RemoveFrame(&c.frame, false, false);
  lm.RemoveFrame(&d.frame, false, false);
  tracker->TrackTo({100, 100});
  tracker->EndTracking();
  EXPECT_TRUE(moxtest::StructureOK(lm));
  EXPECT_EQ(a.host.Rect(), kArea);
}

TEST_F(Tracking, CrossingLinesMoveTogether) {
  BuildGrid();
  std::unique_ptr<LayoutManager::Tracker> tracker;
  lm.AcquireTracker(300, 200, tracker);
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(static_cast<SplitterTrackerMark2*>(tracker.get())->GetTracked().size(), 3u);
  tracker->BeginTracking({300, 200});
  tracker->TrackTo({360, 250});
  tracker->EndTracking();
  EXPECT_TRUE(moxtest::StructureOK(lm));
  EXPECT_EQ(a.host.Rect(), RectT<long>(0, 0, 360, 250));
  EXPECT_EQ(b.host.Rect(), RectT<long>(360, 0, 240, 250));
  EXPECT_EQ(c.host.Rect(), RectT<long>(0, 250, 360, 150));
  EXPECT_EQ(d.host.Rect(), RectT<long>(360, 250, 240, 150));
}

// A line keeps one tab min of room for every column on either side of it.
TEST_F(Tracking, LinesStopAtTheirLimits) {
  host.tabMinWidth = 100;
  host.tabMinHeight = 60;
  BuildTwoColumns();
  ASSERT_TRUE(Drag({300, 50}, {{20, 50}}));
  EXPECT_EQ(Line(a), 100);
  ASSERT_TRUE(Drag({100, 50}, {{590, 50}}));
  EXPECT_EQ(Line(a), 500);

  // A third column right of b: the line between a and b leaves a tab min for each of the two columns on
  // its right, and the line between b and c one for each of the two on its left.
  lm.AddFrame(&b.frame, LayoutManager::InsertionRight, &c.frame);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  ASSERT_TRUE(Drag({Line(a), 50}, {{590, 50}}));
  EXPECT_EQ(Line(a), 400);
  ASSERT_TRUE(Drag({Line(b), 50}, {{5, 50}}));
  EXPECT_EQ(Line(b), 200);
  // The inner line stays where it was until the moved line pushes b down to its minimum width.
  EXPECT_EQ(Line(a), 150);
  EXPECT_EQ(c.host.Rect(), RectT<long>(200, 0, 400, 400));
}

TEST_F(Tracking, TooNarrowForBothTabMinsTheLineStays) {
  host.tabMinWidth = 400;
  BuildTwoColumns();
  ASSERT_TRUE(Drag({300, 50}, {{250, 50}, {500, 50}}));
  EXPECT_EQ(Line(a), 300);
}

// Snapping pulls a line that comes closer than 20 pixels to a preferred position.
TEST_F(Tracking, SnapsWithinNineteenPixels) {
  struct Case {
    char const* what;
    long snapWidth;     // preferred width of the column that prefers one; 0 for none
    bool rightPrefers;  // the right column prefers it, else the left one
    bool snapping;
    long to;
    long expected;
  };
  for (Case c : {Case{"frame size, 19 away", 200, false, true, 219, 200},
                 Case{"frame size, 20 away", 200, false, true, 220, 220},
                 Case{"frame size, from the left", 200, false, true, 181, 200},
                 Case{"frame size, 20 away on the left", 200, false, true, 180, 180},
                 Case{"right column, 19 away", 150, true, true, 431, 450},
                 Case{"right column, 20 away", 150, true, true, 470, 470},
                 Case{"snapping off", 200, false, false, 219, 219},
                 Case{"no preferred size", 0, false, true, 219, 219}}) {
    SCOPED_TRACE(c.what);
    moxtest::FakeLayoutHost h;
    h.snapping = c.snapping;
    LayoutManagerV1 m(&h);
    FakePanel left(&m), right(&m);
    if (c.snapWidth) (c.rightPrefers ? right : left).host.snaps = {{c.snapWidth, 0}};
    m.SetRootFrame(&left.frame, kArea);
    m.AddFrame(&left.frame, LayoutManager::InsertionRight, &right.frame);
    // Start from the middle, away from every snap position.
    std::unique_ptr<LayoutManager::Tracker> tracker;
    m.AcquireTracker(Line(left), 50, tracker);
    ASSERT_NE(tracker, nullptr);
    tracker->BeginTracking({Line(left), 50});
    tracker->TrackTo({320, 50});
    ASSERT_EQ(Line(left), 320);
    tracker->TrackTo({c.to, 50});
    EXPECT_EQ(Line(left), c.expected);
    EXPECT_EQ(right.host.Rect().left, c.expected);
    EXPECT_TRUE(moxtest::StructureOK(m));
  }
}

// The line between c and d comes into line with the one between a and b in the other row.
TEST_F(Tracking, SnapsIntoLineWithTheOtherRow) {
  BuildGrid();
  ASSERT_TRUE(Drag({300, 100}, {{400, 100}}));
  ASSERT_EQ(Line(a), 400);
  ASSERT_EQ(Line(c), 300);
  ASSERT_TRUE(Drag({300, 300}, {{381, 300}}));
  EXPECT_EQ(Line(c), 400);
  ASSERT_TRUE(Drag({400, 300}, {{330, 300}, {380, 300}}));
  EXPECT_EQ(Line(c), 380);
  EXPECT_EQ(Line(a), 400);
  host.snapping = false;
  ASSERT_TRUE(Drag({380, 300}, {{395, 300}}));
  EXPECT_EQ(Line(c), 395);
}

// A column whose groups all keep a preferred width snaps the line to that width.
TEST_F(Tracking, SnapsToAFixedSizeRegion) {
  // (a over c) | b, where a and c both prefer a width of 250.
  lm.SetRootFrame(&a.frame, kArea);
  lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &b.frame);
  lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &c.frame);
  a.host.snaps = {{250, 0}};
  c.host.snaps = {{250, 0}};
  lm.ReLayout(false, true, false);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  ASSERT_TRUE(Drag({Line(a), 50}, {{320, 50}}));
  ASSERT_EQ(Line(a), 320);
  ASSERT_TRUE(Drag({320, 50}, {{265, 50}}));
  EXPECT_EQ(Line(a), 250);
  EXPECT_EQ(Line(c), 250);
}

TEST_F(Tracking, SplittersInTheSameRow) {
  BuildTwoColumns();
  lm.AddFrame(&b.frame, LayoutManager::InsertionRight, &c.frame);
  lm.AddFrame(&a.frame, LayoutManager::InsertionBottom, &d.frame);
  ASSERT_TRUE(moxtest::StructureOK(lm));
  // The row of three columns: (a over d) | b | c. Every vertical line and the line between a and d span
  // the full height of the row.
  std::vector<Splitter*> const splitters = lm.GetSplitters();
  std::vector<Splitter*> vertical, horizontal;
  for (Splitter* s : splitters) (s->IsVertical() ? vertical : horizontal).push_back(s);
  ASSERT_EQ(vertical.size(), 2u);
  ASSERT_EQ(horizontal.size(), 1u);
  auto inRow = [&](Splitter* s) {
    std::vector<Splitter*> found = lm.FindAllSplittersInSameRowCol(s);
    return std::set<Splitter*>(found.begin(), found.end());
  };
  EXPECT_EQ(inRow(vertical[0]), (std::set<Splitter*>{vertical[1], horizontal[0]}));
  EXPECT_EQ(inRow(vertical[1]), (std::set<Splitter*>{vertical[0], horizontal[0]}));
  // Across a horizontal line means left to right: only the lines as wide as column a.
  EXPECT_TRUE(inRow(horizontal[0]).empty());
}

}  // namespace
