// What is painted again after a splitter-drag step and while the pointer moves over tabs: only the parts of
// the window whose look changed, never the whole window.

#include <gtest/gtest.h>

#include <vector>

#include "DragFixture.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Surface.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Rect;
using IT = ws::LayoutManager::InsertionType;

class RepaintTest : public DragFixture {
 protected:
  // A group's rectangle in its window's client area, where the window's damage is counted.
  static Rect InWindow(moxui::ui::UI_Node* node) {
    return moxcore::geom::SnapOutward(node->UI_GetMatrixToAncestor(nullptr).Apply(node->UI_GetLocalRectF(false)));
  }
  int PaintCount() { return Desktop().PaintCount(HostWindow()); }
  // Paints whatever is invalid and answers the parts the main window painted last, when it painted since
  // the count given (none when it did not).
  std::vector<Rect> PaintedSince(int before) {
    Desktop().PaintAll();
    if (PaintCount() == before) return {};
    return Desktop().LastPaintRects(HostWindow());
  }
  std::vector<Rect> Painted() { return PaintedSince(PaintCount()); }
  std::vector<std::uint32_t> Pixels() {
    moxui::drawbot::Surface const* image = Desktop().GetWindowSurface(HostWindow());
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image->Height(); ++y)
      for (int x = 0; x < image->Width(); ++x) out.push_back(image->PixelAt(x, y));
    return out;
  }
  static bool Overlaps(std::vector<Rect> const& parts, Rect const& r) {
    for (Rect const& p : parts)
      if (!p.Intersection(r).IsEmpty()) return true;
    return false;
  }
  static bool Covers(std::vector<Rect> const& parts, Rect const& r) {
    for (Rect const& p : parts)
      if (p.Contains(r)) return true;
    return false;
  }
};

TEST_F(RepaintTest, ASplitterDragStepRepaintsTheGroupsItMovesAndLeavesTheOthers) {
  Ws().SetSplitterSnappingEnabled(false);
  // a | (b over c): the line between b and c moves b and c only.
  ws::WorkspaceFrame* a = MainRoot();
  ws::WorkspaceFrame* b = AddGroup(Main(), a, kPlainPanel, IT::InsertionRight);
  ws::WorkspaceFrame* c = AddGroup(Main(), b, kPlainPanel, IT::InsertionBottom);
  Painted();
  Rect const ra = InWindow(a);
  Rect const gb = b->UI_LocalToGlobal(b->UI_GetLocalRect(false));
  Rect const gc = c->UI_LocalToGlobal(c->UI_GetLocalRect(false));
  Point const gap(gb.left + gb.width / 2, (gb.Bottom() + gc.top) / 2);
  PressAndMove(gap, {Point(gap.x, gap.y + 20)});
  Painted();
  // One step of the drag, painted as the drag paints it.
  int const before = PaintCount();
  Rect const rb = InWindow(b);
  Desktop().MouseMove(Point(gap.x, gap.y + 40));
  ASSERT_NE(InWindow(b), rb) << "the line did not move";
  std::vector<Rect> const parts = PaintedSince(before);
  ASSERT_FALSE(parts.empty()) << "nothing was repainted";
  EXPECT_TRUE(Covers(parts, InWindow(b))) << "a moved group was not repainted whole";
  EXPECT_TRUE(Covers(parts, InWindow(c))) << "a moved group was not repainted whole";
  EXPECT_FALSE(Overlaps(parts, ra)) << "the group beside the line was repainted";

  // What the partial paints left in the window's image is what painting it whole gives.
  std::vector<std::uint32_t> const partial = Pixels();
  Desktop().InvalidateWindow(HostWindow(), nullptr);
  Desktop().PaintAll();
  EXPECT_TRUE(Pixels() == partial) << "the partial repaint left another image than a whole one";
  Desktop().MouseUp(Point(gap.x, gap.y + 40));
}

