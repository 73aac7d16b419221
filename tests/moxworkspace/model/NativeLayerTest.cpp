/*
 * Tests of the workspace's native-window layer on the headless platform. They cover how the main
 * window wraps the host's window, floating windows as owned tool windows, hit-testing by point,
 * nested redraw suspension, saving and restoring placement records, caption activation and
 * enabling across the application's windows, and overlay windows with their clipping regions. Most
 * tests start from the fixture's workspace attached to a host window and inspect native state
 * through Desktop(). Record builds a placement PropList with the four keys SaveWindowStateData
 * writes, so that restoring can be fed valid records, odd show commands and malformed ones.
 */
#include <gtest/gtest.h>

#include "moxcore/config/Error.h"
#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/NativeRect.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/ui/WindowRenderer.h"
#include "moxworkspace/host/Version.h"
#include "moxworkspace/model/native/OS_OverlayWindow.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::proplist::PropList;
namespace platform = moxui::platform;
namespace ui = moxui::ui;

class NativeLayerTest : public WorkspaceFixture {
 protected:
  // A record as a saved placement holds it.
  static PropList Record(std::uint32_t showCmd, std::vector<long> normal, std::vector<long> minPos = {-1, -1},
                         std::vector<long> maxPos = {-1, -1}) {
    PropList record;
    record.SetValue("ShowCmd", showCmd);
    record.SetValue("MinPos", minPos);
    record.SetValue("MaxPos", maxPos);
    record.SetValue("NormalPos", normal);
    return record;
  }
};

TEST(VersionTest, VersionAndBuildNumber) {
  EXPECT_EQ(config::GetVersionString(), u"2.0.0.420171");
}

// ---- Windows ----

TEST_F(NativeLayerTest, TheMainWindowWrapsTheHostsWindow) {
  // The main top-level window uses the host's own native window rather than creating one.
  EXPECT_EQ(Ws().GetAppWindow(), HostWindow());
  EXPECT_EQ(Main()->GetPlatformWindow(), HostWindow());
  EXPECT_TRUE(Main()->IsAttachedToHostWindow());
  EXPECT_EQ(Main()->UI_GetNodeID(), "TopLevelWindow");
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect(), kHostWindowRect);
}

TEST_F(NativeLayerTest, FloatingWindowsAreToolWindowsOwnedByTheMainWindow) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  ui::PlatformWindow native = floating->GetPlatformWindow();
  ASSERT_NE(native, 0u);
  // The visible bit is masked off, so the style check holds whether or not the window is shown
  // yet.
  EXPECT_EQ(Desktop().GetStyle(native) & ~platform::style::kVisible, 0x80CC0000ul);
  EXPECT_EQ(Desktop().GetExStyle(native), 0x80ul);
  EXPECT_EQ(Desktop().GetParent(native), HostWindow());
  EXPECT_EQ(Desktop().GetTitle(native), u"");
  // A new floating window opens at (100, 100) with a size of 640 by 480.
  EXPECT_EQ(floating->UI_GetGlobalStructureRect(), Rect(100, 100, 640, 480));

  // Groups and panels are views inside their window, without native windows.
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  // A platform window of 0 means no native window: groups and panels are drawn inside the floating
  // window's surface.
  EXPECT_EQ(group->GetPlatformWindow(), 0u);
  EXPECT_EQ(group->GetTabPanel(0)->GetPlatformWindow(), 0u);
  EXPECT_EQ(group->UI_GetTopLevelWindow(), floating);
  std::vector<ui::PlatformWindow> all = Desktop().AllWindows();
  EXPECT_EQ(all.size(), 2u);  // the host's window and the floating one
}

