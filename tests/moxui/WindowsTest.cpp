#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "moxui/drawbot/Surface.h"
#include "moxui/ui/NativeRect.h"
#include "moxui/ui/UI_NodeManager.h"
#include "support/ui/HeadlessDesktop.h"
#include "support/ui/TestViews.h"

using namespace moxui::ui;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxtest::HeadlessDesktop;
using moxtest::RecordingView;
namespace showcmd = moxui::platform::showcmd;

namespace {
struct ActivationWindow : OS_Window {
  std::vector<WindowActivation> seen;
  int closing = 0;
  void UI_ActivationChanged(WindowActivation a) override { seen.push_back(a); }
  void UI_DuringClose() override { ++closing; }
};
boost::intrusive_ptr<ActivationWindow> MakeActivationWindow(Rect const& r, OS_Window* owner = nullptr,
                                                            unsigned long exStyle = 0) {
  boost::intrusive_ptr<ActivationWindow> w(new ActivationWindow);
  w->UI_CreateWindow(u"", owner ? owner->GetPlatformWindow() : 0, r, HeadlessDesktop::kFrameStyle, exStyle);
  if (owner) w->SetOwner(owner);
  return w;
}
}  // namespace

TEST(Windows, OwnedWindowsStayAboveTheirOwner) {
  HeadlessDesktop desk;
  auto main = desk.MakeWindow(Rect(0, 0, 800, 600), u"main");
  auto floating =
      desk.MakeWindow(Rect(100, 100, 200, 200), u"floating", HeadlessDesktop::kFrameStyle, 0x80, main.get());
  auto other = desk.MakeWindow(Rect(50, 50, 300, 300), u"other");
  EXPECT_EQ(floating->GetOwner(), main.get());
  EXPECT_EQ(desk->GetParent(floating->GetPlatformWindow()), main->GetPlatformWindow());
  EXPECT_EQ(desk->WindowFromPoint(Point(150, 150)), other->GetPlatformWindow());

  main->UI_Activate();
  auto z = desk->GetZOrder();
  ASSERT_GE(z.size(), 3u);
  EXPECT_EQ(z[0], floating->GetPlatformWindow());
  EXPECT_EQ(z[1], main->GetPlatformWindow());
  EXPECT_EQ(desk->WindowFromPoint(Point(150, 150)), floating->GetPlatformWindow());

  // A loop of owners is refused.
  EXPECT_ANY_THROW(main->SetOwner(floating.get()));
}

TEST(Windows, ActivationIsToldWithHowItHappened) {
  HeadlessDesktop desk;
  auto a = MakeActivationWindow(Rect(0, 0, 300, 300));
  auto b = MakeActivationWindow(Rect(400, 0, 300, 300));
  EXPECT_TRUE(b->UI_IsActive());
  desk->Click(Point(100, 100));
  EXPECT_TRUE(a->UI_IsActive());
  EXPECT_EQ(a->seen.back(), WindowActivation::kActivatedByClick);
  EXPECT_EQ(b->seen.back(), WindowActivation::kDeactivated);
  b->UI_Activate();
  EXPECT_EQ(b->seen.back(), WindowActivation::kActivated);

  // Another application in front: nothing of ours is active.
  desk->SetApplicationFrontmost(false);
  EXPECT_FALSE(UI_NodeManager::Get()->IsApplicationFrontmost());
  EXPECT_FALSE(b->UI_IsActive());
  EXPECT_EQ(b->seen.back(), WindowActivation::kDeactivated);
}

