// The window bookkeeping both desktops share (the virtual one and the one on screen), driven through its
// own operations with a host that records what the windows hear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moxui/platform/desktop/Desktop.h"
#include "moxui/ui/NativeRect.h"
#include "moxui/ui/OS_Event.h"

using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxui::platform::ChromeInsets;
using moxui::platform::MonitorDesc;
using moxui::platform::NativeWindowParams;
using moxui::platform::PlatformWindow;
using moxui::platform::desktop::Desktop;
using moxui::platform::desktop::DesktopWindow;
namespace style = moxui::platform::style;
namespace exstyle = moxui::platform::exstyle;
namespace showcmd = moxui::platform::showcmd;
namespace msg = moxui::ui::msg;

namespace {

constexpr unsigned long kFramed = style::kPopup | style::kCaption | style::kThickFrame | style::kVisible;

// Records activation, capture and enabling messages as "window message wParam", and answers caption
// activation as the system does.
struct RecordingHost : moxui::platform::desktop::DesktopHostInterface {
  Desktop* desktop = nullptr;
  std::vector<std::string> heard;
  std::vector<PlatformWindow> focused;

  std::intptr_t Deliver(PlatformWindow w, unsigned message, std::uintptr_t wParam, std::intptr_t) override {
    char const* name = message == msg::kActivate         ? "activate"
                       : message == msg::kCaptureChanged ? "capture-lost"
                       : message == msg::kEnable         ? "enable"
                                                         : nullptr;
    if (name) heard.push_back(std::to_string(w) + " " + name + " " + std::to_string(wParam));
    if (message == msg::kNCActivate) return desktop->DefaultCaptionActivation(w, wParam);
    return 0;
  }
  ChromeInsets DecorationInsets(PlatformWindow w) const override {
    unsigned long const s = desktop->GetStyle(w);
    if (s & style::kChild) return {};
    return (s & style::kThickFrame) ? ChromeInsets{5, 27, 5, 5} : ChromeInsets{};
  }
  void InvalidateAll(PlatformWindow) override {}
  void FocusWindow(PlatformWindow w) override { focused.push_back(w); }
};

struct DesktopFixture : ::testing::Test {
  RecordingHost host;
  Desktop desk{host,
               {MonitorDesc{Rect(0, 0, 1600, 1000), Rect(0, 0, 1600, 960), 1.0f},
                MonitorDesc{Rect(1600, 0, 1280, 800), Rect(1600, 0, 1280, 800), 2.0f}}};

  DesktopFixture() { host.desktop = &desk; }

  PlatformWindow Make(Rect r, PlatformWindow owner = 0, unsigned long exStyle = 0,
                      unsigned long s = kFramed) {
    NativeWindowParams p;
    p.rect = r;
    p.style = s;
    p.exStyle = exStyle;
    p.parent = owner;
    auto win = std::make_unique<DesktopWindow>();
    desk.InitRecord(*win, p);
    return desk.Add(std::move(win));
  }
  std::vector<PlatformWindow> Z() const { return desk.ZOrder(); }
  std::string Heard(PlatformWindow w, char const* what, int wParam) const {
    return std::to_string(w) + " " + what + " " + std::to_string(wParam);
  }
};

}  // namespace

TEST_F(DesktopFixture, OwnedWindowsRiseAndSinkWithTheirOwnerAndTopmostWindowsStayAboveAll) {
  PlatformWindow const main = Make(Rect(0, 0, 800, 600));
  PlatformWindow const owned1 = Make(Rect(100, 100, 200, 200), main);
  PlatformWindow const owned2 = Make(Rect(150, 150, 200, 200), main);
  PlatformWindow const nested = Make(Rect(160, 160, 50, 50), owned1);
  PlatformWindow const topmost = Make(Rect(0, 0, 50, 50), 0, exstyle::kTopmost);
  PlatformWindow const other = Make(Rect(50, 50, 300, 300));
  EXPECT_EQ(Z(), (std::vector<PlatformWindow>{topmost, other, nested, owned2, owned1, main}));

  // Activating the owner brings its whole family up, in the order the family had.
  desk.Activate(main, true);
  EXPECT_EQ(Z(), (std::vector<PlatformWindow>{topmost, nested, owned2, owned1, main, other}));
  EXPECT_EQ(desk.WindowFromPoint(Point(170, 170)), nested);
  EXPECT_EQ(desk.WindowFromPoint(Point(320, 320)), owned2);

  // An owned window raised on its own stays within its owner's reach: the owner is not above it.
  desk.BringToTop(owned1);
  EXPECT_EQ(Z(), (std::vector<PlatformWindow>{topmost, nested, owned1, owned2, main, other}));

  // Loops of owners and owning itself are refused.
  desk.SetOwner(main, nested);
  desk.SetOwner(main, main);
  EXPECT_EQ(desk.GetParent(main), 0u);
  // A hidden or minimised window takes no point; a transparent one lets it through.
  desk.Show(nested, showcmd::kHide);
  desk.Show(owned1, showcmd::kMinimize);
  PlatformWindow const glass = Make(Rect(0, 0, 1600, 1000), 0, exstyle::kTransparent | exstyle::kTopmost);
  ASSERT_EQ(desk.ZOrder().front(), glass);
  EXPECT_EQ(desk.WindowFromPoint(Point(170, 170)), owned2);
}