TEST_F(NativeLayerTest, ClosingAFloatingWindowFromItsCaptionGoesThroughTheWorkspace) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  // Both pointers keep the window and panel alive after the close, so the checks below can still
  // read them.
  boost::intrusive_ptr<ws::TopLevelWindow> keep(floating);
  ui::PlatformWindow native = floating->GetPlatformWindow();
  TestPanel* panel = Panel(floating->GetRootFrame(), 0);
  boost::intrusive_ptr<ws::TabPanel> keepPanel(panel);

  // A close message is sent straight to the window's event handler, as a click on the caption's
  // close button would arrive. It must go through the workspace: the panel hears it once, the
  // window is detached, and its native window is destroyed.
  ui::OS_Event close;
  close.window = native;
  close.message = ui::msg::kClose;
  floating->UI_HandleOSEvent(&close);
  EXPECT_EQ(panel->windowClosingCalls, 1);
  EXPECT_EQ(floating->UI_GetParentNode(), nullptr);
  EXPECT_FALSE(Desktop().IsWindow(native));
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
}

TEST_F(NativeLayerTest, WindowUnderAPoint) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  Rect floatingRect = floating->UI_GetGlobalStructureRect();
  // The floating window's centre also lies inside the main window, so this point tests that the
  // window on top wins.
  Point overBoth = floatingRect.Center();
  ASSERT_TRUE(kHostWindowRect.Contains(overBoth));
  EXPECT_EQ(Ws().GetTopLevelWindowFromPos(overBoth), floating);  // the floating window is above
  EXPECT_EQ(Ws().GetTopLevelWindowFromPos(Point(kHostWindowRect.Right() - 5, kHostWindowRect.Bottom() - 5)),
            Main());
  // A point outside both windows belongs to no top-level window.
  EXPECT_EQ(Ws().GetTopLevelWindowFromPos(Point(1900, 1070)), nullptr);

  // A window the framework does not know (another application's) is nobody's.
  platform::NativeWindowParams foreign;
  foreign.rect = Rect(1500, 800, 200, 200);
  foreign.style = platform::style::kPopup | platform::style::kVisible;
  // This window is made on the platform directly, not through the workspace. Although (1600, 900)
  // lies inside it, the lookup returns nothing.
  ui::PlatformWindow other = Desktop().CreateNativeWindow(foreign);
  EXPECT_EQ(Ws().GetTopLevelWindowFromPos(Point(1600, 900)), nullptr);
  // Destroyed here so it does not remain on the desktop after the test.
  Desktop().DestroyNativeWindow(other);
}

TEST_F(NativeLayerTest, SuspendedRedrawsHoldBackPaintingUntilResumed) {
  MainRoot({kPlainPanel});
  Desktop().PaintAll();
  int painted = Desktop().PaintCount(HostWindow());
  Main()->UI_Invalidate(nullptr);
  // Suspensions nest: two suspends and one resume leave the count at 1. The pending invalidation
  // therefore paints nothing until the second resume, and then paints exactly once.
  Main()->SuspendRedraws(true);
  Main()->SuspendRedraws(true);
  Main()->UpdateNow();
  Main()->SuspendRedraws(false);
  Main()->UpdateNow();
  EXPECT_EQ(Desktop().PaintCount(HostWindow()), painted);
  EXPECT_EQ(Main()->GetRedrawSuspendCount(), 1);
  Main()->SuspendRedraws(false);
  Main()->UpdateNow();
  EXPECT_EQ(Desktop().PaintCount(HostWindow()), painted + 1);
}

// ---- Placement records ----

TEST_F(NativeLayerTest, PlacementIsSavedWithNativeEdges) {
  Main()->UI_SetGlobalStructureRect(Rect(40, 50, 800, 600));
  PropList record;
  Main()->SaveWindowStateData(record);
  // A sentinel value, so a read that does not overwrite it fails the show-command check.
  std::uint32_t showCmd = 99;
  std::vector<long> normal, minPos, maxPos;
  ASSERT_TRUE(record.GetValue("ShowCmd", showCmd));
  ASSERT_TRUE(record.GetValue("NormalPos", normal));
  ASSERT_TRUE(record.GetValue("MinPos", minPos));
  ASSERT_TRUE(record.GetValue("MaxPos", maxPos));
  // Show command 1 is saved for a window that is neither minimised nor maximised.
  EXPECT_EQ(showCmd, 1u);
  EXPECT_EQ(normal, (std::vector<long>{40, 50, 840, 650}));
  EXPECT_EQ(minPos.size(), 2u);
  EXPECT_EQ(maxPos.size(), 2u);
}