TEST_F(RepaintTest, AGroupThatStaysPutAmongGroupsAStepChangesIsNotRepainted) {
  Ws().SetSplitterSnappingEnabled(false);
  // a | ((b | e) over c): the line right of a changes a, b and c around e, which keeps its place. Their
  // damage is L-shaped; the rectangle around it would hold e.
  ws::WorkspaceFrame* a = MainRoot();
  ws::WorkspaceFrame* b = AddGroup(Main(), a, kPlainPanel, IT::InsertionRight);
  ws::WorkspaceFrame* c = AddGroup(Main(), b, kPlainPanel, IT::InsertionBottom);
  ws::WorkspaceFrame* e = AddGroup(Main(), b, kPlainPanel, IT::InsertionRight);
  Painted();
  Rect const ga = a->UI_LocalToGlobal(a->UI_GetLocalRect(false));
  Rect const gc = c->UI_LocalToGlobal(c->UI_GetLocalRect(false));
  Point const gap((ga.Right() + gc.left) / 2, gc.top + gc.height / 2);
  PressAndMove(gap, {Point(gap.x + 10, gap.y)});
  Painted();
  int const before = PaintCount();
  Rect const ra = InWindow(a), rb = InWindow(b), rc = InWindow(c), re = InWindow(e);
  Desktop().MouseMove(Point(gap.x + 30, gap.y));
  ASSERT_NE(InWindow(a), ra) << "the line did not move";
  ASSERT_NE(InWindow(b), rb);
  ASSERT_NE(InWindow(c), rc);
  ASSERT_EQ(InWindow(e), re) << "the arrangement changed e as well: no group stays put";
  std::vector<Rect> const parts = PaintedSince(before);
  ASSERT_FALSE(parts.empty()) << "nothing was repainted";
  // How much of r the parts cover, counted part by part.
  auto covered = [&parts](Rect const& r) {
    long n = 0;
    for (Rect const& p : parts) {
      Rect const i = p.Intersection(r);
      if (!i.IsEmpty()) n += i.width * i.height;
    }
    return n;
  };
  for (ws::WorkspaceFrame* moved : {a, b, c}) {
    Rect const r = InWindow(moved);
    EXPECT_GE(covered(r), r.width * r.height) << "a changed group was not repainted whole";
  }
  // A child's old rectangle is invalidated where its moved parent now puts it, which reaches a few
  // pixels into the neighbour; the group that stayed put is otherwise left as it is.
  EXPECT_LT(covered(re), re.width * re.height / 4) << "the group that stayed put was repainted";
  std::vector<std::uint32_t> const partial = Pixels();
  Desktop().InvalidateWindow(HostWindow(), nullptr);
  Desktop().PaintAll();
  EXPECT_TRUE(Pixels() == partial) << "the partial repaint left another image than a whole one";
  Desktop().MouseUp(Point(gap.x + 30, gap.y));
}

TEST_F(RepaintTest, MovingOverTabsRepaintsOnlyTheTabsWhoseHoverChanges) {
  ws::WorkspaceFrame* a = MainRoot();
  a->AddTab(kPlainPanel, false);
  a->AddTab(kPlainPanel, false);
  ws::WorkspaceFrame* b = AddGroup(Main(), a, kPlainPanel, IT::InsertionRight);
  Desktop().MouseMove(PanelPoint(b));
  Painted();
  moxui::controls::UI_TabWell* strip = a->GetTabWell();
  struct Step {
    unsigned long from, to;
  };
  for (Step step : {Step{0, 1}, Step{1, 2}, Step{2, 0}}) {
    Desktop().MouseMove(TabPoint(a, step.from));
    Painted();
    Desktop().MouseMove(TabPoint(a, step.to));
    std::vector<Rect> const parts = Painted();
    ASSERT_FALSE(parts.empty()) << step.from << " -> " << step.to << ": the hover change was not repainted";
    Rect const from = InWindow(strip->GetTabItem(static_cast<long>(step.from)));
    Rect const to = InWindow(strip->GetTabItem(static_cast<long>(step.to)));
    for (Rect const& p : parts) {
      EXPECT_TRUE(from.Union(to).Contains(p)) << step.from << " -> " << step.to << ": more than the two tabs";
    }
    EXPECT_TRUE(Overlaps(parts, from) && Overlaps(parts, to)) << step.from << " -> " << step.to;
    EXPECT_FALSE(Overlaps(parts, InWindow(b)));
  }
  // Within one tab nothing changes look, and nothing is painted.
  Desktop().MouseMove(TabPoint(a, 0));
  Painted();
  int const before = PaintCount();
  Point const nearby = TabPoint(a, 0) + Point(3, 1);
  ASSERT_TRUE(strip->GetTabItem(0L)->GetGlobalGripperRect().Contains(nearby));
  Desktop().MouseMove(nearby);
  EXPECT_TRUE(PaintedSince(before).empty()) << "a move within one tab repainted";
  // Faces seen before are copied, not drawn again, when the hover comes back to them.
  unsigned long const faces = moxui::drawbot::DrawContext::CachedImagesPainted();
  for (unsigned long i : {1ul, 2ul, 0ul}) {
    Desktop().MouseMove(TabPoint(a, i));
    ASSERT_FALSE(Painted().empty()) << "the hover on tab " << i << " was not repainted";
  }
  EXPECT_EQ(moxui::drawbot::DrawContext::CachedImagesPainted(), faces) << "hovered faces were drawn again";
}

}  // namespace
}  // namespace moxworkspace::test
