/*
 * Exercises the touch main window through the fixture. Pinned containers stand as bars along an
 * edge, and unpinned ones open as popups from the middle of an edge of the centre area. The tests
 * also cover the popup stack and which presses close it, how a container's size comes from its
 * content, border and title strip, property access, and removal while popups are open or a bar is
 * torn off. Most tests use the default 300 x 150 content and compare global rectangles, and many
 * end with CheckTouchWindow to confirm the layout and its bars still agree.
 */
#include <gtest/gtest.h>

#include "TouchFixture.h"
#include "moxui/ui/UI_SubView.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/model/touch/TouchWorkspacePropertyNames.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using LM = ws::LayoutManager;
using Interface = ws::UI_TouchContainerInterface;

// Container size with a 300 x 150 content view, a 2-unit border and a 24-unit title strip.
constexpr long kContainerWidth = 304;
// The width 304 is 300 plus two 2-unit borders; the height 178 is 150 plus the 24-unit strip plus
// 4 for the borders.
constexpr long kContainerHeight = 178;

TEST_F(TouchFixture, APinnedContainerStandsAsABarAlongItsEdgeAndTheCentreAreaShrinks) {
  Rect const local = Touch().UI_GetLocalRect(false);
  Rect const window = GlobalRect(&Touch());
  // Expected rectangles are in the window's own coordinates: the bar takes the container's full
  // width or height on its edge, and the centre gets the rest.
  long const w = local.width, h = local.height, cw = kContainerWidth, ch = kContainerHeight;
  struct Case {
    LM::InsertionType edge;
    Rect centre;  // in window coordinates
    Rect bar;     // in window coordinates
  };
  // For example, with a window 1000 wide and a left bar, the bar spans 0 to 304 and the centre
  // starts at 304 with a width of 696.
  for (Case c : {Case{LM::InsertionTop, Rect(0, ch, w, h - ch), Rect(0, 0, w, ch)},
                 Case{LM::InsertionLeft, Rect(cw, 0, w - cw, h), Rect(0, 0, cw, h)},
                 Case{LM::InsertionBottom, Rect(0, 0, w, h - ch), Rect(0, h - ch, w, ch)},
                 Case{LM::InsertionRight, Rect(0, 0, w - cw, h), Rect(w - cw, 0, cw, h)}}) {
    // The edge is printed with each failure so the loop's cases can be told apart.
    SCOPED_TRACE(c.edge);
    ContainerPtr bar = Make(u"bar", c.edge, Interface::kPinned);
    ASSERT_TRUE(bar->GetIsPinned());
    ASSERT_NE(bar->GetBarPanel(), nullptr);
    EXPECT_EQ(BarCount(c.edge), 1u);
    EXPECT_EQ(TouchLayout().GetLastCentreFrame(), c.centre);
    EXPECT_EQ(CheckTouchWindow(), "");

    // The bar lies against its window edge and the container fills it.
    Rect const barRect = GlobalRect(bar->GetBarPanel());
    // The expected rectangle is shifted by the window's global origin so it can be compared with
    // the bar's global rectangle.
    EXPECT_EQ(barRect, Rect(window.left + c.bar.left, window.top + c.bar.top, c.bar.width, c.bar.height));
    EXPECT_EQ(GlobalRect(bar.get()), barRect);
    // The centre group takes what the bar leaves.
    EXPECT_FALSE(GlobalRect(MainRoot()).Intersects(barRect));

    // Each case removes its bar so that the next edge starts from the full window, and the centre
    // must again equal the window's local rectangle.
    Touch().RemoveTouchContainer(bar);
    EXPECT_EQ(BarCount(c.edge), 0u);
    EXPECT_EQ(TouchLayout().GetLastCentreFrame(), local);
  }
}