TEST_F(NativeLayerTest, PlacementRoundTrips) {
  Main()->UI_SetGlobalStructureRect(Rect(40, 50, 800, 600));
  PropList record;
  Main()->SaveWindowStateData(record);
  // The window is moved elsewhere first, so the restore visibly has to move it back.
  Main()->UI_SetGlobalStructureRect(Rect(300, 300, 400, 300));
  ASSERT_TRUE(Main()->RestoreWindowStateData(record));
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect(), Rect(40, 50, 800, 600));
  EXPECT_FALSE(Desktop().IsMaximized(HostWindow()));
}

TEST_F(NativeLayerTest, RestoringPlacements) {
  struct Case {
    char const* what;
    std::uint32_t showCmd;
    bool maximized;
  };
  // Minimising show commands 2 and 6 still restore a visible, non-minimised window, 3 maximises,
  // and an unknown 77 restores like a normal window. In every case the edges {60, 70, 860, 670}
  // become the normal rectangle Rect(60, 70, 800, 600).
  for (Case const& c : {Case{"normal", 1, false}, Case{"minimized", 2, false}, Case{"minimize", 6, false},
                        Case{"maximized", 3, true}, Case{"unknown show command", 77, false}}) {
    // Unmaximised before each case, so a maximised case does not carry over into the next one.
    Main()->UI_Maximize(false);
    ASSERT_TRUE(Main()->RestoreWindowStateData(Record(c.showCmd, {60, 70, 860, 670}))) << c.what;
    EXPECT_FALSE(Desktop().IsMinimized(HostWindow())) << c.what;
    EXPECT_EQ(Desktop().IsMaximized(HostWindow()), c.maximized) << c.what;
    EXPECT_TRUE(Desktop().IsVisible(HostWindow())) << c.what;
    platform::WindowPlacement placement = Main()->UI_GetPlacement();
    EXPECT_EQ(ui::WINtoMOX(placement.normalPosition), Rect(60, 70, 800, 600)) << c.what;
  }
}

TEST_F(NativeLayerTest, MalformedRecordsAreRefusedWhole) {
  Main()->UI_SetGlobalStructureRect(Rect(40, 50, 800, 600));
  // Each malformed record must be refused as a whole: the call returns false and the window keeps
  // Rect(40, 50, 800, 600).
  std::vector<PropList> bad{
      Record(1, {60, 70, 860}),                   // three numbers
      Record(1, {60, 70, 860, 670, 5}),           // five numbers
      Record(1, {60, 70, 860, 670}, {1}),         // one minimised position
      Record(1, {60, 70, 860, 670}, {1, 2}, {}),  // no maximised position
      Record(1, {860, 70, 60, 670}),              // right not beyond left
      Record(1, {60, 670, 860, 670}),             // bottom not below top
      PropList(),                                 // nothing at all
  };
  // The index is streamed with each failure, so the failing entry is named.
  for (size_t i = 0; i < bad.size(); ++i) {
    EXPECT_FALSE(Main()->RestoreWindowStateData(bad[i])) << i;
    EXPECT_EQ(Main()->UI_GetGlobalStructureRect(), Rect(40, 50, 800, 600)) << i;
  }
}

TEST_F(NativeLayerTest, ToolWindowsDoNotRestoreFromRecords) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  Rect before = floating->UI_GetGlobalStructureRect();
  // A floating tool window refuses even a well-formed record and keeps its rectangle.
  EXPECT_FALSE(floating->RestoreWindowStateData(Record(1, {10, 10, 500, 500})));
  EXPECT_EQ(floating->UI_GetGlobalStructureRect(), before);
}

TEST_F(NativeLayerTest, DelayedVisibilityHoldsAMaximizedWindowBack) {
  // With visibility delayed, restoring a maximised record keeps the window hidden and only
  // remembers to show it maximised later. After that flag is cleared, a normal record leaves the
  // window hidden and the flag off.
  Main()->SetDelayWindowVisibility(true);
  ASSERT_TRUE(Main()->RestoreWindowStateData(Record(3, {60, 70, 860, 670})));
  EXPECT_FALSE(Desktop().IsVisible(HostWindow()));
  EXPECT_TRUE(Main()->GetDelayedShowMaximized());

  Main()->SetDelayedShowMaximized(false);
  ASSERT_TRUE(Main()->RestoreWindowStateData(Record(1, {60, 70, 860, 670})));
  EXPECT_FALSE(Desktop().IsVisible(HostWindow()));
  EXPECT_FALSE(Main()->GetDelayedShowMaximized());
}

