/*
 * Tests two other kinds of drag in the same fixture: tearing a static bar off the main window into
 * a floating window and back, and dragging the splitter lines between groups. TearOffTest installs
 * TestBarPanel bars as static elements and finds their tabless groups through the layout manager's
 * border frames. SplitterDragTest starts each test with groups a and b side by side and presses in
 * the gap between them. The checks cover resulting rects, SplitterDrag begin and end events, the
 * layout manager's user-adjusting mark and CheckAll.
 */
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "moxui/controls/UI_TablessDragger.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxworkspace/dragdrop/SplitterDragger.h"
#include "moxworkspace/model/TablessWorkspaceFrame.h"

namespace moxworkspace::test {

namespace {
using DT = ws::DropZone::DropType;
using IT = ws::LayoutManager::InsertionType;
}  // namespace

class TearOffTest : public DragFixture {
 protected:
  // The intrusive_ptr passes the new bar to SetStaticElement. Its one snap size is 30 pixels
  // across the bar: a height for top and bottom bars, a width for side bars. Whether the bar may
  // be torn off is set by rippable.
  TestBarPanel* AddBar(IT edge, bool rippable) {
    boost::intrusive_ptr<ws::TabPanel> bar(new TestBarPanel(&Ws(), nullptr));
    auto* panel = static_cast<TestBarPanel*>(bar.get());
    panel->rippable = rippable;
    bool const across = edge == IT::InsertionTop || edge == IT::InsertionBottom;
    panel->snapSizes = {across ? Point(0, 30) : Point(30, 0)};
    Main()->SetStaticElement(bar, edge, true);
    return panel;
  }
  // Null when that edge has no static border frame or when the frame's host is not a tabless
  // group.
  ws::TablessWorkspaceFrame* BarGroup(IT edge) {
    ws::Frame* frame = Main()->GetLayoutManager()->GetStaticBorderFrame(edge);
    return frame ? dynamic_cast<ws::TablessWorkspaceFrame*>(frame->GetHostInterface()) : nullptr;
  }
  // A press at the center of the group's gripper, snapped outward and mapped to global
  // coordinates, is what starts a tear-off.
  static Point GripOf(ws::TablessWorkspaceFrame* group) {
    return group->UI_LocalToGlobal(moxcore::geom::SnapOutward(group->GetGripperRect())).Center();
  }
};

TEST_F(TearOffTest, TearingOffABarTakesOnlyThatBarAway) {
  MainRoot();
  TestBarPanel* top = AddBar(IT::InsertionTop, false);
  TestBarPanel* bottom = AddBar(IT::InsertionBottom, true);
  ws::TablessWorkspaceFrame* bottomGroup = BarGroup(IT::InsertionBottom);
  ASSERT_NE(bottomGroup, nullptr);
  ASSERT_TRUE(bottomGroup->IsRippable());
  Point const grip = GripOf(bottomGroup);
  Drag(grip, {Point(grip.x + 300, grip.y + 100), Point(1500, 950)});
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  // The bottom bar left; the top bar, which was not dragged, stays.
  EXPECT_FALSE(Main()->HasStaticElement(IT::InsertionBottom));
  EXPECT_EQ(Main()->GetStaticElement(IT::InsertionTop), top);
  // The bar's toTabCalls counter reads 1 after the tear-off, and the bar itself becomes the first
  // tab of the new window.
  EXPECT_EQ(bottom->toTabCalls, 1);
  ASSERT_EQ(FloatingWindows().size(), 1u);
  ws::TopLevelWindow* floating = FloatingWindows()[0];
  EXPECT_FALSE(floating->IsInterim());
  EXPECT_EQ(floating->GetRootFrame()->GetTabPanel(0), bottom);
  Rect tab;
  floating->GetRootFrame()->GetTabRect(0, tab);
  EXPECT_TRUE(floating->GetRootFrame()->UI_LocalToGlobal(tab).Contains(Point(1500, 950)));
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(TearOffTest, ATornOffBarDroppedOnTheMainWindowsTopEdgeIsItsTopBarAgain) {
  MainRoot();
  TestBarPanel* bar = AddBar(IT::InsertionTop, true);
  Point const grip = GripOf(BarGroup(IT::InsertionTop));
  Drag(grip, {Point(1500, 900)});
  ASSERT_EQ(FloatingWindows().size(), 1u);
  ws::WorkspaceFrame* carrier = FloatingWindows()[0]->GetRootFrame();
  // Dropping the carrier's only tab on the main window's top edge puts the same bar object back as
  // the static top element. No group is added, and the floating window goes away.
  Drag(TabPoint(carrier, 0), {Point(700, 500), EdgePoint(Main(), DT::DropTop)});
  EXPECT_TRUE(FloatingWindows().empty());
  EXPECT_EQ(Main()->GetStaticElement(IT::InsertionTop), bar);
  EXPECT_EQ(Main()->GetFrameCount(), 1u);
  EXPECT_EQ(CheckAll(), "");
}

class SplitterDragTest : public DragFixture {
 protected:
  void SetUp() override {
    DragFixture::SetUp();
    // Every splitter test starts from a alone in the main window, with b added to its right.
    a = MainRoot();
    b = AddGroup(Main(), a, kPlainPanel, IT::InsertionRight);
  }
  static Rect RectOf(ws::WorkspaceFrame* group) {
    return group->UI_LocalToGlobal(group->UI_GetLocalRect(false));
  }
  // The middle of the gap between a and b.
  Point Gap() {
    Rect ra = RectOf(a), rb = RectOf(b);
    // Vertically the point lies at half of a's height, well away from any other line.
    return Point((ra.Right() + rb.left) / 2, ra.top + ra.height / 2);
  }
  ws::WorkspaceFrame* a = nullptr;
  ws::WorkspaceFrame* b = nullptr;
};

TEST_F(SplitterDragTest, DraggingTheLineResizesBothSidesWithOneBeginAndOneEnd) {
  // With snapping off, the line follows the pointer exactly. The 7-pixel vertical drift does not
  // move a vertical line.
  Ws().SetSplitterSnappingEnabled(false);
  Rect const a0 = RectOf(a), b0 = RectOf(b);
  Point const gap = Gap();
  PressAndMove(gap, {Point(gap.x + 100, gap.y + 7)});
  EXPECT_TRUE(Main()->GetLayoutManager()->GetUserAdjustingSplitter());
  EXPECT_EQ(Ws().EventsStartingWith("SplitterDrag"), std::vector<std::string>{"SplitterDragBegin main"});
  Desktop().MouseUp(Point(gap.x + 100, gap.y + 7));
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  EXPECT_FALSE(Main()->GetLayoutManager()->GetUserAdjustingSplitter());
  EXPECT_EQ(Ws().EventsStartingWith("SplitterDrag"),
            (std::vector<std::string>{"SplitterDragBegin main", "SplitterDragEnd main"}));
  // The 100 pixels a gains come from b, whose right edge stays fixed.
  EXPECT_EQ(RectOf(a).width, a0.width + 100);
  EXPECT_EQ(RectOf(b).width, b0.width - 100);
  EXPECT_EQ(RectOf(b).Right(), b0.Right());
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(SplitterDragTest, TheLineStopsAtTheLimitOfTheSideItShrinks) {
  Ws().SetSplitterSnappingEnabled(false);
  Rect const b0 = RectOf(b);
  Point const gap = Gap();
  // A 2000-pixel move goes far past b. The line stops with b at its minimum width, allowing at
  // most 9 pixels of slack.
  Drag(gap, {Point(gap.x + 2000, gap.y)});
  Point const minimum = b->GetMinimumSize();
  EXPECT_EQ(RectOf(b).Right(), b0.Right());
  EXPECT_GE(RectOf(b).width, minimum.x);
  EXPECT_LT(RectOf(b).width, minimum.x + 10);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(SplitterDragTest, SnappingPullsTheLineToAPanelsPreferredWidthUnlessSwitchedOff) {
  for (bool snapping : {true, false}) {
    SCOPED_TRACE(snapping);
    TearDown();
    SetUp();
    Ws().SetSplitterSnappingEnabled(snapping);
    Panel(a, 0)->snapSizes = {Point(300, 0)};
    // The relayout after setting the snap size lets w0 be measured in the layout the drag starts
    // from.
    Main()->GetLayoutManager()->ReLayout(false, true, false);
    long const w0 = Panel(a, 0)->UI_GetLocalRect(false).width;
    Point const gap = Gap();
    // Eight pixels short of the preferred width.
    Drag(gap, {Point(gap.x + (292 - w0), gap.y)});
    long const width = Panel(a, 0)->UI_GetLocalRect(false).width;
    if (snapping) {
      // Snapping pulls the width into the range above 292 and up to the preferred 300.
      EXPECT_GT(width, 292);
      EXPECT_LE(width, 300);
    } else {
      EXPECT_EQ(width, 292);
    }
  }
}

TEST_F(SplitterDragTest, CrossingLinesMoveTogether) {
  Ws().SetSplitterSnappingEnabled(false);
  ws::WorkspaceFrame* c = AddGroup(Main(), a, kPlainPanel, IT::InsertionBottom);
  ws::WorkspaceFrame* d = AddGroup(Main(), b, kPlainPanel, IT::InsertionBottom);
  Rect const a0 = RectOf(a), b0 = RectOf(b), c0 = RectOf(c);
  ASSERT_EQ(a0.Bottom(), b0.Bottom());
  Point const cross((a0.Right() + b0.left) / 2, (a0.Bottom() + c0.top) / 2);
  // The press lies where the vertical line meets a's bottom line, so both lines move. a and b grow
  // 30 pixels downward, and c and d keep a shared top.
  Drag(cross, {Point(cross.x + 40, cross.y + 30)});
  EXPECT_EQ(RectOf(a).Bottom(), a0.Bottom() + 30);
  EXPECT_EQ(RectOf(b).Bottom(), b0.Bottom() + 30);
  EXPECT_EQ(RectOf(a).Right(), a0.Right() + 40);
  EXPECT_EQ(RectOf(d).top, RectOf(c).top);
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(SplitterDragTest, EscapeCancelsAndThePressWithoutALineDoesNothing) {
  Point const gap = Gap();
  PressAndMove(gap, {Point(gap.x + 50, gap.y)});
  size_t const beeps = Desktop().Beeps().size();
  // Escape releases the tracker and beeps once. The two SplitterDrag events include the one from
  // the drag's begin. The following release meets no tracker.
  Desktop().Key(moxui::ui::Keys::kEscape);
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  EXPECT_EQ(Desktop().Beeps().size(), beeps + 1);
  EXPECT_EQ(Ws().EventsStartingWith("SplitterDrag").size(), 2u);
  Desktop().MouseUp(Point(gap.x + 50, gap.y));

  // No line under the press: a dragger that moves nothing and tells nobody.
  Ws().events.clear();
  Rect const a0 = RectOf(a);
  // A press inside a panel is on no line. The dragger is still acquired but has no layout tracker:
  // Begin reports not done, Track moves nothing, and release leaves a's rect as it was and records
  // no events.
  ASSERT_TRUE(Ws().AcquireSplitterDragger(Main(), PanelPoint(a)));
  auto* dragger = dynamic_cast<ws::SplitterDragger*>(Ws().GetTracker());
  ASSERT_NE(dragger, nullptr);
  EXPECT_FALSE(dragger->HasLayoutTracker());
  bool done = true;
  dragger->Begin(PanelPoint(a), &done);
  EXPECT_FALSE(done);
  dragger->Track(Point(PanelPoint(a).x + 80, PanelPoint(a).y), nullptr);
  Ws().ReleaseTracker(false);
  EXPECT_EQ(RectOf(a), a0);
  EXPECT_TRUE(Ws().EventsStartingWith("SplitterDrag").empty());
}

TEST_F(SplitterDragTest, TheUserAdjustingMarkIsClearedExactlyAsOftenAsItWasSet) {
  ws::LayoutManager* manager = Main()->GetLayoutManager();
  // Someone else holds the mark meanwhile.
  manager->SetUserAdjustingSplitter(true);
  // The mark is already set when this dragger is acquired. The dragger clears it only as often as
  // it set it, so neither the release before Begin nor the second end on destruction clears it.
  ASSERT_TRUE(Ws().AcquireSplitterDragger(Main(), Gap()));
  Ws().ReleaseTracker(false);  // never begun: nothing of the mark was its own
  EXPECT_TRUE(manager->GetUserAdjustingSplitter());
  ASSERT_TRUE(Ws().AcquireSplitterDragger(Main(), Gap()));
  bool done = false;
  Ws().GetTracker()->Begin(Gap(), &done);
  Ws().GetTracker()->End();
  Ws().ReleaseTracker(false);  // ends again on destruction
  EXPECT_TRUE(manager->GetUserAdjustingSplitter());
  // Cleared by its own holder, the mark reads false.
  manager->SetUserAdjustingSplitter(false);
  EXPECT_FALSE(manager->GetUserAdjustingSplitter());
}

}  // namespace moxworkspace::test