TEST_F(TouchFixture, TappingThePinTileMovesTheContainerBetweenItsBarAndAPopupFromTheMiddleOfTheEdge) {
  ContainerPtr bins = Make(u"bins", LM::InsertionLeft, Interface::kPinned);
  ws::TabPanel* panel = bins->GetBarPanel();
  ASSERT_NE(panel, nullptr);

  // A click on the pin tile of a pinned container unpins it, removes its bar and opens it as the
  // top popup.
  Desktop().Click(TileCenter(*bins, "pin"));
  EXPECT_FALSE(bins->GetIsPinned());
  EXPECT_EQ(BarCount(LM::InsertionLeft), 0u);
  EXPECT_EQ(TouchLayout().GetLastCentreFrame(), Touch().UI_GetLocalRect(false));
  boost::intrusive_ptr<moxui::controls::UI_TouchPopupContainer> popup(bins->GetPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsPoppedUp());
  EXPECT_TRUE(bins->IsShown());
  EXPECT_EQ(Touch().GetTopPopupContainer(), popup);
  // It opens rightward from the middle of the centre area's left edge, with the content's own size.
  Rect const centre = Touch().GetCentreFrameGlobalRect();
  PointF const anchor = Touch().GetBorderPoint(LM::InsertionLeft);
  // The expression (2 * top + height) * 0.5 is top plus half the height computed in float; for
  // example, top 10 and height 600 give 310.
  EXPECT_EQ(anchor, PointF(centre.left, (2 * centre.top + centre.height) * 0.5f));
  // The popup's left edge sits on the anchor and the popup is centred vertically on it; with an
  // anchor y of 310 its top is 310 - 89 = 221, snapped outward to whole units.
  EXPECT_EQ(popup->UI_GetGlobalStructureRect(),
            moxcore::geom::SnapOutward(
                RectF(anchor.x, anchor.y - kContainerHeight / 2.0f, kContainerWidth, kContainerHeight)));
  EXPECT_TRUE(popup->UI_GetGlobalStructureRect().Contains(GlobalRect(bins.get())));
  EXPECT_EQ(CheckTouchWindow(), "");

  // And back: the popup closes and leaves the stack, a bar stands on the left again.
  Desktop().Click(TileCenter(*bins, "pin"));
  // The second tap pins the container again: the popup closes, the stack empties and the bar is
  // exactly one container wide.
  EXPECT_TRUE(bins->GetIsPinned());
  EXPECT_FALSE(popup->IsPoppedUp());
  EXPECT_EQ(Touch().GetTopPopupContainer(), nullptr);
  EXPECT_EQ(BarCount(LM::InsertionLeft), 1u);
  EXPECT_EQ(GlobalRect(bins->GetBarPanel()).width, kContainerWidth);
  EXPECT_EQ(CheckTouchWindow(), "");
}

TEST_F(TouchFixture, PopupsOpenOnTopOfEachOtherAndClosePressByPressInStackOrder) {
  EXPECT_EQ(Touch().GetTopPopupContainer(), nullptr);
  ContainerPtr effects = Make(u"effects", LM::InsertionTop);
  ContainerPtr history = Make(u"history", LM::InsertionRight);
  std::vector<std::string> heard;
  // The hook records each visibility change of history, so the test can check that it was shown
  // once and closed once.
  auto hook = std::make_shared<std::function<void(bool)>>(
      [&](bool shown) { heard.push_back(shown ? "history shown" : "history closed"); });
  history->UI_InstallVisibiltyChangedNotifyFunction(hook);
  EXPECT_FALSE(effects->IsShown());

  effects->DisplayContainer(true, nullptr);
  history->DisplayContainer(true, nullptr);
  ASSERT_EQ(Touch().GetPopupStack().size(), 2u);
  // The first popup opened is at the bottom of the stack, and the second is owned by the first.
  EXPECT_EQ(Touch().GetPopupStack()[0].get(), effects->GetPopup());
  EXPECT_EQ(Touch().GetTopPopupContainer().get(), history->GetPopup());
  EXPECT_EQ(history->GetPopup()->GetOwner(), effects->GetPopup());

  // A press in the lower popup closes the one above it only.
  Desktop().Click(GlobalRect(effects->GetClientContainer().get()).Center());
  EXPECT_TRUE(effects->GetPopup()->IsPoppedUp());
  EXPECT_FALSE(history->GetPopup()->IsPoppedUp());
  EXPECT_FALSE(history->IsShown());
  EXPECT_EQ(Touch().GetTopPopupContainer().get(), effects->GetPopup());
  EXPECT_EQ(heard, (std::vector<std::string>{"history shown", "history closed"}));

  // A press in the centre area closes the last one.
  Desktop().Click(CenterOf(Panel(MainRoot(), 0)) + Point(0, 150));
  EXPECT_FALSE(effects->GetPopup()->IsPoppedUp());
  EXPECT_EQ(Touch().GetTopPopupContainer(), nullptr);
}

