/*
 * Checks that a DockRequest applied through Ws().Dock gives the same workspace as a mouse drag to
 * the same place. It also checks that bad requests are refused with their DockRefusal and change
 * nothing, that PreviewDock answers the rectangle the receiving group ends up with, and that a
 * running TabDragger holds the request its drop would apply. Cases that change the workspace
 * rebuild the DockPlacesFixture arrangement with TearDown, SetUp and Build, so the compared roads
 * start from identical layouts. Outcomes are compared as Picture() strings, which carry the trees,
 * the rectangles, the tab ids and the front tab of each group.
 */
#include <functional>

#include <gtest/gtest.h>

#include "DockPlacesFixture.h"
#include "moxworkspace/dragdrop/TabDragger.h"
#include "moxworkspace/model/DockRequest.h"

namespace moxworkspace::test {

namespace {
using DT = ws::DropZone::DropType;
using ws::DockRefusal;
using ws::DockRequest;
}  // namespace

class DockRequestTest : public DockPlacesFixture {
 protected:
  // Gives the panel's own rectangle in desktop coordinates. A floated panel is compared by this
  // rectangle because ToNewWindow takes the panel area, not the window's outer frame.
  static Rect PanelRect(ws::TabPanel* panel) {
    return panel->UI_LocalToGlobal(panel->UI_GetLocalRect(false));
  }
};

// The mouse road and the host road to the same place give the same workspace: every zone of a group,
// every edge of a window, a place in a tab strip, a group moved whole, and a new floating window.
TEST_F(DockRequestTest, ARequestDocksWhereTheMouseDropToTheSamePlaceDocks) {
  // Pairs a gesture with the request that should match it. Both are functions so that they read
  // the members a, b and f at call time, after each rebuild has replaced them.
  struct Road {
    char const* name;
    std::function<void()> mouse;
    std::function<DockRequest()> request;
  };
  // The dragged panel is always a's second tab (index 1), so a keeps its first tab in every case.
  auto tab = [this] { return DockRequest::Panel(a->GetTabPanel(1)); };
  // The pointer crosses b's panel area before the target point, so the final point is reached from
  // over b.
  auto dragTab = [this](Point to) { Drag(TabPoint(a, 1), {PanelPoint(b), to}); };
  // For targets that are not reached through b, such as the window edges or the floating group f,
  // the caller names the point the pointer passes first.
  auto dragTabVia = [this](Point via, Point to) { Drag(TabPoint(a, 1), {via, to}); };
  std::vector<Road> const roads = {
      {"tab to b's top", [&] { dragTab(ZonePoint(b, DT::DropTop)); },
       [&] { return tab().ToGroup(b, DT::DropTop); }},
      {"tab to b's left", [&] { dragTab(ZonePoint(b, DT::DropLeft)); },
       [&] { return tab().ToGroup(b, DT::DropLeft); }},
      {"tab to b's bottom", [&] { dragTab(ZonePoint(b, DT::DropBottom)); },
       [&] { return tab().ToGroup(b, DT::DropBottom); }},
      {"tab to b's right", [&] { dragTab(ZonePoint(b, DT::DropRight)); },
       [&] { return tab().ToGroup(b, DT::DropRight); }},
      {"tab to b's centre", [&] { dragTab(ZonePoint(b, DT::DropCenter)); },
       [&] { return tab().ToGroup(b, DT::DropCenter); }},
      {"tab to the end of b's strip", [&] { dragTab(ZonePoint(b, DT::DropTabWell)); },
       [&] { return tab().ToGroup(b, DT::DropTabWell); }},
      {"tab to the front of b's strip", [&] { dragTab(StripPoint(b, 0, 0.25)); },
       [&] { return tab().ToTabIndex(b, 0); }},
      {"tab to the front of its own strip", [&] { Drag(TabPoint(a, 1), {StripPoint(a, 0, 0.25)}); },
       [&] { return tab().ToTabIndex(a, 0); }},
      {"tab to the main window's top edge",
       [&] { dragTabVia(PanelPoint(a), EdgePoint(Main(), DT::DropTop)); },
       [&] { return tab().ToWindowEdge(Main(), DT::DropTop); }},
      {"tab to the main window's left edge",
       [&] { dragTabVia(PanelPoint(a), EdgePoint(Main(), DT::DropLeft)); },
       [&] { return tab().ToWindowEdge(Main(), DT::DropLeft); }},
      {"tab to the main window's bottom edge",
       [&] { dragTabVia(PanelPoint(a), EdgePoint(Main(), DT::DropBottom)); },
       [&] { return tab().ToWindowEdge(Main(), DT::DropBottom); }},
      {"tab to the main window's right edge", [&] { dragTab(EdgePoint(Main(), DT::DropRight)); },
       [&] { return tab().ToWindowEdge(Main(), DT::DropRight); }},
      {"tab to a floating window's left edge",
       [&] { dragTabVia(PanelPoint(f), EdgePoint(f->GetTopLevelWindow(), DT::DropLeft)); },
       [&] { return tab().ToWindowEdge(f->GetTopLevelWindow(), DT::DropLeft); }},
      {"tab to a floating group's bottom", [&] { dragTabVia(PanelPoint(f), ZonePoint(f, DT::DropBottom)); },
       [&] { return tab().ToGroup(f, DT::DropBottom); }},
      {"whole group to b's left",
       [&] {
         Drag(GripperPoint(a), {PanelPoint(b), ZonePoint(b, DT::DropLeft)});
       },
       [&] { return DockRequest::Group(a).ToGroup(b, DT::DropLeft); }},
      {"whole group to b's centre",
       [&] {
         Drag(GripperPoint(a), {PanelPoint(b), ZonePoint(b, DT::DropCenter)});
       },
       [&] { return DockRequest::Group(a).ToGroup(b, DT::DropCenter); }},
      {"whole group to b's strip",
       [&] {
         // A whole group dropped on b's tab strip is expressed as the DropTabWell zone, while a
         // single tab dropped in a strip is expressed as ToTabIndex.
         Drag(GripperPoint(a), {PanelPoint(b), StripPoint(b, 0, 0.25)});
       },
       [&] { return DockRequest::Group(a).ToGroup(b, DT::DropTabWell); }},
      {"whole group to the main window's bottom edge",
       [&] {
         Drag(GripperPoint(a), {PanelPoint(b), EdgePoint(Main(), DT::DropBottom)});
       },
       [&] { return DockRequest::Group(a).ToWindowEdge(Main(), DT::DropBottom); }},
      {"whole floating group to the main window's top edge",
       [&] {
         Drag(GripperPoint(f), {PanelPoint(a), EdgePoint(Main(), DT::DropTop)});
       },
       [&] { return DockRequest::Group(f).ToWindowEdge(Main(), DT::DropTop); }},
  };
  // Each road runs twice on fresh layouts: once by mouse, recording the picture, then once by
  // request, comparing against that picture.
  for (Road const& road : roads) {
    SCOPED_TRACE(road.name);
    TearDown();
    SetUp();
    Build();
    std::string const before = Picture();
    road.mouse();
    ASSERT_EQ(CheckAll(), "");
    std::string const byMouse = Picture();
    // This guards against a mouse road that misses its target. Without it the two roads could
    // match only because both found a layout that was never moved.
    ASSERT_NE(byMouse, before) << "the mouse drop changed nothing";

    TearDown();
    SetUp();
    Build();
    // road.request() runs only after this Build, so the request names the new a, b and f rather
    // than the ones the mouse road used.
    ws::DockResult const result = Ws().Dock(road.request());
    EXPECT_TRUE(result) << result.Describe();
    EXPECT_EQ(CheckAll(), "");
    EXPECT_EQ(Picture(), byMouse);
  }
}

// The drop point lies outside every window, so the mouse creates a second floating window. The
// request road must reproduce it through ToNewWindow with the same panel rectangle.
TEST_F(DockRequestTest, ARequestFloatsPanelsWhereTheMouseDropsThemOutsideEveryWindow) {
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole group" : "one tab");
    TearDown();
    SetUp();
    Build();
    Drag(whole ? GripperPoint(a) : TabPoint(a, 1), {Point(1500, 800), Point(1450, 850)});
    // FloatingWindows keeps the order of GetTopLevelWindows. The test takes the second entry as
    // the one the drop created, f being the first.
    ASSERT_EQ(FloatingWindows().size(), 2u);
    ws::WorkspaceFrame* floated = FloatingWindows()[1]->GetRootFrame();
    Rect const area = PanelRect(floated->GetFrontTabPanel());
    std::string const byMouse = Picture();

    TearDown();
    SetUp();
    Build();
    // The request is built after the rebuild so that it names the new a and its panel.
    DockRequest request = whole ? DockRequest::Group(a) : DockRequest::Panel(a->GetTabPanel(1));
    ws::DockResult const result = Ws().Dock(request.ToNewWindow(area));
    EXPECT_EQ(result.outcome, ws::DockResult::Outcome::kFloated);
    ASSERT_NE(result.window, nullptr);
    EXPECT_FALSE(result.window->IsMain());
    EXPECT_EQ(PanelRect(result.group->GetFrontTabPanel()), area);
    EXPECT_EQ(CheckAll(), "");
    EXPECT_EQ(Picture(), byMouse);
  }
}