TEST_F(DesktopFixture, WhenTheActiveWindowGoesItsOwnerTakesOverElseTheTopmostWindowThatCanBeActive) {
  PlatformWindow const main = Make(Rect(0, 0, 800, 600));
  PlatformWindow const floating = Make(Rect(100, 100, 200, 200), main);
  PlatformWindow const other = Make(Rect(900, 0, 300, 300));
  PlatformWindow const overlay =
      Make(Rect(0, 0, 300, 300), main, exstyle::kLayered | exstyle::kTransparent | exstyle::kTopmost,
           style::kPopup);
  desk.Show(overlay, showcmd::kShowNA);
  desk.Activate(floating, false);
  ASSERT_EQ(desk.Active(), floating);
  EXPECT_TRUE(desk.IsCaptionActive(floating));
  EXPECT_FALSE(desk.IsCaptionActive(other));

  // Closing the floating window hands activation to its owner, though another window is above it.
  desk.Activate(other, false);
  desk.Activate(floating, false);
  host.heard.clear();
  desk.Destroy(floating);
  EXPECT_EQ(desk.Active(), main);
  EXPECT_EQ(host.heard,
            (std::vector<std::string>{Heard(floating, "activate", 0), Heard(main, "activate", 1)}));
  EXPECT_TRUE(desk.IsCaptionActive(main));
  EXPECT_EQ(host.focused.back(), main);

  // A disabled owner is passed over, and so is the layered overlay, though it is topmost.
  PlatformWindow const second = Make(Rect(100, 100, 200, 200), main);
  desk.Enable(main, false);
  desk.Destroy(second);
  EXPECT_EQ(desk.Active(), other);
  EXPECT_NE(desk.Active(), overlay);

  // Hiding and minimising the active window hand activation on as closing does.
  desk.Enable(main, true);
  desk.Show(other, showcmd::kMinimize);
  EXPECT_EQ(desk.Active(), main);
  desk.Show(main, showcmd::kHide);
  EXPECT_EQ(desk.Active(), 0u);  // nothing left that can be active

  // Destroying an owner takes its owned windows with it.
  desk.Destroy(main);
  EXPECT_EQ(desk.Find(overlay), nullptr);
  EXPECT_EQ(Z(), (std::vector<PlatformWindow>{other}));
}

TEST_F(DesktopFixture, TheCaptureHolderHearsWhenItLosesTheCaptureToAnotherWindowOrByGoing) {
  PlatformWindow const a = Make(Rect(0, 0, 300, 300));
  PlatformWindow const b = Make(Rect(400, 0, 300, 300));
  desk.SetCapture(a);
  host.heard.clear();
  desk.SetCapture(b);
  desk.Destroy(b);
  EXPECT_EQ(desk.Capture(), 0u);
  EXPECT_EQ(host.heard, (std::vector<std::string>{Heard(a, "capture-lost", 0), Heard(b, "capture-lost", 0),
                                                  Heard(b, "activate", 0), Heard(a, "activate", 1)}));
}

TEST_F(DesktopFixture, FloatingWindowsShownForTheFirstTimeAtOnePlaceCascadeWithinTheWorkArea) {
  // Hidden at first, as a floating window is made; all at the same default place, the first at the main
  // window's own corner, where it stays.
  std::vector<PlatformWindow> windows;
  std::vector<Rect> places;
  PlatformWindow const main = Make(Rect(100, 100, 1000, 700));
  for (int i = 0; i < 4; ++i) {
    windows.push_back(Make(Rect(100, 100, 640, 480), main, exstyle::kToolWindow, kFramed & ~style::kVisible));
    desk.Show(windows.back(), showcmd::kShowNormal);
    places.push_back(desk.GetRect(windows.back()));
  }
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(places[i], Rect(100 + i * Desktop::kCascadeStep, 100 + i * Desktop::kCascadeStep, 640, 480))
        << i;
  // The placement is the window's normal rectangle, and shown again it stays where it is.
  EXPECT_EQ(moxui::ui::WINtoMOX(desk.GetPlacement(windows[2]).normalPosition), places[2]);
  desk.Show(windows[2], showcmd::kHide);
  desk.Show(windows[2], showcmd::kShowNormal);
  EXPECT_EQ(desk.GetRect(windows[2]), places[2]);

  // One that would leave the work area starts again at its top.
  PlatformWindow const low = Make(Rect(900, 470, 640, 480), main, exstyle::kToolWindow, kFramed);
  PlatformWindow const next =
      Make(Rect(900, 470, 640, 480), main, exstyle::kToolWindow, kFramed & ~style::kVisible);
  desk.Show(next, showcmd::kShowNormal);
  EXPECT_EQ(desk.GetRect(low), Rect(900, 470, 640, 480));
  EXPECT_EQ(desk.GetRect(next), Rect(0, 0, 640, 480));
  // A window that is not a floating one stays where it is put.
  PlatformWindow const plain = Make(Rect(100, 100, 640, 480), 0, 0, kFramed & ~style::kVisible);
  desk.Show(plain, showcmd::kShowNormal);
  EXPECT_EQ(desk.GetRect(plain), Rect(100, 100, 640, 480));
}

