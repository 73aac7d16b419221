/*
 * Tests UI_MultiColumnTree in a window on a headless desktop. The rows stack 19.5 apart, and an
 * open row shows its custom view directly below itself, pushing the later rows down by the view's
 * height. Clicks toggle rows, a double click is reported through its own callback, and scrolling
 * or resizing reports rows that enter or leave view. The callbacks installed in SetUp record these
 * events in vectors that the tests then compare.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "moxui/controls/UI_MultiColumnTree.h"
#include "moxui/controls/UI_StaticText.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/WindowRenderer.h"
#include "support/ui/HeadlessDesktop.h"

using namespace moxui::controls;
using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

namespace {

// A one-column tree of three rows, 200 x 100, in a window: rows 0 and 2 carry a text view 40 high.
class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = desk.MakeWindow(Rect(100, 100, 400, 300));
    client = window->UI_GetGlobalClientRect();
    tree.reset(new UI_MultiColumnTree(1, 18.0f));
    window->ChildPushBack(tree);
    for (int i = 0; i < 3; ++i) {
      boost::intrusive_ptr<UI_StaticText> info;
      // Row 1 gets a null view, so opening it adds no height.
      if (i != 1) {
        info.reset(new UI_StaticText(u"details", true));
        info->UI_SetLocalRectF(RectF(0, 0, 100, 40));
      }
      tree->AppendRow(i == 0 ? u"Memory" : (i == 1 ? u"Threads" : u"Drawing"), info);
    }
    // The callbacks record events into the fixture's vectors, which the tests then compare.
    tree->SetRowOpenChangedFunction([this](long row, bool open) { opened.emplace_back(row, open); });
    tree->SetRowVisibilityChangedFunction([this](long row, bool vis) { visibility.emplace_back(row, vis); });
    tree->SetRowDoubleClickFunction([this](long row) { doubleClicked.push_back(row); });
    tree->UI_SetLocalRectF(RectF(0, 0, 200, 100));
    tree->Layout();
  }
  // Returns a desktop point at x 50 of the client area, at the row's vertical middle, cut to whole
  // pixels.
  Point RowPoint(long row) const {
    RectF r = tree->GetRowRect(row);
    return {client.left + 50, client.top + static_cast<long>(r.top + r.height / 2)};
  }

  moxtest::HeadlessDesktop desk;
  moxui::ui::OS_WindowPtr window;
  Rect client;
  boost::intrusive_ptr<UI_MultiColumnTree> tree;
  std::vector<std::pair<long, bool>> opened, visibility;
  std::vector<long> doubleClicked;
};

}  // namespace

TEST_F(TreeTest, RowsStackWithTheirOpenViews) {
  EXPECT_EQ(tree->GetRowCount(), 3);
  EXPECT_EQ(tree->GetRowRect(1).top, 19.5f);
  EXPECT_EQ(tree->GetRowRect(2).top, 39.0f);
  // Three closed rows: 3 * 19.5 = 58.5.
  EXPECT_EQ(tree->GetContentHeight(), 58.5f);
  // A closed row keeps its view hidden.
  EXPECT_FALSE(tree->GetRowCustomChild(0)->UI_IsShown());

  desk->Click(RowPoint(0));
  EXPECT_TRUE(tree->IsRowOpen(0));
  EXPECT_EQ(opened, (std::vector<std::pair<long, bool>>{{0, true}}));
  auto* info = tree->GetRowCustomChild(0);
  EXPECT_TRUE(info->UI_IsShown());
  // The view sits directly under row 0, at 19.5.
  EXPECT_EQ(info->UI_GetLocalRectF().top, 19.5f);
  // Row 1 moves down by the view's 40: 19.5 + 40 = 59.5, and the content grows from 58.5 to 98.5.
  EXPECT_EQ(tree->GetRowRect(1).top, 59.5f);
  EXPECT_EQ(tree->GetContentHeight(), 98.5f);

  // The second press of a double click is the double click; the first one toggled the row.
  desk->AdvanceTime(1);
  desk->Click(RowPoint(1));
  desk->Click(RowPoint(1));
  EXPECT_EQ(doubleClicked, (std::vector<long>{1}));
  EXPECT_TRUE(tree->IsRowOpen(1));  // a row without a view still opens, adding nothing

  tree->SetRowOpen(0, true);  // no change: no notification
  tree->SetRowOpen(9, true);
  // Only rows 0 and 1 were reported, so setting a row to the state it already has and setting row
  // 9, which does not exist, are both ignored.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(tree->GetRowText(0), u"Memory");
  // A column beyond the tree's one column gives empty text.
  EXPECT_EQ(tree->GetRowText(0, 3), u"");
  EXPECT_EQ(tree->GetRowCustomChild(1), nullptr);
}

TEST_F(TreeTest, ScrollingReportsRowsLeavingAndEnteringView) {
  tree->SetRowOpen(0, true);
  tree->SetRowOpen(2, true);  // content: 19.5 + 40 + 19.5 + 19.5 + 40 = 138.5
  visibility.clear();
  // Only 50 high: row 1 starts at 59.5 and row 2 at 79, so both leave view, while row 0 stays
  // visible.
  tree->UI_SetLocalRectF(RectF(0, 0, 200, 50));
  EXPECT_EQ(visibility, (std::vector<std::pair<long, bool>>{{1, false}, {2, false}}));
  visibility.clear();
  desk->Wheel(Point(client.left + 50, client.top + 10), -120);  // down by three rows' worth
  // 3 * 19.5 = 58.5, so the visible range becomes 58.5 to 108.5.
  EXPECT_EQ(tree->GetScrollOffset(), 58.5f);
  EXPECT_FALSE(tree->IsRowVisible(0));
  EXPECT_TRUE(tree->IsRowVisible(1));
  EXPECT_TRUE(tree->IsRowVisible(2));
  EXPECT_EQ(visibility, (std::vector<std::pair<long, bool>>{{0, false}, {1, true}, {2, true}}));
  // Its view covers 19.5 to 59.5, so one pixel of it is still inside the visible range.
  EXPECT_TRUE(tree->GetRowCustomChild(0)->UI_IsShown());  // its last line still shows
  tree->SetScrollOffset(60);
  // With an offset of 60 the view's bottom, at 59.5, lies above the top of the visible range.
  EXPECT_FALSE(tree->GetRowCustomChild(0)->UI_IsShown());  // scrolled out entirely
  tree->SetScrollOffset(1e9f);
  // The offset is clamped to the content height minus the visible height: 138.5 - 50 = 88.5.
  EXPECT_EQ(tree->GetScrollOffset(), 88.5f);
  tree->SetScrollOffset(-5);
  EXPECT_EQ(tree->GetScrollOffset(), 0);
  tree->RemoveAllRows();
  EXPECT_EQ(tree->GetRowCount(), 0);
  // Removing the rows also removes their views from the tree's children.
  EXPECT_EQ(tree->ChildSize(), 0);
}

TEST_F(TreeTest, CellsAreDrawnByTheOwnerOrAsText) {
  std::vector<std::pair<long, RectF>> cells;
  // The owner function is called once for each row's cell and draws the row's text itself.
  tree->SetDrawCellFunction([&](moxui::drawbot::DrawContext& dc, long row, long column, RectF const& cell) {
    EXPECT_EQ(column, 0);
    cells.emplace_back(row, cell);
    tree->DrawCellString(dc, cell, tree->GetRowText(row));
  });
  auto s = moxui::ui::WindowRenderer::RenderToSurface(*window);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[2].second.top, 39.0f);
  // The only column spans the whole 200-pixel width.
  EXPECT_EQ(cells[0].second.Right(), 200);
  // The row's text is inked in its cell.
  RectF c = cells[0].second;
  // The background colour is taken from near the cell's top-right corner, which short text does
  // not reach.
  std::uint32_t ground = s->PixelAt(static_cast<int>(c.Right()) - 2, static_cast<int>(c.top) + 2);
  int ink = 0;
  for (int y = static_cast<int>(c.top); y < static_cast<int>(c.Bottom()); ++y)
    for (int x = static_cast<int>(c.left); x < static_cast<int>(c.left) + 60; ++x)
      ink += s->PixelAt(x, y) != ground;
  EXPECT_GT(ink, 20);
}