// The bad requests point at objects that are still alive but no longer part of the workspace.
// Every refusal must come back the same way from CheckDock, from Dock and from an empty preview,
// and the layout must stay as it was.
TEST_F(DockRequestTest, ABadRequestIsRefusedWithItsReasonAndChangesNothing) {
  Build();
  // The intrusive_ptr keeps the removed panel alive, so the request can name a panel that exists
  // but is not open.
  boost::intrusive_ptr<ws::TabPanel> closed(a->GetTabPanel(0));
  ASSERT_TRUE(Ws().RemoveTab(a, 0l, false, false));
  // Both the window and its root group are held by reference before the window is removed, so they
  // remain valid objects that the workspace no longer knows.
  boost::intrusive_ptr<ws::TopLevelWindow> gone(AddFloatingWindow({kPlainPanel}));
  boost::intrusive_ptr<ws::WorkspaceFrame> goneGroup(gone->GetRootFrame());
  Ws().RemoveWindow(gone.get(), false);
  // After the removal, a holds one panel, at index 0.
  ws::TabPanel* onlyOfA = a->GetTabPanel(0);
  ws::TabPanel* onlyOfB = b->GetTabPanel(0);
  struct Bad {
    char const* name;
    DockRequest request;
    DockRefusal why;
  };
  // b holds a single tab, so index 2 in the "past the end" row lies beyond its strip, and
  // Rect(300, 300, 0, 200) has zero width.
  std::vector<Bad> const bad = {
      {"a closed panel", DockRequest::Panel(closed.get()).ToGroup(b, DT::DropLeft),
       DockRefusal::kPanelNotOpen},
      {"no panel", DockRequest::Panel(nullptr).ToGroup(b, DT::DropLeft), DockRefusal::kPanelNotOpen},
      {"nothing", DockRequest::Panels({}).ToGroup(b, DT::DropLeft), DockRefusal::kNothingToMove},
      {"a panel twice", DockRequest::Panels({onlyOfA, onlyOfA}).ToGroup(b, DT::DropLeft),
       DockRefusal::kPanelTwice},
      {"no place", DockRequest::Panel(onlyOfA), DockRefusal::kNoPlace},
      {"a group into itself", DockRequest::Group(a).ToGroup(a, DT::DropLeft), DockRefusal::kIntoItself},
      {"a group's only panel beside it", DockRequest::Panel(onlyOfB).ToGroup(b, DT::DropTop),
       DockRefusal::kIntoItself},
      {"a window's whole content on its own edge",
       DockRequest::Group(f).ToWindowEdge(f->GetTopLevelWindow(), DT::DropLeft), DockRefusal::kIntoItself},
      {"a panel into its own group", DockRequest::Panel(onlyOfB).ToGroup(b, DT::DropCenter),
       DockRefusal::kAlreadyThere},
      {"a panel to its own place", DockRequest::Panel(onlyOfB).ToTabIndex(b, 0), DockRefusal::kAlreadyThere},
      {"a closed window", DockRequest::Panel(onlyOfA).ToWindowEdge(gone.get(), DT::DropLeft),
       DockRefusal::kUnknownWindow},
      {"a group of a closed window", DockRequest::Panel(onlyOfA).ToGroup(goneGroup.get(), DT::DropLeft),
       DockRefusal::kUnknownGroup},
      {"a closed group", DockRequest::Group(goneGroup.get()).ToGroup(b, DT::DropLeft),
       DockRefusal::kGroupNotOpen},
      {"past the end of a strip", DockRequest::Panel(onlyOfA).ToTabIndex(b, 2),
       DockRefusal::kIndexOutOfRange},
      {"the centre as a window edge", DockRequest::Panel(onlyOfA).ToWindowEdge(Main(), DT::DropCenter),
       DockRefusal::kBadZone},
      {"no zone of a group", DockRequest::Panel(onlyOfA).ToGroup(b, DT::DropNone), DockRefusal::kBadZone},
      {"an empty new window", DockRequest::Panel(onlyOfA).ToNewWindow(Rect(300, 300, 0, 200)),
       DockRefusal::kEmptyRect},
  };
  // The picture is taken once, because no row may change the layout.
  std::string const before = Picture();
  for (Bad const& row : bad) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Ws().CheckDock(row.request), row.why);
    ws::DockResult const result = Ws().Dock(row.request);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.refusal, row.why) << result.Describe();
    // A refused request previews as the default, empty Rect.
    EXPECT_EQ(Ws().PreviewDock(row.request), Rect());
    EXPECT_EQ(Picture(), before);
  }
  EXPECT_EQ(CheckAll(), "");
}