TEST_F(TouchFixture, AnOpenPopupFollowsItsEdgeWhenTheWindowIsResized) {
  ContainerPtr history = Make(u"history", LM::InsertionRight);
  history->DisplayContainer(true, nullptr);
  Rect const host = Desktop().GetWindowRect(HostWindow());
  // The host window is shrunk by 200 x 100 through a user resize, so the touch window is laid out
  // again.
  Desktop().UserResize(HostWindow(), Rect(host.left, host.top, host.width - 200, host.height - 100));
  Rect const centre = Touch().GetCentreFrameGlobalRect();
  // With no pinned bars, the centre area is as wide as the whole window.
  EXPECT_EQ(centre.width, Touch().UI_GetLocalRect(false).width);
  Rect const popup = history->GetPopup()->UI_GetGlobalStructureRect();
  EXPECT_EQ(popup.Right(), centre.Right());
  // The vertical centres may differ by up to one unit because the popup rectangle is snapped to
  // whole units.
  EXPECT_NEAR(popup.top + popup.height / 2.0, centre.top + centre.height / 2.0, 1.0);
  EXPECT_EQ(CheckTouchWindow(), "");
}

TEST_F(TouchFixture, APersistentContainerStaysOffThePopupStackAndItsCommitIsNotHeard) {
  // kPersistentWhenUnpinned makes this unpinned container open a persistent popup.
  ContainerPtr tools = Make(u"tools", LM::InsertionLeft, Interface::kPersistentWhenUnpinned);
  int closedHeard = 0;
  auto hook = std::make_shared<std::function<void(bool)>>([&](bool shown) { closedHeard += shown ? 0 : 1; });
  tools->UI_InstallVisibiltyChangedNotifyFunction(hook);
  ContainerPtr other = Make(u"other", LM::InsertionTop);

  tools->DisplayContainer(true, nullptr);
  EXPECT_TRUE(tools->GetPopup()->IsPoppedUp());
  // A persistent popup opens without going onto the popup stack.
  EXPECT_TRUE(Touch().GetPopupStack().empty());
  other->DisplayContainer(true, nullptr);
  // The next popup is owned by the main window and not by the persistent popup.
  EXPECT_EQ(other->GetPopup()->GetOwner(), Main());  // not on top of the persistent one
  // A press in the centre area closes the ordinary popup but leaves the persistent one open.
  Desktop().Click(CenterOf(Panel(MainRoot(), 0)) + Point(0, 150));
  EXPECT_TRUE(tools->GetPopup()->IsPoppedUp());
  EXPECT_FALSE(other->GetPopup()->IsPoppedUp());
  tools->DisplayContainer(false, nullptr);
  EXPECT_FALSE(tools->GetPopup()->IsPoppedUp());
  // Closing the persistent popup through DisplayContainer(false) never reaches the visibility
  // hook.
  EXPECT_EQ(closedHeard, 0);
}

TEST_F(TouchFixture, APopupThatWouldStickOutOfTheCentreAreaIsMovedBackInside) {
  Make(u"bins", LM::InsertionLeft,
       Interface::kPinned);  // the centre area no longer starts at the window edge
  Rect const c = Touch().GetCentreFrameGlobalRect();
  struct Case {
    float anchorX;
    long expectedLeft;
  };
  // A top-edge popup's left is the anchor x minus half the width (152). For example, with the
  // centre's right edge at 1000 the first anchor is 878, which gives a left of 726 and a right of
  // 1030; the popup is then pulled back to a left of 696.
  for (Case k :
       {Case{c.Right() + 30 - kContainerWidth / 2.0f, c.Right() - kContainerWidth},  // 30 too far right
        Case{c.left - 50 + kContainerWidth / 2.0f, c.left},                          // 50 too far left
        Case{c.left + 200.0f, c.left + 200 - kContainerWidth / 2}}) {                // inside: untouched
    ContainerPtr top = Make(u"top", LM::InsertionTop);
    // The anchor lies on the top of the centre area, so the popup's top equals c.top in every
    // case.
    top->SetGlobalAnchorPosition(PointF(k.anchorX, static_cast<float>(c.top)), false);
    top->DisplayContainer(true, nullptr);
    EXPECT_EQ(top->GetPopup()->UI_GetGlobalStructureRect().left, k.expectedLeft) << k.anchorX;
    EXPECT_EQ(top->GetPopup()->UI_GetGlobalStructureRect().top, c.top);
    // Each case removes its container so the next one is made fresh under the same name.
    Touch().RemoveTouchContainer(top);
  }
}