TEST_F(DesktopFixture, AWindowLetGoAtAScreenEdgeKeepsItsCaptionOnTheMonitorUnderThePointer) {
  // Monitors: 0..1600 x 0..960 (work area), and 1600..2880 x 0..800.
  struct Case {
    char const* what;
    Rect at;
    Point release;
    Rect expected;
  };
  Case const cases[] = {
      {"inside the monitor it stays", Rect(300, 200, 400, 300), Point(350, 210), Rect(300, 200, 400, 300)},
      {"past the bottom right corner", Rect(1590, 990, 400, 300), Point(1599, 999),
       Rect(1440, 937, 400, 300)},
      {"above the top", Rect(300, -50, 400, 300), Point(350, 0), Rect(300, 0, 400, 300)},
      {"off the left edge", Rect(-390, 200, 400, 300), Point(5, 210), Rect(-240, 200, 400, 300)},
      {"narrower than a grip", Rect(-95, 200, 100, 300), Point(2, 210), Rect(0, 200, 100, 300)},
      {"on the second monitor's bottom", Rect(2000, 790, 400, 300), Point(2100, 799),
       Rect(2000, 777, 400, 300)},
  };
  for (Case const& c : cases) {
    PlatformWindow const w = Make(c.at);
    desk.SetRect(w, c.at);
    desk.KeepCaptionReachable(w, c.release);
    EXPECT_EQ(desk.GetRect(w), c.expected) << c.what;
    desk.Destroy(w);
  }
  // Maximised and captionless windows are left alone.
  PlatformWindow const bare = Make(Rect(1590, 990, 400, 300), 0, 0, style::kPopup | style::kVisible);
  desk.KeepCaptionReachable(bare, Point(1599, 999));
  EXPECT_EQ(desk.GetRect(bare), Rect(1590, 990, 400, 300));
}

TEST_F(DesktopFixture, AFrameStopsAtTheMinimumSizeItsContentNeedsButNeverBeyondTheWorkArea) {
  PlatformWindow const w = Make(Rect(100, 100, 100, 40));
  EXPECT_EQ(desk.MinimumTrackSize(w), Point(Desktop::kMinTrackWidth, Desktop::kMinTrackHeight));
  // A minimum client size with the decoration (5 + 5 across, 27 + 5 down) grows the window now.
  desk.SetMinimumClientSize(w, 400, 300);
  EXPECT_EQ(desk.MinimumTrackSize(w), Point(410, 332));
  EXPECT_EQ(desk.GetRect(w), Rect(100, 100, 410, 332));
  // Not while the user holds the frame (growNow false), and never past the work area.
  desk.SetMinimumClientSize(w, 500, 400, /*growNow=*/false);
  EXPECT_EQ(desk.GetRect(w), Rect(100, 100, 410, 332));
  desk.SetMinimumClientSize(w, 5000, 5000);
  EXPECT_EQ(desk.MinimumTrackSize(w), Point(1600, 960));
  EXPECT_EQ(desk.GetRect(w), Rect(100, 100, 1600, 960));
  // Sizes below zero count as none.
  desk.SetMinimumClientSize(w, -10, -10);
  EXPECT_EQ(desk.MinimumTrackSize(w), Point(Desktop::kMinTrackWidth, Desktop::kMinTrackHeight));
}

TEST_F(DesktopFixture, AMaximisedWindowFillsTheWorkAreaOfItsMonitorAndMovedIsNormalAgain) {
  PlatformWindow const w = Make(Rect(1700, 100, 400, 300));
  desk.Show(w, showcmd::kShowMaximized);
  EXPECT_EQ(desk.GetRect(w), Rect(1600, 0, 1280, 800));
  EXPECT_EQ(desk.Find(w)->scale, 2.0f);
  desk.Show(w, showcmd::kMinimize);
  desk.Show(w, showcmd::kRestore);
  EXPECT_TRUE(desk.IsMaximized(w));  // restored to what it was before minimising
  desk.SetRect(w, Rect(200, 100, 500, 400));
  EXPECT_FALSE(desk.IsMaximized(w));
  EXPECT_EQ(desk.GetPlacement(w).showCmd, showcmd::kShowNormal);
  EXPECT_EQ(desk.Find(w)->scale, 1.0f);
  // Negative sizes are none, and unknown windows are ignored throughout.
  desk.SetRect(w, Rect(200, 100, -5, -5));
  EXPECT_EQ(desk.GetRect(w), Rect(200, 100, 0, 0));
  desk.Show(12345, showcmd::kShowMaximized);
  desk.Destroy(12345);
  EXPECT_EQ(desk.GetRect(12345), Rect());
}
