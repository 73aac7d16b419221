/*
 * Exercises the tile strip and the touch popup container on a headless desktop. Scene structs
 * build a window, add controls and turn a control's rectangle into the global point where
 * simulated clicks land. Each test drives presses through the desktop and checks layout
 * rectangles, the action log, popup visibility and the order in which the outside-press and commit
 * callbacks fire. All callbacks append to the scene's shared log, so every expectation on it
 * depends on the order of events within one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moxui/controls/UI_TileList.h"
#include "moxui/controls/UI_TouchPopupContainer.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/ui/WindowRenderer.h"
#include "support/ui/HeadlessDesktop.h"
#include "support/ui/TestViews.h"

using namespace moxui::ui;
using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxtest::HeadlessDesktop;
using moxui::controls::UI_TileList;
using moxui::controls::UI_TouchPopupContainer;
using moxui::controls::UI_TouchPopupContainerPtr;

namespace {
// Style bits passed to every window the scenes create.
constexpr unsigned long kPopupStyle = 0x80000000 | 0x10000000;

// Builds a tile of fixed length whose text is the id widened one char at a time, so ids should be
// ASCII. With a log, the action records the id plus " down" when the tile is pressed in, read back
// through FindTile at the moment the action runs. Without a log the tile has no action.
UI_TileList::Tile FixedTile(std::string id, float length, std::vector<std::string>* log = nullptr,
                            bool toggle = false) {
  UI_TileList::Tile t;
  t.id = id;
  t.text = std::u16string(id.begin(), id.end());
  t.length = length;
  t.toggle = toggle;
  if (log)
    t.action = [log](UI_TileList& list, UI_TileList::Tile const& tile) {
      log->push_back(tile.id + (list.FindTile(tile.id)->down ? " down" : ""));
    };
  return t;
}

// A bare window at (0, 0) 800 x 600 with a strip of tiles at (100, 50).
struct TileScene {
  HeadlessDesktop desk;
  OS_WindowPtr window = desk.MakeWindow(Rect(0, 0, 800, 600), u"", kPopupStyle);
  // With these arguments tiles start 2 in from the list's edge and groups are 10 apart, as the
  // layout test below shows.
  boost::intrusive_ptr<UI_TileList> list{new UI_TileList(1, 10, 2)};
  std::vector<std::string> log;
  TileScene() {
    list->UI_SetPosition(PointF(100, 50));
    list->AddTile("title", FixedTile("title", 80));
    // "pin" and "close" share one group, so no gap comes between them; only pin toggles.
    list->AddTile("buttons", FixedTile("pin", 30, &log, true));
    list->AddTile("buttons", FixedTile("close", 30, &log));
    // Layout runs only here, after all tiles are added; GetTileRect and the list's size reflect
    // this call.
    list->RelayoutTileGroups();
    window->ChildPushBack(list);
  }
  // Click target for a tile: its rectangle in global coordinates, snapped outward to whole pixels,
  // then its centre, so the press lands inside the tile even at fractional positions.
  Point Global(std::string const& id) {
    return moxcore::geom::SnapOutward(list->UI_LocalToGlobal(list->GetTileRect(id))).Center();
  }
};
}  // namespace

TEST(TileList, GroupsFollowOneAnotherWithSpacingAndTheListFitsThem) {
  TileScene s;
  // The default thickness gives 22 across, with 2 of inset on each side.
  EXPECT_EQ(s.list->GetTileRect("title"), RectF(2, 2, 80, 22));
  EXPECT_EQ(s.list->GetTileRect("pin"), RectF(92, 2, 30, 22));     // 2 + 80 + the gap of 10
  EXPECT_EQ(s.list->GetTileRect("close"), RectF(122, 2, 30, 22));  // no gap inside a group
  // Width 154 = 2 + 80 + 10 + 30 + 30 + 2 and height 26 = 2 + 22 + 2; the position set at (100,
  // 50) is kept.
  EXPECT_EQ(s.list->UI_GetLocalRectF(), RectF(100, 50, 154, 26));

  UI_TileList vertical(0, 0, 1);
  vertical.SetTileThickness(40);
  vertical.AddTile("a", FixedTile("one", 50));
  vertical.AddTile("b", FixedTile("two", 60));
  vertical.RelayoutTileGroups();
  // Tiles run downward with no gap: "two" starts at 1 + 50 = 51 and is as wide as the thickness of
  // 40.
  EXPECT_EQ(vertical.GetTileRect("two"), RectF(1, 51, 40, 60));
  // 42 = 1 + 40 + 1 across, 112 = 1 + 50 + 60 + 1 down.
  EXPECT_EQ(vertical.UI_GetLocalRectF(), RectF(0, 0, 42, 112));

  UI_TileList empty(1, 0, 1);
  // A group with no tiles gives a zero-sized list, inset included.
  empty.AddTileGroup("nothing yet");
  empty.RelayoutTileGroups();
  EXPECT_EQ(empty.UI_GetLocalRectF().width, 0);
  EXPECT_EQ(empty.UI_GetLocalRectF().height, 0);
}

TEST(TileList, ATapOnATileRunsItsActionAndFlipsAToggle) {
  TileScene s;
  // The toggle flips before its action runs, so the first pin tap logs "pin down" and the second,
  // flipping it back, logs "pin".
  s.desk->Click(s.Global("pin"));
  s.desk->Click(s.Global("close"));
  s.desk->Click(s.Global("pin"));
  s.desk->Click(s.Global("title"));  // a tile without an action
  EXPECT_EQ(s.log, (std::vector<std::string>{"pin down", "close", "pin"}));

  // A press that slides off to another tile, and a press on a disabled tile, do nothing.
  s.desk->MouseDown(s.Global("pin"));
  s.desk->MouseMove(s.Global("close"));
  s.desk->MouseUp(s.Global("close"));
  s.list->EnableTile("close", false);
  s.desk->Click(s.Global("close"));
  // Still only the three entries from the taps above.
  EXPECT_EQ(s.log.size(), 3u);
  // The slid-off press did not flip the toggle, which the second pin tap had left up.
  EXPECT_FALSE(s.list->FindTile("pin")->down);
}

namespace {
// A main window (0, 0, 1000, 800) and a touch popup owned by it.
struct PopupScene {
  HeadlessDesktop desk;
  OS_WindowPtr window = desk.MakeWindow(Rect(0, 0, 1000, 800), u"", kPopupStyle);
  boost::intrusive_ptr<moxtest::RecordingView> button{
      new moxtest::RecordingView(RectF(10, 10, 40, 40), "button")};
  std::vector<std::string> log;
  PopupScene() { window->ChildPushBack(button); }

  // Creates a popup owned by the main window unless another owner is given. It is sized to the
  // global rectangle and both callbacks are hooked to the shared log, tagged with the name. The
  // outside callback names the pressed node by its ID, or "nothing" when there is none.
  UI_TouchPopupContainerPtr Make(std::string name, RectF globalRect, bool persistent = false,
                                 OS_Window* owner = nullptr) {
    UI_TouchPopupContainerPtr p(
        new UI_TouchPopupContainer(nullptr, owner ? owner : window.get(), persistent, 0, true, true));
    p->SetContentSize(globalRect);
    p->InstallNotifyOnCommit([this, name] { log.push_back("commit " + name); });
    p->InstallOnMouseDownOutsideRect([this, name](UI_NodePtr pressed) {
      log.push_back("outside " + name + " on " + (pressed ? pressed->UI_GetNodeID() : "nothing"));
    });
    return p;
  }
};
}  // namespace

TEST(TouchPopupContainer, HangsInwardFromTheMiddleOfItsEdge) {
  struct Case {
    int edge;
    RectF expected;
  };
  PointF const anchor(500, 400);
  // Each edge puts the anchor on the middle of that edge of a 100 x 60 rectangle. kTop gives left
  // 500 - 50 and top 400; kLeft gives left 500 and top 400 - 30. kBottom ends at 400, so its top
  // is 340; kRight ends at 500, so its left is 400.
  for (Case c : {Case{UI_TouchPopupContainer::kTop, RectF(450, 400, 100, 60)},
                 Case{UI_TouchPopupContainer::kLeft, RectF(500, 370, 100, 60)},
                 Case{UI_TouchPopupContainer::kBottom, RectF(450, 340, 100, 60)},
                 Case{UI_TouchPopupContainer::kRight, RectF(400, 370, 100, 60)}}) {
    EXPECT_EQ(UI_TouchPopupContainer::HangFromAnchor(anchor, c.edge, 100, 60), c.expected)
        << "edge " << c.edge;
  }
}

TEST(TouchPopupContainer, OpensWithoutTakingActivationAndItsContainerFillsIt) {
  PopupScene s;
  auto popup = s.Make("a", RectF(300.5f, 200, 200, 100));
  // Making a popup does not show it; only StartPopup does.
  EXPECT_FALSE(popup->IsPoppedUp());
  popup->StartPopup();
  EXPECT_TRUE(popup->IsPoppedUp());
  EXPECT_TRUE(s.desk->IsVisible(popup->GetPlatformWindow()));
  // The main window keeps activation while the popup shows.
  EXPECT_TRUE(s.window->UI_IsActive());
  // Left 300.5 snaps down to 300 and right 500.5 snaps up to 501, hence the width of 201.
  EXPECT_EQ(popup->UI_GetGlobalStructureRect(), Rect(300, 200, 201, 100));  // snapped outward
  EXPECT_EQ(popup->GetContainer()->UI_GetLocalRectF(), RectF(0, 0, 201, 100));

  // It paints its ground in the panel colour and a frame around it.
  auto surface = WindowRenderer::RenderToSurface(*popup);
  // Sampled at the middle of the popup for the ground, and at its left edge for the frame.
  EXPECT_EQ(surface->PixelAt(100, 50), GetColor(theme::kPanelBackground).ToARGB());
  EXPECT_NE(surface->PixelAt(0, 50), GetColor(theme::kPanelBackground).ToARGB());
}

TEST(TouchPopupContainer, APressOutsideTellsWhatWasPressedAndDismissesIt) {
  PopupScene s;
  auto popup = s.Make("a", RectF(300, 200, 200, 100));
  popup->StartPopup();
  // Inside the popup's rectangle, 300..500 x 200..300.
  s.desk->Click(Point(400, 250));  // inside: nothing
  EXPECT_TRUE(s.log.empty());
  s.desk->Click(Point(30, 30));
  // The outside report comes before the commit and gives the ID of the view under the press, the
  // button at 10..50.
  EXPECT_EQ(s.log, (std::vector<std::string>{"outside a on RecordingView", "commit a"}));
  EXPECT_FALSE(popup->IsPoppedUp());
  EXPECT_FALSE(s.desk->IsVisible(popup->GetPlatformWindow()));
  // The press still reaches the view it landed on.
  EXPECT_EQ(s.button->Count(MouseAction::kDown), 1);
  // Committing a closed popup does nothing.
  popup->CommitPopup();
  EXPECT_EQ(s.log.size(), 2u);
}

TEST(TouchPopupContainer, APersistentPopupAndOneWhoseLauncherIsPressedStayOpen) {
  PopupScene s;
  // Persistent, so an outside press never commits it while it stays so.
  auto persistent = s.Make("p", RectF(300, 200, 200, 100), true);
  auto launched = s.Make("l", RectF(600, 200, 200, 100));
  // Presses on the launcher node do not dismiss this popup, though it still reports them as
  // outside.
  launched->SetPopupLauncherNode(s.button);
  persistent->StartPopup();
  launched->StartPopup();
  s.desk->Click(Point(30, 30));  // on the launcher
  EXPECT_TRUE(persistent->IsPoppedUp());
  EXPECT_TRUE(launched->IsPoppedUp());
  s.desk->Click(Point(900, 700));  // elsewhere
  EXPECT_TRUE(persistent->IsPoppedUp());
  EXPECT_FALSE(launched->IsPoppedUp());
  // Both popups report each press, in the order they were opened. Only the launched one commits,
  // and only after the press away from its launcher.
  EXPECT_EQ(s.log,
            (std::vector<std::string>{"outside p on RecordingView", "outside l on RecordingView",
                                      "outside p on OS_Window", "outside l on OS_Window", "commit l"}));
  persistent->SetPersistent(false);
  s.desk->Click(Point(900, 700));
  // With persistence cleared, the next outside press dismisses it.
  EXPECT_FALSE(persistent->IsPoppedUp());
}

TEST(TouchPopupContainer, StackedPopupsCloseTopFirst) {
  PopupScene s;
  auto lower = s.Make("lower", RectF(100, 100, 400, 400));
  lower->StartPopup();
  // Owned by lower, and third by upper, forming a stack of three.
  auto upper = s.Make("upper", RectF(300, 300, 100, 100), false, lower.get());
  upper->StartPopup();
  auto third = s.Make("third", RectF(600, 100, 100, 100), false, upper.get());
  third->StartPopup();

  // A press in the lower popup closes those above it, the top one first.
  s.desk->Click(Point(150, 150));
  EXPECT_TRUE(lower->IsPoppedUp());
  EXPECT_FALSE(upper->IsPoppedUp());
  EXPECT_FALSE(third->IsPoppedUp());
  // Only upper reports the press, which lands on a subview of lower. Third and then upper commit,
  // topmost first, and lower stays open.
  EXPECT_EQ(s.log, (std::vector<std::string>{"outside upper on UI_SubView", "commit third", "commit upper"}));
  s.log.clear();

  // Dismissing the lower one from code takes an open upper one along, upper first.
  upper->StartPopup();
  lower->CommitPopup();
  // Third was not reopened, so only upper commits before lower.
  EXPECT_EQ(s.log, (std::vector<std::string>{"commit upper", "commit lower"}));
}