TEST_F(TouchFixture, TheContainerIsAsLargeAsItsContentBorderAndTitleStripButNeverBelowItsMinimum) {
  // PointF() makes the container with no content view, so its size comes only from the minimum.
  ContainerPtr c = Make(MakeParams(u"c", LM::InsertionLeft), PointF());
  c->GetTitleStrip()->SetTileThickness(18);
  // InitTopContent applies the new tile thickness: 18 gives a 20-unit strip.
  c->InitTopContent();
  EXPECT_EQ(c->GetTitleStrip()->UI_GetLocalRectF().height, 20);
  // With an empty client area the size falls back to the 200 x 100 minimum from MakeParams.
  EXPECT_EQ(c->CalculateCurrentSize(), PointF(200, 100));
  c->GetClientContainer()->UI_SetLocalRectF(RectF(0, 0, 300, 150));
  // The size is 300 + 2 * 2 = 304 wide and 150 + 20 + 2 * 2 = 174 tall.
  EXPECT_EQ(c->CalculateCurrentSize(), PointF(304, 174));
  EXPECT_EQ(c->UI_GetLocalRectF(false), RectF(0, 0, 304, 174));
  // The client view sits below the title strip inside the border, and is never below the minimum.
  EXPECT_EQ(c->GetClientContainer()->UI_GetLocalRectF(), RectF(2, 22, 300, 150));
  c->GetClientContainer()->UI_SetLocalRectF(RectF(50, 50, 20, 20));
  // The smaller, offset rectangle is overridden: the origin returns to (2, 22) and the size is
  // raised to the minimum.
  EXPECT_EQ(c->GetClientContainer()->UI_GetLocalRectF(), RectF(2, 22, 200, 100));
}

TEST_F(TouchFixture, ABorderPanelReportsItsChildsPixelExtentAsItsSnapSize) {
  boost::intrusive_ptr<ws::WorkspaceBorderPanel> panel(
      new ws::WorkspaceBorderPanel(&Ws(), nullptr, false, ws::UI_TouchContainer::kBorderTabType, u""));
  boost::intrusive_ptr<moxui::ui::UI_SubView> child(
      new moxui::ui::UI_SubView(RectF(0.5f, 0.5f, 10.2f, 10.2f)));
  panel->ChildPushBack(child);
  // The child covers 0.5 to 10.7 on each axis, so the panel reports 11 x 11 whole pixels.
  EXPECT_EQ(panel->GetSnapSize(), Point(11, 11));
  child->UI_SetLocalRectF(RectF(0, 0, 40, 30));
  std::vector<Point> sizes;
  panel->GetSnapSizes(sizes);
  EXPECT_EQ(sizes, std::vector<Point>{Point(40, 30)});
  // A plain border panel is not rippable, unlike RippableBorderPanel.
  EXPECT_FALSE(panel->IsRippable());
}

TEST_F(TouchFixture, TheBorderPointIsTheMiddleOfAnEdgeOfTheCentreArea) {
  Make(u"bins", LM::InsertionLeft, Interface::kPinned);
  Make(u"tools", LM::InsertionTop, Interface::kPinned);
  Rect const c = Touch().GetCentreFrameGlobalRect();
  float const midX = (2 * c.left + c.width) * 0.5f;
  float const midY = (2 * c.top + c.height) * 0.5f;
  EXPECT_EQ(Touch().GetBorderPoint(LM::InsertionTop), PointF(midX, c.top));
  EXPECT_EQ(Touch().GetBorderPoint(LM::InsertionLeft), PointF(c.left, midY));
  EXPECT_EQ(Touch().GetBorderPoint(LM::InsertionBottom), PointF(midX, c.Bottom()));
  EXPECT_EQ(Touch().GetBorderPoint(LM::InsertionRight), PointF(c.Right(), midY));
  // The centre insertion type has no edge and yields (0, 0).
  EXPECT_EQ(Touch().GetBorderPoint(LM::InsertionCenter), PointF(0, 0));
}