TEST_F(DockRequestTest, APreviewAnswersWhereTheGroupWillBeAndChangesNothing) {
  struct Case {
    char const* name;
    std::function<DockRequest()> request;
  };
  std::vector<Case> const cases = {
      {"beside a group", [this] { return DockRequest::Panel(f->GetTabPanel(0)).ToGroup(b, DT::DropBottom); }},
      {"along a window edge",
       [this] { return DockRequest::Panel(a->GetTabPanel(0)).ToWindowEdge(Main(), DT::DropTop); }},
      {"into a group", [this] { return DockRequest::Panel(a->GetTabPanel(0)).ToGroup(b, DT::DropCenter); }},
      {"a group within its window", [this] { return DockRequest::Group(a).ToGroup(b, DT::DropBottom); }},
      {"the last panel of a group within its window",
       [this] { return DockRequest::Panel(b->GetTabPanel(0)).ToGroup(a, DT::DropTop); }},
      {"a new window",
       [this] { return DockRequest::Panel(a->GetTabPanel(0)).ToNewWindow(Rect(1300, 700, 300, 200)); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build();
    std::string const before = Picture();
    // The preview is taken before Dock, and comparing the picture immediately afterwards proves
    // that previewing alters nothing.
    Rect const preview = Ws().PreviewDock(c.request());
    EXPECT_EQ(Picture(), before);
    ws::DockResult const result = Ws().Dock(c.request());
    ASSERT_TRUE(result) << result.Describe();
    // A floated result is measured by its panel rectangle, matching the rectangle ToNewWindow
    // took. A docked result is measured by the receiving group's whole zone in desktop
    // coordinates.
    Rect const got =
        result.outcome == ws::DockResult::Outcome::kFloated
            ? PanelRect(result.group->GetFrontTabPanel())
            : result.group->UI_LocalToGlobal(result.group->GetFrameZoneRect(ws::FrameZones::kWhole));
    EXPECT_EQ(preview, got);
  }
}

// While the pointer moves the drag holds the request its drop would apply; the preview of that request
// is where the panels' group stands after the release.
TEST_F(DockRequestTest, ADragShowsTheRequestItsDropWillApplyAndItsPreviewIsWhereThePanelsLand) {
  // Each case gives the pointer path together with the where and zone that the pending request is
  // expected to carry.
  struct Case {
    char const* name;
    std::function<std::vector<Point>()> path;
    DockRequest::Where where;
    DT zone;
  };
  std::vector<Case> const cases = {
      {"beside a group",
       [this] {
         return std::vector<Point>{PanelPoint(b), ZonePoint(b, DT::DropBottom)};
       },
       DockRequest::Where::kGroup, DT::DropBottom},
      {"along a window edge",
       [this] {
         return std::vector<Point>{PanelPoint(b), EdgePoint(Main(), DT::DropRight)};
       },
       DockRequest::Where::kWindowEdge, DT::DropRight},
      {"into a group",
       [this] {
         return std::vector<Point>{PanelPoint(f), ZonePoint(f, DT::DropCenter)};
       },
       DockRequest::Where::kGroup, DT::DropCenter},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build();
    ws::TabPanel* dragged = a->GetTabPanel(1);
    // The pointer is not released, so the TabDragger stays as the workspace tracker and its
    // pending request can be read.
    PressAndMove(TabPoint(a, 1), c.path());
    auto* dragger = dynamic_cast<ws::TabDragger*>(Ws().GetTracker());
    ASSERT_NE(dragger, nullptr);
    ws::DockRequest const* pending = dragger->GetPendingRequest();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->where, c.where);
    EXPECT_EQ(pending->zone, c.zone);
    // The preview is computed while the drag is still running. It is then compared with where the
    // dragged panel's group stands after the release.
    Rect const preview = Ws().PreviewDock(*pending);
    EXPECT_FALSE(preview.IsEmpty());
    // c.path() is called again to rebuild the same points, and the last point is where the button
    // is released.
    Desktop().MouseUp(c.path().back());
    auto* group = dynamic_cast<ws::WorkspaceFrame*>(dragged->GetFrame());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->UI_LocalToGlobal(group->GetFrameZoneRect(ws::FrameZones::kWhole)), preview);
    EXPECT_EQ(CheckAll(), "");
  }
}