TEST(Windows, MaximiseMinimiseAndPlacement) {
  HeadlessDesktop desk;
  auto w = desk.MakeWindow(Rect(100, 100, 400, 300));
  w->UI_Maximize(true);
  EXPECT_TRUE(w->UI_IsMaximized());
  EXPECT_EQ(w->UI_GetGlobalStructureRect(), Rect(0, 0, 1920, 1040));  // the work area
  auto p = w->UI_GetPlacement();
  EXPECT_EQ(p.showCmd, showcmd::kShowMaximized);
  EXPECT_EQ(WINtoMOX(p.normalPosition), Rect(100, 100, 400, 300));
  w->UI_Maximize(false);
  EXPECT_EQ(w->UI_GetGlobalStructureRect(), Rect(100, 100, 400, 300));

  w->UI_Minimize(true);
  EXPECT_TRUE(w->UI_IsMinimized());
  EXPECT_FALSE(w->UI_IsActive());
  EXPECT_EQ(desk->WindowFromPoint(Point(200, 200)), 0u);
  EXPECT_EQ(w->UI_GetPlacement().showCmd, showcmd::kShowMinimized);

  // Applying a placement: the normal rectangle is taken, then the state.
  moxui::platform::WindowPlacement np;
  np.showCmd = showcmd::kShowNormal;
  np.normalPosition = MOXtoWIN(Rect(10, 20, 500, 400));
  w->UI_SetPlacement(np);
  EXPECT_FALSE(w->UI_IsMinimized());
  EXPECT_EQ(w->UI_GetGlobalStructureRect(), Rect(10, 20, 500, 400));
  np.showCmd = showcmd::kHide;
  np.normalPosition = MOXtoWIN(Rect(30, 30, 200, 200));
  w->UI_SetPlacement(np);
  EXPECT_FALSE(w->UI_IsShown());
  EXPECT_EQ(w->UI_GetGlobalStructureRect(), Rect(30, 30, 200, 200));
  np.showCmd = showcmd::kShowMaximized;
  w->UI_SetPlacement(np);
  EXPECT_TRUE(w->UI_IsShown());
  EXPECT_TRUE(w->UI_IsMaximized());
  EXPECT_EQ(WINtoMOX(w->UI_GetPlacement().normalPosition), Rect(30, 30, 200, 200));

  // While a rectangle is announced the framework takes it as the window's.
  {
    OS_Window::SetGlobalStructureRect announce(*w, Rect(1, 2, 3, 4));
    EXPECT_EQ(w->UI_GetGlobalStructureRect(), Rect(1, 2, 3, 4));
  }
  EXPECT_EQ(w->UI_GetGlobalStructureRect(), Rect(0, 0, 1920, 1040));
}

TEST(Windows, OpacityEnablingAndClosing) {
  HeadlessDesktop desk;
  auto w = MakeActivationWindow(Rect(0, 0, 300, 300));
  boost::intrusive_ptr<RecordingView> v(new RecordingView(RectF(0, 0, 300, 300)));
  w->ChildPushBack(v);
  w->UI_SetOpacity(0.15f);
  EXPECT_FLOAT_EQ(w->UI_GetOpacity(), 0.15f);
  w->UI_SetOpacity(7.0f);
  EXPECT_FLOAT_EQ(w->UI_GetOpacity(), 1.0f);

  w->UI_EnableWindow(false);
  desk->Click(Point(100, 100));
  EXPECT_EQ(v->mouse.size(), 0u);
  w->UI_EnableWindow(true);
  desk->Click(Point(100, 100));
  EXPECT_EQ(v->Count(MouseAction::kDown), 1);

  PlatformWindow handle = w->GetPlatformWindow();
  desk->RequestClose(handle);
  EXPECT_EQ(w->closing, 1);
  EXPECT_TRUE(w->UI_IsClosing());
  EXPECT_FALSE(desk->IsWindow(handle));
  EXPECT_EQ(w->GetPlatformWindow(), 0u);
}

TEST(Windows, AttachAndDetachTheHostsNativeWindow) {
  HeadlessDesktop desk;
  moxui::platform::NativeWindowParams params{u"Host", Rect(0, 0, 640, 480), HeadlessDesktop::kFrameStyle, 0,
                                             0};
  PlatformWindow host = desk->CreateNativeWindow(params);
  OS_WindowPtr w(new OS_Window);
  EXPECT_FALSE(w->UI_AttachOSWindow(9999));
  ASSERT_TRUE(w->UI_AttachOSWindow(host));
  EXPECT_EQ(OS_Window::FromPlatformWindow(host), w.get());
  EXPECT_EQ(w->UI_GetTitle(), u"Host");
  EXPECT_TRUE(w->IsTopLevel());
  EXPECT_EQ(w->UI_DetachOSWindow(), host);
  EXPECT_EQ(OS_Window::FromPlatformWindow(host), nullptr);
  w.reset();
  EXPECT_TRUE(desk->IsWindow(host));  // a detached native window outlives the framework window
}