TEST_F(TouchFixture, PropertiesAndSettingsChangeOnlyWhatTheyName) {
  ContainerPtr c = Make(u"c", LM::InsertionLeft, Interface::kPinned);
  boost::any empty, integer(42), real(1.5f);
  // With an empty or int value, GetProperty returns false and leaves the value as it was; only a
  // float value receives the minimum height of 100.
  EXPECT_FALSE(c->GetProperty(ws::TouchWorkspacePropertyNames::kMinWidthPropertyName, empty));
  EXPECT_TRUE(empty.empty());
  EXPECT_FALSE(c->GetProperty(ws::TouchWorkspacePropertyNames::kMinWidthPropertyName, integer));
  EXPECT_EQ(boost::any_cast<int>(integer), 42);
  EXPECT_FALSE(c->GetProperty("Width", real));
  EXPECT_TRUE(c->GetProperty(ws::TouchWorkspacePropertyNames::kMinHeightPropertyName, real));
  EXPECT_EQ(boost::any_cast<float>(real), 100.0f);
  // SetProperty takes only a float value, so the int 250 is refused and the minimum width stays
  // unchanged.
  EXPECT_FALSE(c->SetProperty(ws::TouchWorkspacePropertyNames::kMinWidthPropertyName, boost::any(250)));
  EXPECT_TRUE(c->SetProperty(ws::TouchWorkspacePropertyNames::kMinWidthPropertyName, boost::any(250.0f)));
  EXPECT_EQ(c->GetMinimumWidth(), 250.0f);

  ws::TabPanel* bar = c->GetBarPanel();
  c->SetIsPinned(true);  // unchanged: the same bar
  EXPECT_EQ(c->GetBarPanel(), bar);
  EXPECT_EQ(BarCount(LM::InsertionLeft), 1u);
  c->SetIsPersistent(true);  // pinned: only the flag
  EXPECT_TRUE(c->GetIsPersistent());
  EXPECT_EQ(c->GetBarPanel(), bar);
  // Once the container is unpinned, its popup carries the persistent flag, and clearing the
  // container's flag clears the popup's flag too.
  c->SetIsPinned(false);
  EXPECT_TRUE(c->GetPopup()->GetPersistent());
  c->SetIsPersistent(false);
  EXPECT_FALSE(c->GetPopup()->GetPersistent());
}

// ---- Faults ----

TEST_F(TouchFixture, RemovingAnOlderContainerKeepsTheNewerOneOfTheSameName) {
  ContainerPtr older = Make(u"effects", LM::InsertionTop);
  ContainerPtr newer = Make(u"effects", LM::InsertionRight);
  // When two containers share a name, lookup by name returns the newer one.
  EXPECT_EQ(Touch().GetTouchContainer(u"effects").get(), static_cast<Interface*>(newer.get()));
  EXPECT_EQ(Touch().GetTouchContainers().size(), 2u);
  // Removing the older one leaves the lookup pointing at the newer one.
  Touch().RemoveTouchContainer(older);
  EXPECT_EQ(Touch().GetTouchContainer(u"effects").get(), static_cast<Interface*>(newer.get()));
  Touch().RemoveTouchContainer(older);  // no longer kept: nothing
  EXPECT_EQ(Touch().GetTouchContainers().size(), 1u);
  Touch().RemoveTouchContainer(newer);
  // After both are removed, lookup by name returns null, just as it does for a name that was never
  // used.
  EXPECT_EQ(Touch().GetTouchContainer(u"effects"), nullptr);
  EXPECT_EQ(Touch().GetTouchContainer(u"unknown"), nullptr);
}