TEST_F(DockRequestTest, PanelsFromSeveralGroupsMoveTogetherAndEmptiedGroupsGo) {
  Build();
  ws::TabPanel* fromA = a->GetTabPanel(1);
  ws::TabPanel* fromB = b->GetTabPanel(0);
  unsigned long const idA = Panel(a, 1)->GetID();
  unsigned long const idB = Panel(b, 0)->GetID();
  unsigned long const idF = Panel(f, 0)->GetID();
  // The second argument decides which panel ends in front. The listed panels go to the front of
  // f's strip in list order, ahead of f's own panel, giving idB, idA, idF.
  ws::DockResult const result = Ws().Dock(DockRequest::Panels({fromB, fromA}, fromA).ToTabIndex(f, 0));
  ASSERT_TRUE(result) << result.Describe();
  EXPECT_EQ(result.group, f);
  EXPECT_EQ(IDs(f), (std::vector<unsigned long>{idB, idA, idF}));
  EXPECT_EQ(f->GetFrontTabPanel(), fromA);
  // b had nothing else and is gone from the main window; a keeps its other panel.
  EXPECT_EQ(Main()->GetFrameCount(), 1u);
  EXPECT_EQ(IDs(a).size(), 1u);
  EXPECT_EQ(CheckAll(), "");
}

}  // namespace moxworkspace::test
