// Groups are never squeezed below their tab strip plus their panels' minimum size: not by a dragged
// line, not by a window sized smaller by the person, not by a restored window stored too small.
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "moxcore/proplist/PropList.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace moxworkspace::test {
namespace {

using IT = ws::LayoutManager::InsertionType;

class MinimumSizeTest : public DragFixture {
 protected:
  static Rect GlobalRect(ws::WorkspaceFrame* group) {
    return group->UI_LocalToGlobal(group->UI_GetLocalRect(false));
  }
  // The group's panel area must hold the panel's minimum and the group its own.
  static std::string Squeezed(ws::WorkspaceFrame* group) {
    Rect const frame = group->UI_GetLocalRect(false);
    Rect const content = group->GetTabPanelRect();
    ws::TabPanel* panel = group->GetFrontTabPanel();
    Point const need = panel ? panel->GetMinimumSize() : Point(0, 0);
    Point const min = group->GetMinimumSize();
    if (frame.width < min.x || frame.height < min.y || content.width < need.x || content.height < need.y) {
      return "group " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + " (minimum " +
             std::to_string(min.x) + "x" + std::to_string(min.y) + "), panel area " +
             std::to_string(content.width) + "x" + std::to_string(content.height) + " (needs " +
             std::to_string(need.x) + "x" + std::to_string(need.y) + ")\n";
    }
    return "";
  }
  std::string AnySqueezed(ws::TopLevelWindow* window) {
    std::string out;
    for (ws::WorkspaceFrame* group : window->GetFrames()) out += Squeezed(group);
    return out;
  }
  static Point Between(ws::WorkspaceFrame* first, ws::WorkspaceFrame* second, bool vertical) {
    Rect const a = GlobalRect(first), b = GlobalRect(second);
    return vertical ? Point((a.Right() + b.left) / 2, a.top + a.height / 2)
                    : Point(a.left + a.width / 2, (a.Bottom() + b.top) / 2);
  }
};

// A line dragged far past a group stops where the group's panel still gets its minimum; in rows as in
// columns, and when the group shares its side with another column.
TEST_F(MinimumSizeTest, ADraggedLineStopsAtThePanelsMinimumSize) {
  Ws().SetSplitterSnappingEnabled(false);
  struct Case {
    IT side;
    Point panelMinimum;
    Point push;  // far past the group on that side
  };
  MainRoot();
  for (Case const& c : {Case{IT::InsertionRight, Point(300, 0), Point(5000, 0)},
                        Case{IT::InsertionBottom, Point(0, 250), Point(0, 5000)},
                        Case{IT::InsertionLeft, Point(280, 0), Point(-5000, 0)}}) {
    SCOPED_TRACE(static_cast<int>(c.side));
    ws::TopLevelWindow* window = AddFloatingWindow({kPlainPanel});
    window->UI_SetGlobalStructureRect(Rect(200, 100, 1200, 800));
    ws::WorkspaceFrame* a = window->GetRootFrame();
    ws::WorkspaceFrame* b = AddGroup(window, a, kPlainPanel, c.side);
    AddGroup(window, b, kHidingPanel, c.side == IT::InsertionBottom ? IT::InsertionRight : IT::InsertionBottom);
    Panel(b, 0)->minimumSize = c.panelMinimum;
    window->GetLayoutManager()->ReLayout(false, true, false);
    ASSERT_EQ(Squeezed(b), "");
    bool const vertical = c.side != IT::InsertionBottom;
    Point const from = c.side == IT::InsertionLeft ? Between(b, a, true) : Between(a, b, vertical);
    Drag(from, {Point(from.x + c.push.x, from.y + c.push.y)});
    EXPECT_EQ(Squeezed(b), "");
    long const extent = vertical ? GlobalRect(b).width : GlobalRect(b).height;
    long const minimum = vertical ? b->GetMinimumSize().x : b->GetMinimumSize().y;
    EXPECT_LT(extent, minimum + 6) << "the line stopped short of the minimum";
    EXPECT_EQ(AnySqueezed(window), "");
    EXPECT_EQ(CheckAll(), "");
    Ws().ChildRequestRemove(boost::intrusive_ptr<moxui::ui::UI_Node>(window));
  }
}

// The person cannot size a window below what its groups need: from the right and bottom edges or from
// the left and top, whose opposite edges stay where they are.
TEST_F(MinimumSizeTest, AWindowStopsShrinkingAtItsGroupsMinimum) {
  MainRoot();
  ws::TopLevelWindow* window = AddFloatingWindow({kPlainPanel});
  window->UI_SetGlobalStructureRect(Rect(300, 200, 700, 500));
  ws::WorkspaceFrame* left = window->GetRootFrame();
  ws::WorkspaceFrame* right = AddGroup(window, left, kHidingPanel, IT::InsertionRight);
  Panel(left, 0)->minimumSize = Point(220, 120);
  Panel(right, 0)->minimumSize = Point(160, 180);
  window->GetLayoutManager()->ReLayout(false, true, false);
  Point const need = window->GetLayoutManager()->GetMinimumAreaSize();
  ASSERT_GE(need.x, 220 + 160);
  ASSERT_GE(need.y, 180);

  for (Rect const& asked : {Rect(300, 200, 120, 90), Rect(900, 600, 100, 100)}) {
    Desktop().UserResize(window->GetPlatformWindow(), asked);
    Rect const now = window->UI_GetGlobalStructureRect();
    Rect const client = window->UI_GetLocalRect(false);
    EXPECT_EQ(client.width, need.x);
    EXPECT_EQ(client.height, need.y);
    if (asked.left == 300) {
      EXPECT_EQ(now.left, 300);
    } else {
      EXPECT_EQ(now.Right(), asked.Right());
      EXPECT_EQ(now.Bottom(), asked.Bottom());
    }
    EXPECT_EQ(AnySqueezed(window), "");
    EXPECT_EQ(CheckAll(), "");
  }
  // Larger sizes are taken as they are.
  Desktop().UserResize(window->GetPlatformWindow(), Rect(100, 100, 900, 600));
  EXPECT_EQ(window->UI_GetGlobalStructureRect(), Rect(100, 100, 900, 600));

  // A group whose panel needs more than the window has makes the window grow.
  ws::WorkspaceFrame* below = AddGroup(window, right, kStateSavingPanel, IT::InsertionBottom);
  Panel(below, 0)->minimumSize = Point(0, 700);
  window->GetLayoutManager()->ReLayout(false, true, false);
  EXPECT_GE(window->UI_GetLocalRect(false).height, window->GetLayoutManager()->GetMinimumAreaSize().y);
  EXPECT_EQ(AnySqueezed(window), "");
  EXPECT_EQ(CheckAll(), "");
}

// A document whose window is smaller than its groups need restores a window that holds them, with the
// stored proportions; saving and restoring that again changes nothing.
TEST_F(MinimumSizeTest, AWindowStoredTooSmallRestoresAtItsGroupsMinimum) {
  MainRoot();
  ws::TopLevelWindow* window = AddFloatingWindow({kPlainPanel});
  window->UI_SetGlobalStructureRect(Rect(300, 200, 600, 400));
  ws::WorkspaceFrame* top = window->GetRootFrame();
  AddGroup(window, top, kHidingPanel, IT::InsertionBottom);
  moxcore::proplist::PropList document;
  ws::SaveWorkspace(Ws(), document, u"");
  document.GetSubList("TopLevelFrame-1")->SetValue("SzPos", std::vector<long>{300, 200, 60, 40});

  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  window = Ws().GetTopLevelWindows().back();
  Point const need = window->GetLayoutManager()->GetMinimumAreaSize();
  EXPECT_GE(window->UI_GetLocalRect(false).width, need.x);
  EXPECT_GE(window->UI_GetLocalRect(false).height, need.y);
  EXPECT_EQ(window->GetLayoutManager()->GetContainingRect(), window->UI_GetLocalRect(false));
  EXPECT_EQ(AnySqueezed(window), "");
  EXPECT_EQ(CheckAll(), "");

  moxcore::proplist::PropList again, third;
  ws::SaveWorkspace(Ws(), again, u"");
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), again, true, true, false));
  ws::SaveWorkspace(Ws(), third, u"");
  std::string a, b;
  again.OutputAsXMLFragment(a);
  third.OutputAsXMLFragment(b);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace moxworkspace::test
