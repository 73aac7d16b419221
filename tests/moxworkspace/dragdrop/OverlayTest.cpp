/*
 * Tests drop-zone overlays: hit-testing and painting of the overlay over a group, the single-zone
 * overlay on a window edge, an overlay view that has no native window, groups with no room for an
 * overlay, and how a tab drag shows overlays and moves them from window to window. The fixture
 * lays out a | b in the main window. Overlays built directly by a test are detached at its end, so
 * none stays in the tree for later checks.
 */
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "moxui/drawbot/Surface.h"
#include "moxworkspace/dragdrop/EdgeDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/FrameDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/OverlayView.h"
#include "moxworkspace/dragdrop/TabDragger.h"

namespace moxworkspace::test {

namespace {
using DT = ws::DropZone::DropType;
}

// Two plain groups side by side: a as the main window's root, b inserted to its right.
class OverlayTest : public DragFixture {
 protected:
  void SetUp() override {
    DragFixture::SetUp();
    a = MainRoot();
    b = AddGroup(Main(), a, kPlainPanel, ws::LayoutManager::InsertionRight);
  }
  // Builds a frame overlay over the group's frame rectangle in global coordinates. The exclusions
  // come from the main window's edge zones, so the overlay keeps clear of them. The point passed
  // in chooses the zone that is active from the start.
  boost::intrusive_ptr<ws::FrameDropZoneOverlayWindow> OverlayOver(ws::WorkspaceFrame* group, Point point) {
    Rect const frame = group->UI_LocalToGlobal(group->GetFrameRect());
    std::vector<long> exclusions;
    Main()->CalculateDropZoneExclusionsForEdges(frame, exclusions);
    return new ws::FrameDropZoneOverlayWindow(nullptr, point, frame, exclusions, group, false);
  }
  ws::WorkspaceFrame* a = nullptr;
  ws::WorkspaceFrame* b = nullptr;
};

TEST_F(OverlayTest, TheFirstZoneInTestOrderTakesAPointOnASharedBorder) {
  auto overlay = OverlayOver(b, PanelPoint(b));
  // Six zones, and the point in b's panel makes the centre zone active at construction.
  ASSERT_EQ(overlay->GetZoneCount(), 6u);
  EXPECT_EQ(overlay->GetActiveDropZone(), DT::DropCenter);
  EXPECT_EQ(overlay->UI_GetNodeID(), "FrameDropZoneOverlayWindow");
  auto const& zones = overlay->GetZones();
  // The top zone's first corner is also the left zone's: top comes first.
  Point const corner = zones[0].GetArea()[1];
  // `DropZoneFromPoint` tests zones in their stored order, so a point on a border shared by
  // several zones goes to the first of them.
  EXPECT_EQ(overlay->DropZoneFromPoint(corner), DT::DropTop);
  // The centre's top-left corner is shared by the top, left and centre zones.
  EXPECT_EQ(overlay->DropZoneFromPoint(zones[4].GetArea()[0]), DT::DropTop);
  EXPECT_EQ(overlay->DropZoneFromPoint(ZonePoint(b, DT::DropBottom)), DT::DropBottom);
  // Hit-testing also sets the active zone, so the next paint shows the zone just found.
  EXPECT_EQ(overlay->GetActiveDropZone(), DT::DropBottom);
  // A point outside the overlay gives `DropNone` and clears the active zone.
  EXPECT_EQ(overlay->DropZoneFromPoint(Point(5, 5)), DT::DropNone);
  EXPECT_EQ(overlay->GetActiveDropZone(), DT::DropNone);
  // The overlay keeps clear of the window's edge zones.
  Rect right;
  Main()->GetEdgeDropZoneRect(DT::DropRight, right, true);
  // The right edge may reach at most one pixel into the window's right edge zone.
  EXPECT_LE(overlay->GetGlobalRect().Right(), right.left + 1);
  overlay->DetachFromParent();
}

TEST_F(OverlayTest, PaintsTheActiveZoneBlueOverWhite) {
  auto overlay = OverlayOver(b, PanelPoint(b));
  overlay->UI_Show(true);
  Desktop().PaintAll();
  moxui::drawbot::Surface* surface = Desktop().GetWindowSurface(overlay->GetPlatformWindow());
  ASSERT_NE(surface, nullptr);
  Rect const r = overlay->GetGlobalRect();
  // Maps a global point into the overlay surface's pixel coordinates by subtracting the overlay's
  // top-left corner. The mask keeps only the low 24 bits, so the byte above them does not affect
  // the comparison.
  auto pixel = [&](Point global) { return surface->PixelAt(global.x - r.left, global.y - r.top) & 0xFFFFFF; };
  // The panel point lies in the active centre zone and the left-zone point in an inactive one.
  EXPECT_EQ(pixel(PanelPoint(b)), 0x000099u);
  EXPECT_EQ(pixel(ZonePoint(b, DT::DropLeft)), 0xFFFFFFu);
  overlay->DetachFromParent();
}

TEST_F(OverlayTest, AnEdgeOverlayHasOneZoneActiveFromTheStart) {
  Rect zone;
  std::vector<Point> polygon;
  Point const p = EdgePoint(Main(), DT::DropLeft);
  // `GetEdgeDropZone` fills in the edge zone's rectangle and polygon, which the overlay is then
  // built from.
  ASSERT_EQ(Main()->GetEdgeDropZone(p, zone, polygon), DT::DropLeft);
  boost::intrusive_ptr<ws::EdgeDropZoneOverlayWindow> overlay(
      new ws::EdgeDropZoneOverlayWindow(Main(), nullptr, p, zone, polygon, DT::DropLeft, false));
  EXPECT_EQ(overlay->GetZoneCount(), 1u);
  EXPECT_EQ(overlay->GetActiveDropZone(), DT::DropLeft);
  // The overlay is inset one pixel on each side of the zone. A zone of (0, 100, 20, 400) gives (1,
  // 101, 18, 398).
  EXPECT_EQ(overlay->GetGlobalRect(), Rect(zone.left + 1, zone.top + 1, zone.width - 2, zone.height - 2));
  EXPECT_EQ(overlay->GetOutline().size(), 4u);
  overlay->DetachFromParent();
}

TEST_F(OverlayTest, AnOverlayWithoutANativeWindowIgnoresShowOpacityAndInvalidation) {
  // Built with no native window and an empty rectangle, so it has no platform window at all.
  boost::intrusive_ptr<ws::OverlayView> view(
      new ws::OverlayView(Main(), nullptr, nullptr, Rect(0, 0, 0, 0), true));
  EXPECT_EQ(view->UI_GetNodeID(), "OverlayView");
  EXPECT_FALSE(view->OSWindowBacked());
  bool const shown = view->UI_IsShown();
  // Without a native window, show, opacity and invalidation do nothing: the shown state stays as
  // it was and the platform window stays 0.
  view->UI_Show(!shown);
  view->UI_SetOpacity(0.5f);
  view->UI_Invalidate();
  EXPECT_EQ(view->UI_IsShown(), shown);
  EXPECT_EQ(view->GetPlatformWindow(), 0u);
}

TEST_F(OverlayTest, AGroupWithoutRoomForAnOverlayGetsNoneAndTheDragGoesOn) {
  // A group made but never laid out has no room at all.
  auto loose = Main()->CreateWorkspaceFrame(std::string(kPlainPanel));
  EXPECT_EQ(Main()->CreateFrameDropZoneOverlay(nullptr, PanelPoint(b), loose.get()), nullptr);
  EXPECT_EQ(Main()->CreateDropZoneOverlay(nullptr, PanelPoint(b), loose.get()), nullptr);
  EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
  // An overlay shown meanwhile goes when none can be made in its place.
  EXPECT_NE(Main()->CreateDropZoneOverlay(nullptr, PanelPoint(b), b), nullptr);
  EXPECT_EQ(Main()->CreateDropZoneOverlay(nullptr, PanelPoint(b), loose.get()), nullptr);
  EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
}

TEST_F(OverlayTest, TheDragShowsTheOverlayTranslucentAndRemovesItWhenThePointerLeaves) {
  // A second window with two tabs, placed to the right of the main window.
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel, kPlainPanel});
  floating->UI_SetGlobalStructureRect(Rect(1300, 200, 500, 400));
  ws::WorkspaceFrame* f = floating->GetRootFrame();
  // Pressing a's first tab and moving onto b's panel starts a tab drag, which shows a frame
  // overlay over b.
  PressAndMove(TabPoint(a, 0), {PanelPoint(b)});
  ws::DropZoneOverlayWindow* overlay = Main()->GetDropZoneOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(Main()->GetFrameDropZoneOverlay(), nullptr);
  EXPECT_FLOAT_EQ(overlay->UI_GetOpacity(), 0.15f);
  EXPECT_TRUE(overlay->UI_IsShown());
  // Over another window the first window's overlay goes and the new one shows.
  Desktop().MouseMove(PanelPoint(f));
  EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
  EXPECT_NE(floating->GetFrameDropZoneOverlay(), nullptr);
  // Moving onto the main window's bottom edge zone swaps the floating window's frame overlay for
  // the main window's edge overlay.
  Desktop().MouseMove(EdgePoint(Main(), DT::DropBottom));
  EXPECT_EQ(floating->GetDropZoneOverlay(), nullptr);
  EXPECT_NE(Main()->GetEdgeDropZoneOverlay(), nullptr);
  // Releasing the button ends the drag, and the overlay goes with it.
  Desktop().MouseUp(EdgePoint(Main(), DT::DropBottom));
  EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
  EXPECT_EQ(CheckAll(), "");
}

}  // namespace moxworkspace::test