TEST(Windows, InvalidationPaintsIntoTheWindowImage) {
  HeadlessDesktop desk;
  auto w = desk.MakeWindow(Rect(0, 0, 100, 100), u"", 0x80000000 | 0x10000000);
  boost::intrusive_ptr<RecordingView> v(new RecordingView(RectF(10, 10, 20, 20)));
  v->filled = true;
  v->fill = moxui::drawbot::Color::FromRGB(0xFF0000);
  w->ChildPushBack(v);
  int before = desk->PaintCount(w->GetPlatformWindow());
  w->UI_UpdateNow();
  EXPECT_EQ(desk->PaintCount(w->GetPlatformWindow()), before + 1);
  w->UI_UpdateNow();  // nothing invalid: no paint
  EXPECT_EQ(desk->PaintCount(w->GetPlatformWindow()), before + 1);
  moxui::drawbot::Surface* s = desk->GetWindowSurface(w->GetPlatformWindow());
  EXPECT_EQ(s->PixelAt(15, 15), 0xFFFF0000u);
  EXPECT_EQ(s->PixelAt(5, 5), 0u);
  v->UI_SetPosition({50, 50});
  desk->AdvanceTime(0.01);  // idle time paints
  EXPECT_EQ(s->PixelAt(15, 15), 0u);
  EXPECT_EQ(s->PixelAt(55, 55), 0xFFFF0000u);
}

// A new client size lays every view out anew; the window is then painted whole, once the views stand in
// their new places, even where one of them painted the window while the others were still being moved.
TEST(Windows, AResizedWindowIsPaintedWholeWithItsViewsInTheirNewPlaces) {
  HeadlessDesktop desk;
  auto w = desk.MakeWindow(Rect(0, 0, 100, 100), u"", 0x80000000 | 0x10000000);
  PlatformWindow const native = w->GetPlatformWindow();
  auto view = [&](float x, std::uint32_t rgb) {
    boost::intrusive_ptr<RecordingView> v(new RecordingView(RectF(x, 10, 20, 20)));
    v->filled = true;
    v->fill = moxui::drawbot::Color::FromRGB(rgb);
    w->ChildPushBack(v);
    return v;
  };
  auto first = view(10, 0xFF0000);
  auto second = view(60, 0x00FF00);
  auto layout = std::make_shared<std::function<void(RectF const&)>>([&](RectF const&) {
    first->UI_SetPosition({10, 50});
    w->UI_UpdateNow();  // a view that paints while the layout runs
    second->UI_SetPosition({60, 50});
  });
  w->UI_InstallSizeChangedNotifyFunction(layout);
  w->UI_UpdateNow();
  moxui::drawbot::Surface* s = desk->GetWindowSurface(native);
  ASSERT_EQ(s->PixelAt(65, 15), 0xFF00FF00u);

  w->UI_SetLocalRectF(RectF(0, 0, 120, 100));
  ASSERT_EQ(w->UI_GetLocalRectF(false), RectF(0, 0, 120, 100));
  int const paints = desk->PaintCount(native);
  desk->AdvanceTime(0.01);  // idle time paints
  ASSERT_EQ(desk->PaintCount(native), paints + 1);
  EXPECT_EQ(desk->LastPaintRects(native), std::vector<Rect>{Rect(0, 0, 120, 100)});
  s = desk->GetWindowSurface(native);
  EXPECT_EQ(s->PixelAt(15, 15), 0u);
  EXPECT_EQ(s->PixelAt(65, 15), 0u);
  EXPECT_EQ(s->PixelAt(15, 55), 0xFFFF0000u);
  EXPECT_EQ(s->PixelAt(65, 55), 0xFF00FF00u);
}

TEST(Windows, FeedbackIsRecorded) {
  HeadlessDesktop desk;
  auto w = desk.MakeWindow(Rect(0, 0, 100, 100));
  auto& p = UI_NodeManager::Get()->GetPlatform();
  p.Beep(0x30);
  p.SetTaskbarProgress(w->GetPlatformWindow(), 2, 5, 10);
  long c = p.RegisterCursor("CursorCrossSplit", nullptr, {8, 8});
  EXPECT_EQ(p.RegisterCursor("CursorCrossSplit", nullptr, {8, 8}), c);
  p.SetCursor(c);
  EXPECT_EQ(desk->Beeps(), std::vector<unsigned>{0x30});
  ASSERT_EQ(desk->TaskbarRecords().size(), 1u);
  EXPECT_EQ(desk->TaskbarRecords()[0].done, 5u);
  EXPECT_EQ(desk->CursorName(desk->CurrentCursor()), "CursorCrossSplit");
  EXPECT_EQ(p.GetMenuBarHeight(), 20);
}

