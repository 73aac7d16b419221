// Groups on a monitor of scale 2: the strip and its tabs are drawn and hit at the window's scale.
#include <cstdint>

#include <gtest/gtest.h>

#include "moxcore/geom/Rect.h"
#include "moxui/controls/UI_TabItem.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/Theme.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxui::controls::UI_TabWell;
using moxui::platform::headless::HeadlessPlatform;

::testing::AssertionResult Shows(std::uint32_t pixel, int themeColor) {
  std::uint32_t const want = moxui::ui::GetColor(themeColor).ToARGB();
  for (int shift = 0; shift < 32; shift += 8) {
    int const a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
    if (a - b > 1 || b - a > 1) {
      return ::testing::AssertionFailure() << std::hex << pixel << " is not colour " << std::dec << themeColor
                                           << " (" << std::hex << want << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

class ScaledGroupTest : public WorkspaceFixture {
 protected:
  void SetScale(float scale) {
    Desktop().SetMonitors({HeadlessPlatform::MakeMonitor(Rect(0, 0, 1920, 1080), scale)});
    ASSERT_EQ(Main()->UI_GetWindowScaleFactor(), scale);
    Desktop().PaintAll();
  }
  // The painted pixel of the main window at a point of a group's coordinates.
  std::uint32_t PixelOf(ws::WorkspaceFrame* frame, PointF p) {
    moxui::drawbot::Surface* surface = Desktop().GetWindowSurface(Main()->GetPlatformWindow());
    Rect const at(static_cast<long>(p.x), static_cast<long>(p.y), 1, 1);
    Rect const inWindow = Main()->UI_GlobalToLocal(frame->UI_LocalToGlobal(at));
    return surface->PixelAt(static_cast<int>(inWindow.left), static_cast<int>(inWindow.top));
  }
};

TEST_F(ScaledGroupTest, TheStripAndItsTabsAreDrawnAndHitAtTheWindowsScale) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kPlainPanel, kPlainPanel});
  root->BringTabToFront(0ul);
  UI_TabWell* well = root->GetTabWell();
  RectF const unscaledTab0 = well->GetTabItem(0)->UI_GetLocalRectF();
  RectF const unscaledTab2 = well->GetTabItem(2)->UI_GetLocalRectF();

  SetScale(2.0f);
  // The strip is twice as thick and each tab twice as long, at the same unscaled places.
  Rect const strip = root->GetTabWellRect();
  EXPECT_EQ(strip.height, static_cast<long>(2 * UI_TabWell::kThickness));
  EXPECT_EQ(well->GetTabItem(0)->UI_GetLocalRectF(), unscaledTab0);
  EXPECT_EQ(well->GetTabRect(2).width, 2 * unscaledTab2.width);
  EXPECT_EQ(well->GetTabRect(2).left, 2 * unscaledTab2.left);

  // Pixels: the front tab's face reaches down to the scaled thickness; the panel area starts below it.
  float const x = strip.left + 2 * (unscaledTab0.left + unscaledTab0.width / 2);
  EXPECT_TRUE(Shows(PixelOf(root, PointF(x, strip.top + 2 * UI_TabWell::kThickness - 6)),
                    moxui::ui::theme::kTabFaceFront));
  EXPECT_FALSE(Shows(PixelOf(root, PointF(x, strip.Bottom() + 4)), moxui::ui::theme::kTabFaceFront));

  // A click where the third tab is drawn at scale 2 selects it.
  PointF const centre(strip.left + 2 * (unscaledTab2.left + unscaledTab2.width / 2),
                      strip.top + 2 * (unscaledTab2.top + unscaledTab2.height / 2));
  Point const global =
      moxcore::geom::SnapOutward(root->UI_LocalToGlobal(RectF(centre.x, centre.y, 1, 1))).TopLeft();
  Desktop().Click(global);
  EXPECT_EQ(root->GetFrontTabIndex(), 2u);
  EXPECT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(2));

  // Back on a monitor of scale 1 the strip takes its plain size again.
  SetScale(1.0f);
  EXPECT_EQ(root->GetTabWellRect().height, static_cast<long>(UI_TabWell::kThickness));
  EXPECT_EQ(well->GetTabRect(2), unscaledTab2);
  EXPECT_EQ(CheckWorkspace(), "");
}

// Found by the seeded model runs: a group hidden by maximizing missed its window's change of scale.
TEST_F(ScaledGroupTest, AGroupHiddenByMaximizingTakesTheNewScaleToo) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel);
  Main()->GetLayoutManager()->SetMaximizedFrame(root->GetLMFrame());
  ASSERT_FALSE(right->IsFrameShown());
  SetScale(2.0f);
  EXPECT_EQ(right->GetTabWell()->GetMatrix().a, 2.0);
  Main()->GetLayoutManager()->SetMaximizedFrame(nullptr);
  EXPECT_EQ(right->GetTabWellRect().height, static_cast<long>(2 * UI_TabWell::kThickness));
  EXPECT_EQ(root->GetTabWellRect().height, static_cast<long>(2 * UI_TabWell::kThickness));
  EXPECT_EQ(CheckWorkspace(), "");
}

}  // namespace
}  // namespace moxworkspace::test
