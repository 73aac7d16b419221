/*
 * Exercises the tab strip control and its gripper-only sibling inside windows on a headless
 * desktop. Tests drive them with injected clicks, wheel turns and drags, then check tab layout,
 * the front-tab index, the actions each gesture reports through the owner's callback, and the
 * rendered pixels. The fixture builds one horizontal strip with three tabs and records every
 * callback as a Reported value, so expectations compare action, index and global rectangle
 * together. Later tests check that label measurements and kept tab face images are dropped
 * whenever font, brightness, colour, front tab or scale changes, by comparing a repaint from the
 * caches with a repaint made after ForgetMeasurements. Tests that alter the global theme undo each
 * change so the theme ends as it began.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "moxui/controls/UI_TabWell.h"
#include "moxui/controls/UI_TablessDragger.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/drawbot/TextLayout.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/OS_ScaledView.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/WindowRenderer.h"
#include "support/ui/HeadlessDesktop.h"

using namespace moxui::controls;
using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

namespace {

// One call of the strip's callback: the action kept as a plain int so cases can list it as a
// number or an enumerator, the tab index, and the rectangle copied out, or an empty Rect when the
// callback got null.
struct Reported {
  int action;
  int index;
  Rect rect;
  bool operator==(Reported const&) const = default;
};
// Lets gtest print a Reported when an EXPECT_EQ on whole report vectors fails.
std::ostream& operator<<(std::ostream& os, Reported const& r) {
  return os << "{" << r.action << ", " << r.index << ", " << r.rect << "}";
}

// A window holding a tab strip 500 wide along its top, with three tabs and the first in front.
class TabWellTest : public ::testing::Test {
 protected:
  // The strip is added to the window before it is sized and filled, and the reports are cleared
  // last, so whatever adding tabs and SetFrontmost(0) reported does not count in any test.
  void SetUp() override {
    window = desk.MakeWindow(Rect(100, 100, 640, 300));
    client = window->UI_GetGlobalClientRect();
    // The rectangle arrives as a pointer that may be null, so it is copied or replaced by an empty
    // Rect; onReport then lets a test act inside the callback, after the report is stored.
    well.reset(new UI_TabWell([this](TabItemAction a, int i, Rect const* r) {
      reports.push_back({a, i, r ? *r : Rect()});
      if (onReport) onReport(a, i);
    }));
    window->ChildPushBack(well);
    // The strip is 500 wide and exactly kThickness tall at the client origin, which is why G can
    // turn strip coordinates into global ones.
    well->UI_SetLocalRectF(RectF(0, 0, 500, UI_TabWell::kThickness));
    well->AddTab(0, u"Project", true, true, false);
    well->AddTab(1, u"Effects", true, true, false);
    well->AddTab(2, u"Timeline", false, true, false);
    well->SetFrontmost(0);
    reports.clear();
  }

  // The global point of a point of the strip.
  Point G(PointF local) const {
    // Truncates toward zero before adding the client origin; e.g. strip point (12.7, 3.2) with the
    // client at (101, 130) gives (113, 133).
    return {client.left + static_cast<long>(local.x), client.top + static_cast<long>(local.y)};
  }
  // The global centre of a part of tab i.
  Point TabPart(long i, UI_TabItem::Part part) const {
    // A part rectangle is relative to its tab and a tab rectangle to the strip, so both offsets
    // are added before G converts to global coordinates.
    RectF tab = well->GetTabRect(i);
    RectF r = well->GetTabItem(i)->GetPartRect(part);
    return G(PointF(tab.left + r.left + r.width / 2, tab.top + r.top + r.height / 2));
  }
  // The same conversion for the flyout, whose part rectangles are relative to the flyout's own
  // rectangle in the strip.
  Point FlyoutPart(UI_TabWellFlyout::Part part) const {
    RectF f = well->GetFlyout()->UI_GetLocalRectF();
    RectF r = well->GetFlyout()->GetPartRect(part);
    return G(PointF(f.left + r.left + r.width / 2, f.top + r.top + r.height / 2));
  }

  moxtest::HeadlessDesktop desk;
  moxui::ui::OS_WindowPtr window;
  Rect client;
  boost::intrusive_ptr<UI_TabWell> well;
  std::vector<Reported> reports;
  // Empty unless a test sets it; called from inside the strip's callback, so it can remove tabs or
  // drop the strip mid-gesture.
  std::function<void(TabItemAction, int)> onReport;
};

}  // namespace

TEST_F(TabWellTest, TabsLieInOrderAlongTheStripAndShrinkWhenCrowded) {
  // In a 500-wide strip the height is only the thickness, with no row for a tab scrollbar.
  EXPECT_EQ(GetTabWellMinHeight(), UI_TabWell::kThickness);
  EXPECT_EQ(well->GetTabWellHeight(500), UI_TabWell::kThickness);
  EXPECT_EQ(well->GetTabScrollbarHeight(500), 0);
  RectF flyout = well->GetFlyout()->UI_GetLocalRectF();
  EXPECT_EQ(flyout.Right(), 500);
  EXPECT_EQ(well->GetTabRect(0).left, UI_TabWell::kDefaultMargin);
  for (long i = 0; i < 3; ++i) {
    RectF r = well->GetTabRect(i);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.height, UI_TabWell::kThickness);
    EXPECT_GE(r.width, UI_TabWell::kMinTabLength);
    if (i > 0) {
      // Tabs may leave gaps but never overlap.
      EXPECT_GE(r.left, well->GetTabRect(i - 1).Right());
    }
  }
  EXPECT_LE(well->GetTabRect(2).Right(), flyout.left);
  // A longer name makes a longer tab.
  float before = well->GetTabRect(1).width;
  well->UpdateTabName(1, u"Effects and Presets");
  // The twelve added characters must add more than 30 units of length.
  EXPECT_GT(well->GetTabRect(1).width, before + 30);
  EXPECT_EQ(well->GetTabItem(1)->GetName(), u"Effects and Presets");

  // Index 99 is past the end; each call still adds one tab, giving eight in all.
  for (int i = 0; i < 5; ++i) well->AddTab(99, u"A panel with a long name", true, true, false);
  EXPECT_EQ(well->GetTabCount(), 8);
  for (long i = 0; i < 8; ++i) EXPECT_GE(well->GetTabRect(i).width, UI_TabWell::kMinTabLength);
  EXPECT_LE(well->GetTabRect(7).Right(), flyout.left);  // eight tabs still fit at a shrunk length
  // Tab 7 narrower than its natural length shows the tabs were shrunk, while the loop above shows
  // none went below kMinTabLength.
  EXPECT_LT(well->GetTabRect(7).width, well->GetTabItem(7)->GetNaturalLength());
}

TEST_F(TabWellTest, MarginsDirectionAndTabless) {
  well->SetTabMargin(100);
  EXPECT_EQ(well->GetTabRect(0).left, 100);
  // A negative margin is clamped to zero.
  well->SetTabMargin(-5);
  EXPECT_EQ(well->GetTabRect(0).left, 0);
  well->RestoreDefaultMargin();
  EXPECT_EQ(well->GetTabRect(0).left, UI_TabWell::kDefaultMargin);

  // The return value says whether the direction changed, so asking for the current one returns
  // false.
  EXPECT_FALSE(well->SetTabWellIsVertical(false));
  EXPECT_TRUE(well->SetTabWellIsVertical(true));
  EXPECT_TRUE(well->GetTabWellIsVertical());
  // The turned strip needs a tall rectangle; its tabs then stack downward, each kThickness wide.
  well->UI_SetLocalRectF(RectF(0, 0, UI_TabWell::kThickness, 400));
  RectF t0 = well->GetTabRect(0), t1 = well->GetTabRect(1);
  EXPECT_EQ(t0.width, UI_TabWell::kThickness);
  EXPECT_EQ(t0.top, UI_TabWell::kDefaultMargin);
  EXPECT_GE(t1.top, t0.Bottom());
  EXPECT_EQ(t1.left, 0);
  EXPECT_EQ(well->GetFlyout()->UI_GetLocalRectF().Bottom(), 400);
  // The close box lies inside the tab, across the whole thickness direction turned.
  RectF close = well->GetTabItem(0)->GetPartRect(UI_TabItem::Part::kCloseBox);
  EXPECT_TRUE(RectF(0, 0, t0.width, t0.height).Contains(close));
  EXPECT_GT(close.top, t0.height / 2);  // at the far end of the tab

  EXPECT_FALSE(well->ShouldDisplayTabless());
  // Removing index 0 three times empties the strip.
  for (long i = 0; i < 3; ++i) well->RemoveTab(0);
  EXPECT_FALSE(well->ShouldDisplayTabless());  // no tabs
  // AddTab's fifth argument is true only here; with that one tab, ShouldDisplayTabless turns true.
  well->AddTab(0, u"Tools", false, true, true);
  EXPECT_TRUE(well->ShouldDisplayTabless());
}

TEST_F(TabWellTest, FrontTabFollowsItsTabThroughAddMoveAndRemove) {
  well->SetFrontmost(1);
  // Inserting before the front tab shifts its index from 1 to 2.
  well->AddTab(0, u"New", true, true, false);
  EXPECT_EQ(well->GetFrontmost(), 2);
  EXPECT_EQ(well->GetTabItem(2)->GetName(), u"Effects");
  well->MoveTab(2, 0);
  EXPECT_EQ(well->GetFrontmost(), 0);
  well->MoveTab(3, 0);  // the front tab slides right
  EXPECT_EQ(well->GetFrontmost(), 1);
  EXPECT_EQ(well->GetTabItem(1)->GetName(), u"Effects");
  // Removing a tab in front of it moves the front index down from 1 to 0.
  well->RemoveTab(0);
  EXPECT_EQ(well->GetFrontmost(), 0);
  well->RemoveTab(0);  // the front tab itself
  // -1 means no tab is in front.
  EXPECT_EQ(well->GetFrontmost(), -1);
  EXPECT_FALSE(well->FrontmostIsValid());
  // Out-of-range requests change nothing.
  well->RemoveTab(7);
  well->MoveTab(-1, 0);
  well->SetFrontmost(9);
  well->SetLocked(9, true);
  // Four tabs existed after the insertion and two were removed; none of the out-of-range calls
  // above changed that.
  EXPECT_EQ(well->GetTabCount(), 2);
  EXPECT_EQ(well->GetFrontmost(), -1);
  EXPECT_EQ(well->GetTabItem(5), nullptr);
  EXPECT_TRUE(well->GetTabRect(5).IsEmpty());
}

TEST_F(TabWellTest, SetFrontmostReportsHideThenShow) {
  // Moving the front from 0 to 2 hides the old tab, then shows the new one, each with its global
  // rectangle.
  well->SetFrontmost(2);
  RectF t0 = well->GetTabRect(0), t2 = well->GetTabRect(2);
  // Built as G would: the tab's strip rectangle truncated and offset by the client origin.
  Rect g0(client.left + static_cast<long>(t0.left), client.top, static_cast<long>(t0.width),
          static_cast<long>(t0.height));
  Rect g2(client.left + static_cast<long>(t2.left), client.top, static_cast<long>(t2.width),
          static_cast<long>(t2.height));
  EXPECT_EQ(reports, (std::vector<Reported>{{kTabItemHide, 0, g0}, {kTabItemShow, 2, g2}}));
  reports.clear();
  // Asking for the tab already in front reports nothing.
  well->SetFrontmost(2);
  EXPECT_TRUE(reports.empty());
  // With no new front tab there is only the hide.
  well->SetFrontmost(-1);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].action, kTabItemHide);
}

// Each gesture, made with injected input, and the action it reports.
TEST_F(TabWellTest, GesturesReportTheirActions) {
  // Tab 1 gains a lock mark and tab 2 a multi-pane mark, so those parts exist to be clicked.
  well->SetLockable(1, true);
  well->SetMultitab(2, true);
  struct Case {
    char const* gesture;
    std::function<void()> act;
    int action;
    int index;
    bool pointerRect;  // the rectangle is the pointer's position; otherwise the part pressed or selected
  };
  Point tab1 = TabPart(1, UI_TabItem::Part::kBody);
  tab1.x = client.left + static_cast<long>(well->GetTabRect(1).left) + 4;  // clear of the lock mark
  // Actions are listed as plain numbers and compared with the int kept in Reported.
  std::vector<Case> cases = {
      {"left press on a tab", [&] { desk->Click(TabPart(0, UI_TabItem::Part::kBody)); }, 0, 0, true},
      {"wheel down", [&] { desk->Wheel(TabPart(1, UI_TabItem::Part::kBody), -120); }, 1, 1, false},
      {"flyout gripper", [&] { desk->Click(FlyoutPart(UI_TabWellFlyout::Part::kGripper)); }, 2, 0, true},
      {"close box", [&] { desk->Click(TabPart(0, UI_TabItem::Part::kCloseBox)); }, 3, 0, false},
      {"multi-pane mark", [&] { desk->Click(TabPart(2, UI_TabItem::Part::kMultiPane)); }, 4, 2, false},
      {"menu button", [&] { desk->Click(FlyoutPart(UI_TabWellFlyout::Part::kMenuButton)); }, 5, 0, false},
      {"lock mark", [&] { desk->Click(TabPart(1, UI_TabItem::Part::kLock)); }, 9, 1, false},
      {"right press",
       [&] { desk->Click(TabPart(2, UI_TabItem::Part::kBody), moxui::ui::MouseButton::kRight); }, 10, 2,
       true},
      // Control held is the owner's business (its drag floats the tab): still a press.
      {"control press",
       [&] { desk->Click(tab1, moxui::ui::MouseButton::kLeft, moxui::ui::ModKeys::kControl); }, 0, 1, true},
  };
  for (Case const& c : cases) {
    reports.clear();
    desk->AdvanceTime(1.0);  // no double clicks between cases
    c.act();
    // ASSERT, so a case that reports nothing stops before reports[0] is read.
    ASSERT_EQ(reports.size(), 1u) << c.gesture;
    EXPECT_EQ(reports[0].action, c.action) << c.gesture;
    EXPECT_EQ(reports[0].index, c.index) << c.gesture;
    if (c.pointerRect) {
      // For these gestures the reported rectangle is the pointer itself, so its top-left is the
      // mouse position.
      EXPECT_EQ(reports[0].rect.TopLeft(), desk->GetMousePosition()) << c.gesture;
    } else {
      EXPECT_TRUE(reports[0].rect.Contains(desk->GetMousePosition())) << c.gesture << " " << reports[0].rect;
    }
  }
}

TEST_F(TabWellTest, DoubleClickCloseBoxReleaseAndNonDraggableTabs) {
  Point body = TabPart(1, UI_TabItem::Part::kBody);
  // Two clicks with no time advanced between them make a double click: a press, then a
  // double-click report.
  desk->Click(body);
  desk->Click(body);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].action, kTabItemPress);
  EXPECT_EQ(reports[1].action, kTabItemDoubleClick);

  // A press on the close box closes only when released over it.
  reports.clear();
  desk->AdvanceTime(1.0);
  // Press on the close box, drag away and release: neither a close nor a press is reported.
  desk->MouseDown(TabPart(0, UI_TabItem::Part::kCloseBox));
  desk->MouseMove(G({300, 12}));
  desk->MouseUp(G({300, 12}));
  EXPECT_TRUE(reports.empty());

  // The third tab has no close box: a press there is an ordinary press.
  RectF t2 = well->GetTabRect(2);
  // Six units inside the right end, where a close box would be.
  desk->Click(G({t2.Right() - 6, 12}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].action, kTabItemPress);

  reports.clear();
  // With the fourth argument false the tab cannot be dragged, and a click on it reports SelectOnly
  // instead of Press.
  well->AddTab(3, u"Fixed", false, false, false);
  desk->AdvanceTime(1.0);
  desk->Click(TabPart(3, UI_TabItem::Part::kBody));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].action, kTabItemSelectOnly);
  EXPECT_EQ(reports[0].index, 3);

  // Wheel at the last tab, or on an empty strip, reports nothing.
  reports.clear();
  // The front tab is now the last, tab 3: wheel down (-120) has nowhere to go, wheel up (120)
  // selects tab 2.
  well->SetFrontmost(3);
  reports.clear();
  desk->Wheel(G({300, 10}), -120);
  EXPECT_TRUE(reports.empty());
  desk->Wheel(G({300, 10}), 120);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].action, kTabItemSelect);
  EXPECT_EQ(reports[0].index, 2);
}

TEST_F(TabWellTest, OwnerMayCloseTabsOrDropTheStripFromItsCallback) {
  onReport = [&](TabItemAction a, int i) {
    // Removes the tab while the strip is still handling the click that closed it.
    if (a == kTabItemClose) well->RemoveTab(i);
  };
  desk->Click(TabPart(1, UI_TabItem::Part::kCloseBox));
  EXPECT_EQ(well->GetTabCount(), 2);
  // Timeline slides down from index 2 into the removed tab's place.
  EXPECT_EQ(well->GetTabItem(1)->GetName(), u"Timeline");

  // Kept because well itself is reset inside the callback.
  UI_TabWell* raw = well.get();
  onReport = [&](TabItemAction a, int) {
    if (a == kTabItemMenu) {
      window->ChildRemove(raw);
      well.reset();  // the last reference goes while the strip is still handling the press
    }
  };
  desk->AdvanceTime(1.0);
  desk->Click(FlyoutPart(UI_TabWellFlyout::Part::kMenuButton));
  // Reaching these checks shows the click returned after the strip's last reference was dropped.
  EXPECT_EQ(well, nullptr);
  EXPECT_EQ(window->ChildSize(), 0);
}

TEST_F(TabWellTest, GripperRectanglesAreWhereTheUserGrabs) {
  Rect grip = well->GetTabItem(0)->GetGlobalGripperRect();
  RectF t0 = well->GetTabRect(0);
  RectF close = well->GetTabItem(0)->GetPartRect(UI_TabItem::Part::kCloseBox);
  // The gripper starts at the tab's left edge at the top of the client area.
  EXPECT_EQ(grip.left, client.left + static_cast<long>(t0.left));
  EXPECT_EQ(grip.top, client.top);
  EXPECT_EQ(grip.height, static_cast<long>(UI_TabWell::kThickness));
  // It ends at or before the close box; the +1 allows for truncation.
  EXPECT_LE(grip.Right(), client.left + static_cast<long>(t0.left + close.left) + 1);
  Rect full = well->GetTabItem(2)->GetGlobalGripperRect();  // no close box: the whole tab
  // With no close box the gripper spans the whole tab width.
  EXPECT_EQ(full.width, static_cast<long>(well->GetTabRect(2).width));
  Rect fgrip = well->GetFlyout()->GetGlobalGripperRect();
  EXPECT_TRUE(fgrip.Contains(FlyoutPart(UI_TabWellFlyout::Part::kGripper)));
  EXPECT_FALSE(fgrip.Contains(FlyoutPart(UI_TabWellFlyout::Part::kMenuButton)));
  EXPECT_EQ(UI_TabWell::GetFrontmostFocusedStrokeSize(), 2.0f);
}

TEST_F(TabWellTest, DrawsTheFrontTabAsTheContentGroundAndInksNames) {
  auto surface = moxui::ui::WindowRenderer::RenderToSurface(*window);
  auto argb = [](moxui::drawbot::Color c) { return c.ToARGB(); };
  RectF t0 = well->GetTabRect(0), t1 = well->GetTabRect(1);
  // Sample just inside the tabs' lower corners, clear of text and marks.
  std::uint32_t front = surface->PixelAt(static_cast<int>(t0.left) + 2, 21);
  std::uint32_t back = surface->PixelAt(static_cast<int>(t1.left) + 2, 21);
  EXPECT_EQ(front, argb(moxui::ui::GetColor(moxui::ui::theme::kTabFaceFront)));
  EXPECT_EQ(back, argb(moxui::ui::GetColor(moxui::ui::theme::kTabFace)));
  EXPECT_EQ(surface->PixelAt(400, 12), argb(moxui::ui::GetColor(moxui::ui::theme::kTabWellBackground)));
  // Counts pixels in r that differ from the tab's own ground colour, sampled at its lower-left
  // corner.
  auto inked = [&](RectF r) {
    int n = 0;
    std::uint32_t ground = surface->PixelAt(static_cast<int>(r.left) + 2, 21);
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.Bottom()); ++y)
      for (int x = static_cast<int>(r.left); x < static_cast<int>(r.Right()); ++x)
        n += surface->PixelAt(x, y) != ground;
    return n;
  };
  // The first 30 units after an 8-unit inset must hold more than 15 inked pixels.
  RectF text0(t0.left + 8, 0, 30, 24);
  EXPECT_GT(inked(text0), 15);
  // Offset from tab-relative to strip coordinates, which match the surface since the strip sits at
  // the client origin.
  RectF closeBox = well->GetTabItem(0)->GetPartRect(UI_TabItem::Part::kCloseBox).Offset(t0.left, 0);
  EXPECT_GT(inked(closeBox), 8);
}

TEST(TablessDragger, PressReportsAGroupDragFromThePointer) {
  moxtest::HeadlessDesktop desk;
  auto window = desk.MakeWindow(Rect(200, 200, 300, 200));
  Rect client = window->UI_GetGlobalClientRect();
  std::vector<Reported> reports;
  boost::intrusive_ptr<UI_TablessDragger> grip(new UI_TablessDragger(
      [&](TabItemAction a, int i, Rect const* r) {
        reports.push_back({a, i, *r});
      },
      true));
  window->ChildPushBack(grip);
  grip->UI_SetLocalRectF(RectF(0, 0, 8, 100));
  Point p(client.left + 4, client.top + 50);
  // A right press reports nothing.
  desk->Click(p, moxui::ui::MouseButton::kRight);
  EXPECT_TRUE(reports.empty());
  desk->Click(p);
  // A left press reports a group gripper press for index 0 with a zero-size rectangle at the
  // pointer.
  EXPECT_EQ(reports, (std::vector<Reported>{{kTabItemGroupGripperPress, 0, Rect(p.x, p.y, 0, 0)}}));
  auto surface = moxui::ui::WindowRenderer::RenderToSurface(*window);
  int dots = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 8; ++x) dots += (surface->PixelAt(x, y) & 0xFFFFFF) > 0x808080;
  EXPECT_GT(dots, 10);  // the light dots of the gripper
}

TEST_F(TabWellTest, GesturesInAVerticalStripHitTheTurnedParts) {
  well->SetTabWellIsVertical(true);
  // The turned strip is kThickness wide and 280 tall.
  well->UI_SetLocalRectF(RectF(0, 0, UI_TabWell::kThickness, 280));
  well->SetLockable(1, true);
  struct Case {
    Point at;
    int action;
    int index;
  } cases[] = {
      {TabPart(1, UI_TabItem::Part::kCloseBox), kTabItemClose, 1},
      {TabPart(1, UI_TabItem::Part::kLock), kTabItemToggleLock, 1},
      {TabPart(2, UI_TabItem::Part::kBody), kTabItemPress, 2},
      {FlyoutPart(UI_TabWellFlyout::Part::kMenuButton), kTabItemMenu, 0},
      {FlyoutPart(UI_TabWellFlyout::Part::kGripper), kTabItemGroupGripperPress, 0},
  };
  for (Case const& c : cases) {
    reports.clear();
    desk->AdvanceTime(1.0);
    desk->Click(c.at);
    // Cases have no names, so the action number identifies a failing one.
    ASSERT_EQ(reports.size(), 1u) << c.action;
    EXPECT_EQ(reports[0].action, c.action);
    EXPECT_EQ(reports[0].index, c.index);
  }
  // The turned close box lies near the far (lower) end of its tab, the lock near the near end.
  RectF tab = well->GetTabRect(1);
  // The close box centre lies below the tab's middle and the lock centre above it.
  EXPECT_GT(TabPart(1, UI_TabItem::Part::kCloseBox).y,
            client.top + static_cast<long>(tab.top + tab.height / 2));
  EXPECT_LT(TabPart(1, UI_TabItem::Part::kLock).y, client.top + static_cast<long>(tab.top + tab.height / 2));
}

namespace {
// The strip's tabs lengths as they stand.
std::vector<float> TabLengths(UI_TabWell const& well) {
  std::vector<float> out;
  // Width is a tab's length along a horizontal strip, the only kind this helper is used on.
  for (long i = 0; i < well.GetTabCount(); ++i) out.push_back(well.GetTabRect(i).width);
  return out;
}
}  // namespace

TEST_F(TabWellTest, MeasuredLabelsAreReusedUntilTheFontChanges) {
  auto& theme = moxui::ui::Theme::Get();
  std::string family = theme.GetFontName(1), baseFamily = theme.GetFontName(0);
  double size = theme.GetFontSize(1), baseSize = theme.GetFontSize(0);
  std::vector<float> before = TabLengths(*well);
  // Labels of a strip of the same names measure the same, from the cache, as the first strip.
  moxcore::geom::PointF measured = moxui::drawbot::TextLayout::Measure(u"Timeline", {family, size});
  // The same text in the same font measures equal both times.
  EXPECT_EQ(moxui::drawbot::TextLayout::Measure(u"Timeline", {family, size}), measured);
  EXPECT_GT(measured.x, 0);

  // A larger interface font lengthens every tab at the next layout; going back gives the old lengths.
  theme.SetFont(baseFamily, baseSize * 2);
  well->UI_SetLocalRectF(RectF(0, 0, 500, UI_TabWell::kThickness));
  std::vector<float> larger = TabLengths(*well);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_GT(larger[i], before[i]) << i;
  // At twice the size the label measures more than 1.5 times as wide.
  EXPECT_GT(moxui::drawbot::TextLayout::Measure(u"Timeline", {family, size * 2}).x, measured.x * 1.5);
  theme.SetFont(baseFamily, baseSize);
  well->UI_SetLocalRectF(RectF(0, 0, 500, UI_TabWell::kThickness));
  // Restoring the font restores the exact lengths, not merely close ones.
  EXPECT_EQ(TabLengths(*well), before);
}

TEST_F(TabWellTest, ThemeAndScaleChangesForgetTheMeasuredLabels) {
  using moxui::drawbot::TextLayout;
  auto& theme = moxui::ui::Theme::Get();
  struct Case {
    char const* what;
    std::function<void()> change;
  };
  double brightness = theme.GetBrightness();
  std::string family = theme.GetFontName(0);
  double size = theme.GetFontSize(0);
  // Each change is undone by the next, so that the theme ends as it began.
  std::vector<Case> const cases = {
      {"the brightness", [&] { theme.SetBrightness(0.7); }},
      {"the brightness back", [&] { theme.SetBrightness(brightness); }},
      {"the font", [&] { theme.SetFont(family, size + 1); }},
      {"the font back", [&] { theme.SetFont(family, size); }},
      {"a host's own notice", [&] { theme.NotifyChanged(); }},
  };
  for (auto const& c : cases) {
    // The generation must change on every case, so none of these changes may leave old
    // measurements in use.
    unsigned long generation = TextLayout::MeasurementGeneration();
    c.change();
    EXPECT_NE(TextLayout::MeasurementGeneration(), generation) << c.what;
  }
}

TEST(TabWellMeasurements, AWindowScaleChangeForgetsTheMeasuredLabels) {
  using moxui::drawbot::TextLayout;
  moxtest::HeadlessDesktop desk(moxtest::HeadlessDesktop::TwoMonitors());
  auto window = desk.MakeWindow(Rect(100, 100, 400, 300));
  // Settles the scale first, so only the moves below can change the generation.
  window->UI_UpdateScaleFactor();
  unsigned long generation = TextLayout::MeasurementGeneration();
  // Moving within one monitor keeps the scale, and the measurements with it.
  window->UI_Move(Point(120, 100));
  EXPECT_EQ(TextLayout::MeasurementGeneration(), generation);
  // Mostly onto the second monitor (scale 2) and back: each change forgets them.
  window->UI_Move(Point(2000, 100));
  ASSERT_FLOAT_EQ(window->UI_GetWindowScaleFactor(), 2.0f);
  EXPECT_NE(TextLayout::MeasurementGeneration(), generation);
  // Re-read, so the move back is checked on its own.
  generation = TextLayout::MeasurementGeneration();
  window->UI_Move(Point(100, 100));
  EXPECT_NE(TextLayout::MeasurementGeneration(), generation);
}

namespace {
// The window's image as pixels, drawn as a paint draws it.
std::vector<std::uint32_t> Picture(moxui::ui::OS_Window& window) {
  auto surface = moxui::ui::WindowRenderer::RenderToSurface(window);
  std::vector<std::uint32_t> out;
  // Row by row, so two pictures are equal only when every pixel matches.
  for (int y = 0; y < surface->Height(); ++y)
    for (int x = 0; x < surface->Width(); ++x) out.push_back(surface->PixelAt(x, y));
  return out;
}
// The window drawn with every kept tab face dropped first: what the faces must look like now.
std::vector<std::uint32_t> FreshPicture(moxui::ui::OS_Window& window) {
  // Drops the measurements before drawing, so nothing kept from an earlier paint is used.
  moxui::drawbot::TextLayout::ForgetMeasurements();
  return Picture(window);
}
}  // namespace

TEST_F(TabWellTest, TabFacesAreDrawnOnceAndCopiedUntilTheirLookChanges) {
  using moxui::drawbot::DrawContext;
  std::vector<std::uint32_t> const first = Picture(*window);
  // Counts faces drawn into the cache; a second paint of the unchanged strip must not raise it.
  unsigned long const painted = DrawContext::CachedImagesPainted();
  EXPECT_EQ(Picture(*window), first);
  EXPECT_EQ(DrawContext::CachedImagesPainted(), painted) << "a repaint of the same strip drew its faces again";

  auto& theme = moxui::ui::Theme::Get();
  double const brightness = theme.GetBrightness();
  std::string const family = theme.GetFontName(0);
  double const size = theme.GetFontSize(0);
  struct Case {
    char const* what;
    std::function<void()> change;
  };
  // Each change draws the strip otherwise; the picture drawn from the kept faces must be the one drawn
  // afresh. The last one brings the theme back, and with it the first picture.
  std::vector<Case> const cases = {
      {"the font", [&] { theme.SetFont(family, size + 3); }},
      {"the font back", [&] { theme.SetFont(family, size); }},
      {"the brightness", [&] { theme.SetBrightness(0.8); }},
      {"the front tab's colour",
       [&] { theme.SetColor(moxui::ui::theme::kTabFaceFront, moxui::drawbot::Color::FromRGB(0x3060C0)); }},
      {"the tab text colour",
       [&] { theme.SetColor(moxui::ui::theme::kTabText, moxui::drawbot::Color::FromRGB(0xE02020)); }},
      {"the front tab", [&] { well->SetFrontmost(2); }},
      {"the theme back",
       [&] {
         // Terminate is followed by restoring brightness and the front tab, so the picture must
         // end equal to the first, as checked after the loop.
         moxui::ui::Theme::Terminate();
         theme.SetBrightness(brightness);
         well->SetFrontmost(0);
       }},
  };
  std::vector<std::uint32_t> before = first;
  for (Case const& c : cases) {
    c.change();
    std::vector<std::uint32_t> const now = Picture(*window);
    // Each change must alter the picture, or the check against a fresh picture would prove
    // nothing.
    EXPECT_NE(now, before) << c.what << ": the strip looks as it did";
    EXPECT_EQ(now, FreshPicture(*window)) << c.what << ": the kept faces show the old look";
    before = now;
  }
  EXPECT_EQ(before, first);
}

TEST(TabWellFaces, AScaleChangeDrawsTheFacesAtTheNewScale) {
  moxtest::HeadlessDesktop desk;
  auto window = desk.MakeWindow(Rect(100, 100, 700, 200));
  boost::intrusive_ptr<moxui::ui::OS_ScaledView> scaled(new moxui::ui::OS_ScaledView());
  window->ChildPushBack(scaled);
  scaled->UI_SetLocalRectF(RectF(0, 0, 600, 100));
  boost::intrusive_ptr<UI_TabWell> well(new UI_TabWell([](TabItemAction, int, Rect const*) {}));
  scaled->ChildPushBack(well);
  well->UI_SetLocalRectF(RectF(0, 0, 300, UI_TabWell::kThickness));
  well->AddTab(0, u"Project", true, true, false);
  well->AddTab(1, u"Effects", true, true, false);
  well->SetFrontmost(0);
  std::vector<std::uint32_t> const single = Picture(*window);
  // At scale 2 the picture must differ and match one drawn with nothing kept.
  scaled->SetScaleFactor(2.0f);
  std::vector<std::uint32_t> const twice = Picture(*window);
  EXPECT_NE(twice, single);
  EXPECT_EQ(twice, FreshPicture(*window)) << "the faces kept from scale 1 were copied at scale 2";
  scaled->SetScaleFactor(1.0f);
  // Going back to scale 1 must give the first picture pixel for pixel.
  EXPECT_EQ(Picture(*window), single);
}