TEST_F(NativeLayerTest, DefaultPlacementIsMaximizedWithAnInsetNormalRectangle) {
  // The default state is maximised, with the normal rectangle Rect(10, 10, 1900, 1060).
  // Unmaximising then shows that rectangle.
  Main()->ApplyDefaultWindowState();
  EXPECT_TRUE(Desktop().IsMaximized(HostWindow()));
  platform::WindowPlacement placement = Main()->UI_GetPlacement();
  EXPECT_EQ(ui::WINtoMOX(placement.normalPosition), Rect(10, 10, 1900, 1060));
  Main()->UI_Maximize(false);
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect(), Rect(10, 10, 1900, 1060));
}

// ---- Activation and enabling across the application's windows ----

TEST_F(NativeLayerTest, SyncedActivationKeepsEveryCaptionActiveWithinTheApplication) {
  // A process-wide switch. It is turned off again at the end of the test, because the next test
  // asserts that it is off.
  ws::OS_Workspace::SetIsSyncWindowActivationEnabled(true);
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* first = AddFloatingWindow({kPlainPanel});
  ws::TopLevelWindow* second = AddFloatingWindow({kHidingPanel});

  // Each window is activated in turn, ending with the host's window. With syncing on, every
  // caption stays active, not only the last one activated.
  Desktop().Activate(first->GetPlatformWindow());
  Desktop().Activate(second->GetPlatformWindow());
  Desktop().Activate(HostWindow());
  for (ws::TopLevelWindow* window : {Main(), first, second}) EXPECT_TRUE(window->IsCaptionActive());
  EXPECT_EQ(ws::OS_TopLevelWindow::GetNCActivateShield(), 0);

  // Another application comes to the front: every caption turns inactive.
  Desktop().SetApplicationFrontmost(false);
  for (ws::TopLevelWindow* window : {Main(), first, second}) EXPECT_FALSE(window->IsCaptionActive());
  Desktop().SetApplicationFrontmost(true);
  Desktop().Activate(first->GetPlatformWindow());
  for (ws::TopLevelWindow* window : {Main(), first, second}) EXPECT_TRUE(window->IsCaptionActive());
  ws::OS_Workspace::SetIsSyncWindowActivationEnabled(false);
}

TEST_F(NativeLayerTest, WithoutSyncOnlyTheActiveWindowHasAnActiveCaption) {
  // Depends on the default state, and on the previous test switching syncing off again.
  ASSERT_FALSE(ws::OS_Workspace::IsSyncWindowActivationEnabled());
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  Desktop().Activate(floating->GetPlatformWindow());
  Desktop().Activate(HostWindow());
  EXPECT_TRUE(Main()->IsCaptionActive());
  EXPECT_FALSE(floating->IsCaptionActive());
}

TEST_F(NativeLayerTest, FloatingWindowsFollowTheMainWindowsEnablingWhenAsked) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  ui::PlatformWindow native = floating->GetPlatformWindow();
  auto& prefs = moxcore::debug::DebugDatabase::Instance();

  // Without the preference, disabling the host's window leaves the floating window enabled.
  Desktop().EnableWindow(HostWindow(), false);
  EXPECT_TRUE(Desktop().IsWindowEnabled(native));  // not asked for
  Desktop().EnableWindow(HostWindow(), true);

  // With the preference set, the floating window follows both disabling and enabling. The
  // preference is removed afterwards so later tests see the default.
  prefs.SetBool("MOX_syncWindowEnablement", true);
  Desktop().EnableWindow(HostWindow(), false);
  EXPECT_FALSE(Desktop().IsWindowEnabled(native));
  Desktop().EnableWindow(HostWindow(), true);
  EXPECT_TRUE(Desktop().IsWindowEnabled(native));
  prefs.Remove("MOX_syncWindowEnablement");
}