TEST(Windows, ThePressThatActivatesAWindowAsksTheViewsFirst) {
  HeadlessDesktop desk;
  struct Activating : RecordingView {
    using RecordingView::RecordingView;
    int asked = 0;
    bool passOn = false;
    bool UI_DoMouseActivate() override {
      ++asked;
      return passOn;
    }
  };
  auto a = desk.MakeWindow(Rect(0, 0, 300, 300));
  auto b = desk.MakeWindow(Rect(400, 0, 300, 300));
  boost::intrusive_ptr<Activating> v(new Activating(RectF(0, 0, 200, 200)));
  a->ChildPushBack(v);
  desk->Click(Point(50, 50));
  EXPECT_TRUE(a->UI_IsActive());
  EXPECT_EQ(v->asked, 1);
  EXPECT_EQ(v->Count(MouseAction::kDown), 0);  // the activating press was kept back
  desk->Click(Point(50, 50));                  // the window is active: an ordinary press
  EXPECT_EQ(v->asked, 1);
  EXPECT_EQ(v->Count(MouseAction::kDown), 1);
  b->UI_Activate();
  v->passOn = true;
  desk->Click(Point(50, 50));
  EXPECT_EQ(v->asked, 2);
  EXPECT_EQ(v->Count(MouseAction::kDown), 2);
}

TEST(Windows, DraggingTheFrameIsAUserResize) {
  HeadlessDesktop desk;
  auto w = desk.MakeWindow(Rect(0, 0, 300, 300));
  std::vector<bool> heard;
  UI_NodeManager::Get()->InstallUserResizeFunction([&](bool begin, UI_Node* n, bool) {
    heard.push_back(begin);
    EXPECT_EQ(n, w.get());
  });
  desk->UserResize(w->GetPlatformWindow(), Rect(0, 0, 500, 400));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(w->UI_GetGlobalStructureRect(), Rect(0, 0, 500, 400));
  EXPECT_FALSE(UI_NodeManager::Get()->IsUserResizing());
}

TEST(Windows, AnUnscaledWindowIgnoresItsMonitorsScale) {
  HeadlessDesktop desk(HeadlessDesktop::TwoMonitors());
  auto w = desk.MakeWindow(Rect(2000, 100, 300, 300));
  w->UI_UpdateScaleFactor();
  EXPECT_FLOAT_EQ(w->UI_GetWindowScaleFactor(), 2.0f);
  w->UI_SetDPISelectionType(DPISelectionType::kUnscaled);
  EXPECT_FLOAT_EQ(w->UI_GetWindowScaleFactor(), 1.0f);
}

namespace {
// A window class that keeps every caption of the application active while activation moves
// between its own windows, by sending the caption message on to the others.
int gCaptionShield = 0;

struct SharedCaption : OS_Window {
  void UI_HandleOSEvent(OS_Event* e) override {
    if (e->message != msg::kNCActivate) return OS_Window::UI_HandleOSEvent(e);
    auto& p = UI_NodeManager::Get()->GetPlatform();
    auto z = p.GetZOrder();
    bool active =
        e->wParam != 0 || std::find(z.begin(), z.end(), static_cast<PlatformWindow>(e->lParam)) != z.end();
    if (++gCaptionShield == 1)
      for (PlatformWindow h : z)
        if (h != GetPlatformWindow()) p.SendWindowMessage(h, msg::kNCActivate, active, e->lParam);
    e->result = p.DefaultWindowProc(GetPlatformWindow(), msg::kNCActivate, active, e->lParam);
    --gCaptionShield;
    e->handled = true;
  }
};
}  // namespace

TEST(Windows, CaptionActivationFollowsActivationAndCanBeSharedByMessages) {
  HeadlessDesktop desk;
  auto a = desk.MakeWindow(Rect(0, 0, 300, 300));
  auto b = desk.MakeWindow(Rect(400, 0, 300, 300));
  EXPECT_TRUE(desk->IsCaptionActive(b->GetPlatformWindow()));
  EXPECT_FALSE(desk->IsCaptionActive(a->GetPlatformWindow()));

  boost::intrusive_ptr<SharedCaption> c(new SharedCaption), d(new SharedCaption);
  c->UI_CreateWindow(u"", 0, Rect(0, 400, 200, 200), HeadlessDesktop::kFrameStyle, 0);
  d->UI_CreateWindow(u"", 0, Rect(400, 400, 200, 200), HeadlessDesktop::kFrameStyle, 0);
  c->UI_Activate();
  for (auto const& w : {a, b, OS_WindowPtr(c), OS_WindowPtr(d)})
    EXPECT_TRUE(desk->IsCaptionActive(w->GetPlatformWindow()));
  EXPECT_EQ(gCaptionShield, 0);
  desk->SetApplicationFrontmost(false);
  for (auto const& w : {a, b, OS_WindowPtr(c), OS_WindowPtr(d)})
    EXPECT_FALSE(desk->IsCaptionActive(w->GetPlatformWindow()));
}