TEST_F(TouchFixture, AContainerRemovedWhileItsPopupIsOpenLeavesNoPopupBehind) {
  ContainerPtr lower = Make(u"lower", LM::InsertionTop);
  ContainerPtr upper = Make(u"upper", LM::InsertionRight);
  lower->DisplayContainer(true, nullptr);
  upper->DisplayContainer(true, nullptr);
  boost::intrusive_ptr<moxui::controls::UI_TouchPopupContainer> upperPopup(upper->GetPopup());
  boost::intrusive_ptr<moxui::controls::UI_TouchPopupContainer> lowerPopup(lower->GetPopup());

  // The lower one goes first: the upper one, opened on top of it, closes too.
  Touch().RemoveTouchContainer(lower);
  EXPECT_TRUE(Touch().GetPopupStack().empty());
  EXPECT_FALSE(lowerPopup->IsPoppedUp());
  EXPECT_FALSE(upperPopup->IsPoppedUp());
  // The popup's platform window is hidden as well, not only marked as closed.
  EXPECT_FALSE(Desktop().IsVisible(lowerPopup->GetPlatformWindow()));
  EXPECT_EQ(lower->GetParentNode(), nullptr);
  // The removed container is taken out of the popup's content container.
  EXPECT_EQ(lowerPopup->GetContainer()->ChildSize(), 0);

  // The upper container can open again after its owner has gone, and removing it also leaves the
  // stack empty.
  upper->DisplayContainer(true, nullptr);
  Touch().RemoveTouchContainer(upper);
  EXPECT_TRUE(Touch().GetPopupStack().empty());
  EXPECT_FALSE(upperPopup->IsPoppedUp());
}

TEST_F(TouchFixture, APinnedContainerWhoseBarIsTornOffKeepsASoundRecord) {
  struct Creator : ws::TabCreator {
    Creator() : ws::TabCreator(ws::UI_TouchContainer::kBorderTabType) {}
    // This creator makes rippable border panels, so a bar made while it is registered has a
    // gripper that can be dragged.
    ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
      return new RippableBorderPanel(w, f, false, GetTabType(), u"");
    }
  };
  // Unregistering hands the creator back to the caller.
  std::unique_ptr<ws::TabCreator const> ordinary(Ws().FindCreator(ws::UI_TouchContainer::kBorderTabType));
  Ws().UnregisterTabCreator(ws::UI_TouchContainer::kBorderTabType);
  // The swap happens before the container is made, so its bar comes from the rippable creator.
  Ws().RegisterTabCreator(new Creator());
  ContainerPtr c = Make(u"tools", LM::InsertionTop, Interface::kPinned);
  auto* bar = dynamic_cast<ws::TablessWorkspaceFrame*>(c->GetBarPanel()->GetFrame());
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsRippable());
  Point const gripper = moxcore::geom::SnapOutward(bar->UI_LocalToGlobal(bar->GetGripperRect())).Center();

  // Dragging the gripper to (1500, 950) tears the bar off into a floating window.
  Desktop().Drag(gripper, Point(1500, 950));  // outside the main window
  EXPECT_EQ(BarCount(LM::InsertionTop), 0u);
  EXPECT_EQ(CheckTouchWindow(), "");
  // With the bar gone, the centre area fills the whole window again.
  EXPECT_EQ(TouchLayout().GetLastCentreFrame(), Touch().UI_GetLocalRect(false));
  // The container went along with its panel into a floating window.
  ASSERT_NE(c->GetBarPanel(), nullptr);
  auto* group = dynamic_cast<ws::WorkspaceFrame*>(c->GetBarPanel()->GetFrame());
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->GetTopLevelWindow()->IsMain());
  // The container stays a child of its bar panel after the move.
  EXPECT_EQ(c->UI_GetParentNode(), c->GetBarPanel());

  // Unpinning takes it out of the torn-off panel and into a popup; removing it leaves nothing behind.
  c->SetIsPinned(false);
  EXPECT_EQ(group->GetTabPanel(0)->ChildSize(), 0);
  c->DisplayContainer(true, nullptr);
  EXPECT_TRUE(c->GetPopup()->IsPoppedUp());
  // Removing the container while its popup is open empties both the popup stack and the container
  // list.
  Touch().RemoveTouchContainer(c);
  EXPECT_TRUE(Touch().GetPopupStack().empty());
  EXPECT_TRUE(Touch().GetTouchContainers().empty());
  EXPECT_EQ(CheckTouchWindow(), "");
}

}  // namespace
}  // namespace moxworkspace::test