// ---- Overlays ----

// An overlay that paints itself solid red, to see where its painting lands.
class SolidOverlay : public ws::OS_OverlayWindow {
 public:
  using ws::OS_OverlayWindow::OS_OverlayWindow;

 protected:
  // Solid red over the whole local rectangle, so the alpha of a rendered pixel shows whether the
  // overlay painted there after clipping.
  void DrawOverlay(moxui::drawbot::DrawContext& dc) override {
    dc.FillRect(UI_GetLocalRectF(false), moxui::drawbot::Color{1, 0, 0, 1});
  }
};

TEST_F(NativeLayerTest, OverlaysRefuseEmptyRectangles) {
  // Zero width, zero height and negative width must each throw moxcore::config::Error with the
  // checked domain, code and message.
  for (Rect const& r : {Rect(10, 10, 0, 50), Rect(10, 10, 50, 0), Rect(10, 10, -5, 20)}) {
    try {
      boost::intrusive_ptr<SolidOverlay> overlay(new SolidOverlay(Main(), nullptr, nullptr, r, false));
      // Reached only when the constructor did not throw.
      ADD_FAILURE() << "an empty overlay was made";
    } catch (moxcore::config::Error const& e) {
      EXPECT_EQ(e.Domain(), 102);
      EXPECT_EQ(e.Code(), 21);
      EXPECT_EQ(e.Message(), u"Attempted to create empty overlay window.");
    }
  }
  // A view-only overlay has no window and is not checked.
  boost::intrusive_ptr<SolidOverlay> view(new SolidOverlay(Main(), nullptr, nullptr, Rect(0, 0, 0, 0), true));
  EXPECT_FALSE(view->OSWindowBacked());
  EXPECT_EQ(view->GetPlatformWindow(), 0u);
}

TEST_F(NativeLayerTest, OverlaysAreClickThroughPopupsOwnedByTheirWindow) {
  Rect r(200, 200, 300, 200);
  boost::intrusive_ptr<SolidOverlay> overlay(new SolidOverlay(Main(), nullptr, nullptr, r, false));
  ui::PlatformWindow native = overlay->GetPlatformWindow();
  ASSERT_NE(native, 0u);
  EXPECT_TRUE(overlay->OSWindowBacked());
  // Only the upper 16 bits of the style are compared.
  EXPECT_EQ(Desktop().GetStyle(native) & 0xFFFF0000ul, 0x80000000ul);
  EXPECT_EQ(Desktop().GetExStyle(native), 0x80020ul);
  EXPECT_EQ(Desktop().GetParent(native), HostWindow());
  EXPECT_EQ(Desktop().GetTitle(native), u"Gantrymoor - Overlay Window");
  EXPECT_EQ(overlay->UI_GetNodeID(), "OS_OverlayWindow");
  // Nothing clips this overlay, so it has no window region.
  EXPECT_FALSE(overlay->HasWindowRegion());
  overlay->UI_Close();
}

TEST_F(NativeLayerTest, AnOverlayNeverPaintsOutsideTheVisiblePartOfItsWindow) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  floating->UI_SetGlobalStructureRect(Rect(600, 300, 300, 200));
  Desktop().Activate(floating->GetPlatformWindow());
  Rect client = Main()->UI_GetGlobalClientRect();

  // Over the main window's client area, reaching past its right edge and under the floating window.
  Rect r(client.left + 400, client.top + 150, client.width, 300);
  boost::intrusive_ptr<SolidOverlay> overlay(new SolidOverlay(Main(), nullptr, Main(), r, false));
  overlay->UI_Show(true);
  ASSERT_TRUE(overlay->HasWindowRegion());
  // The overlay is rendered with its window region applied. painted turns a global point into
  // surface coordinates and reports whether the pixel's alpha byte is nonzero.
  auto surface = ui::WindowRenderer::RenderToSurface(*overlay);
  ASSERT_TRUE(surface);

  auto painted = [&](Point global) {
    Point local(global.x - r.left, global.y - r.top);
    return (surface->PixelAt(static_cast<int>(local.x), static_cast<int>(local.y)) >> 24) != 0;
  };
  EXPECT_TRUE(painted(Point(r.left + 5, r.top + 5)));           // over the main window, nothing above
  EXPECT_FALSE(painted(Point(client.Right() + 5, r.top + 5)));  // past the main window's edge
  // (650, 350) lies inside the floating window's rectangle from (600, 300) to (900, 500), so the
  // overlay is clipped there.
  EXPECT_FALSE(painted(Point(650, 350)));                       // under the floating window
  // x = 590 is just left of the floating window's left edge at 600, and still inside the main
  // window.
  EXPECT_TRUE(painted(Point(590, r.top + 5)));                  // just left of the floating window
  overlay->UI_Close();
}

TEST_F(NativeLayerTest, ATranslucentWindowAboveLeavesTheOverlayWhole) {
  // The window a drag carries travels translucent over the target and moves on while the overlay stays:
  // where it was when the overlay appeared must not stay a hole in the overlay.
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* carried = AddFloatingWindow({kPlainPanel});
  carried->UI_SetGlobalStructureRect(Rect(600, 300, 300, 200));
  // The carried window is translucent at opacity 0.8. Unlike the opaque window in the previous
  // test, it must not be cut out of the region.
  carried->UI_SetOpacity(0.8f);
  Desktop().Activate(carried->GetPlatformWindow());
  Rect const client = Main()->UI_GetGlobalClientRect();
  Rect const r(client.left + 400, client.top + 150, 400, 300);
  boost::intrusive_ptr<SolidOverlay> overlay(new SolidOverlay(Main(), nullptr, Main(), r, false));
  ASSERT_TRUE(overlay->HasWindowRegion());
  // The expected region is the overlay's local rectangle clipped only by the main window's client
  // area, shifted into overlay coordinates by -r.left, -r.top.
  std::vector<Rect> const whole{Rect(0, 0, r.width, r.height).Intersection(client.Offset(-r.left, -r.top))};
  EXPECT_EQ(overlay->GetWindowRegion(), whole);
  overlay->UI_Close();
}

// A desktop that cannot make layered windows.
class NoLayeredWindowsPlatform : public platform::headless::HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  // Refuses any window that asks for the layered extended style by returning 0, so overlay
  // creation fails while ordinary windows still work.
  ui::PlatformWindow CreateNativeWindow(platform::NativeWindowParams const& params) override {
    if ((params.exStyle & platform::exstyle::kLayered) != 0) return 0;
    return HeadlessPlatform::CreateNativeWindow(params);
  }
};

TEST(OverlayCreationTest, APlatformWithoutOverlaysRaisesTheCreationError) {
  auto desktop = std::make_shared<NoLayeredWindowsPlatform>();
  // The framework is started directly on this platform, without the fixture, and is terminated at
  // the end of the test.
  ui::UI_NodeManager::Initialize(desktop);
  {
    platform::NativeWindowParams host;
    host.rect = Rect(0, 0, 800, 600);
    host.style = platform::style::kPopup | platform::style::kCaption | platform::style::kVisible;
    ui::PlatformWindow hostWindow = desktop->CreateNativeWindow(host);
    boost::intrusive_ptr<RecordingWorkspace> workspace(new RecordingWorkspace());
    // The workspace attaches to a host window made on the same refusing platform, so only the
    // overlay's own window fails.
    workspace->AttachToClientApp(nullptr, nullptr, hostWindow, nullptr, false);
    try {
      boost::intrusive_ptr<ws::OS_OverlayWindow> overlay(new ws::OS_OverlayWindow(
          workspace->GetMainTopLevelWindow(), nullptr, nullptr, Rect(10, 10, 50, 50), false));
      ADD_FAILURE() << "an overlay was made without a window";
    } catch (moxcore::config::Error const& e) {
      // Failing to create the window gives code 20, unlike code 21 for an empty rectangle.
      EXPECT_EQ(e.Domain(), 102);
      EXPECT_EQ(e.Code(), 20);
      EXPECT_EQ(e.Message(), u"Unable to create overlay window.");
    }
  }
  ui::UI_NodeManager::Terminate();
}

}  // namespace
}  // namespace moxworkspace::test
