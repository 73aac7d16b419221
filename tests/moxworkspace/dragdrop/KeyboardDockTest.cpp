/*
 * Tests keyboard docking mode, in which `KeyboardDocker::Start` installs a docker as the
 * workspace's tracker and keys steer it. The docker keeps a list of places (a group, a window edge
 * or a new window), each with a current zone. Arrow keys move through places and zones while the
 * matching drop-zone overlay follows, Return docks the panel there, and Escape or a click ends the
 * mode with nothing changed. Each case tears the fixture down and builds it again, so every row
 * and branch starts from the same tree.
 */
#include <gtest/gtest.h>

#include "DockPlacesFixture.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/EdgeDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/FrameDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/KeyboardDocker.h"

namespace moxworkspace::test {

namespace {
using DT = ws::DropZone::DropType;
using ws::DockRequest;
namespace Keys = moxui::ui::Keys;
}  // namespace

// The docking places; the second panel of a has the keyboard.
class KeyboardDockTest : public DockPlacesFixture {
 protected:
  // Runs after `SetUp`. It gives the keyboard to a's second panel, the panel `Start` moves when no
  // panel is passed, and activates the host window so `Desktop().Key` reaches the workspace.
  void Build() {
    DockPlacesFixture::Build();
    panel = a->GetTabPanel(1);
    Ws().SetFocusedTabPanel(panel);
    Desktop().Activate(HostWindow());
  }

  // Null when no tracker is installed or the tracker is of another kind, which lets the tests see
  // that docking mode has ended.
  ws::KeyboardDocker* Docker() { return dynamic_cast<ws::KeyboardDocker*>(Ws().GetTracker()); }

  // The overlay shown for the docker's current zone: the window's frame overlay over the place's group,
  // or its edge overlay, with that zone active, as a drag shows it. Empty when all is well.
  std::string OverlayFault() {
    // A floating place must show no overlay in any window. Any other place must show exactly one
    // overlay, in its own window, with the docker's zone active.
    ws::KeyboardDocker::Place const* place = Docker()->GetPlace();
    if (place == nullptr) return "no place";
    if (place->IsFloat()) {
      for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows())
        if (window->GetDropZoneOverlay() != nullptr) return "an overlay is shown for a new window";
      return "";
    }
    ws::DropZoneOverlayWindow* overlay = place->window->GetDropZoneOverlay();
    if (overlay == nullptr) return "no overlay";
    if (overlay->GetActiveDropZone() != Docker()->GetZone()) return "the overlay shows another zone";
    if (place->group) {
      auto* frame = place->window->GetFrameDropZoneOverlay();
      if (frame == nullptr || frame->GetRootFrame() != place->group) return "no overlay over the group";
    } else if (place->window->GetEdgeDropZoneOverlay() == nullptr) {
      return "no edge overlay";
    }
    // Counts overlays across all top-level windows, so a stale overlay left in the window of an
    // earlier place fails the check.
    int shown = 0;
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows())
      shown += window->GetDropZoneOverlay() != nullptr;
    return shown == 1 ? "" : "more than one overlay";
  }

  // The panel `Build` focuses; after docking, the focus must still be on it.
  ws::TabPanel* panel = nullptr;
};

// Arrow keys walk groups and their zones, window edges and a new window; the overlay follows; Return
// docks the panel exactly where a request to that place docks it.
TEST_F(KeyboardDockTest, ArrowKeysChooseAPlaceAndReturnDocksThePanelThere) {
  // `keys` are pressed after `Start`, and `same` builds the `DockRequest` that docks the panel at
  // the place those keys reach.
  struct Row {
    char const* name;
    std::vector<long> keys;
    std::function<DockRequest()> same;
  };
  // Built afresh on each call, since every row rebuilds the tree and the old group pointers are
  // gone.
  auto req = [this] { return DockRequest::Panel(a->GetTabPanel(1)); };
  // As the rows expect, Down moves to the next place and Up from the first place wraps to the new
  // window. Right and Left step through a place's zones, with Left from the first zone landing on
  // the last: right for the panel's own group, centre for the next group.
  std::vector<Row> const rows = {
      {"its own group's top", {}, [&] { return req().ToGroup(a, DT::DropTop); }},
      {"its own group's right", {Keys::kLeft}, [&] { return req().ToGroup(a, DT::DropRight); }},
      {"the next group's top", {Keys::kDown}, [&] { return req().ToGroup(b, DT::DropTop); }},
      {"the next group's left", {Keys::kDown, Keys::kRight}, [&] { return req().ToGroup(b, DT::DropLeft); }},
      {"the next group's centre",
       {Keys::kDown, Keys::kLeft},
       [&] { return req().ToGroup(b, DT::DropCenter); }},
      {"the main window's bottom edge",
       {Keys::kDown, Keys::kDown, Keys::kRight, Keys::kRight},
       [&] { return req().ToWindowEdge(Main(), DT::DropBottom); }},
      {"the floating group's centre",
       {Keys::kDown, Keys::kDown, Keys::kDown, Keys::kLeft},
       [&] { return req().ToGroup(f, DT::DropCenter); }},
      {"the floating window's top edge",
       {Keys::kDown, Keys::kDown, Keys::kDown, Keys::kDown},
       [&] { return req().ToWindowEdge(f->GetTopLevelWindow(), DT::DropTop); }},
      {"a new window",
       {Keys::kUp},
       [&] {
         // The new window's area is the panel's global rectangle shifted 30 right and 30 down. A
         // panel at (100, 200, 400, 300) gives (130, 230, 400, 300).
         Rect area = a->GetTabPanel(1)->UI_LocalToGlobal(a->GetTabPanel(1)->UI_GetLocalRect(false));
         return req().ToNewWindow(area.Offset(30, 30));
       }},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh tree for each row, so the keys always start from the same first place.
    TearDown();
    SetUp();
    Build();
    // Taken before `Start`, while the tree still has the layout the request's pointers refer to.
    DockRequest const expected = row.same();
    ASSERT_TRUE(ws::KeyboardDocker::Start(Ws()));
    ASSERT_NE(Docker(), nullptr);
    EXPECT_EQ(OverlayFault(), "");
    for (long key : row.keys) {
      Desktop().Key(key);
      ASSERT_NE(Docker(), nullptr);
      EXPECT_EQ(OverlayFault(), "") << "after key " << key;
    }
    // Compared before Return, while the docker still holds the chosen request.
    DockRequest const chosen = Docker()->GetRequest();
    EXPECT_EQ(chosen.where, expected.where);
    EXPECT_EQ(chosen.targetGroup, expected.targetGroup);
    EXPECT_EQ(chosen.targetWindow, expected.targetWindow);
    EXPECT_EQ(chosen.zone, expected.zone);
    Desktop().Key(Keys::kReturn);
    // Lets deferred work run, so the tracker's removal and the overlay's closing have happened
    // before they are checked.
    Desktop().AdvanceTime(0.0);
    EXPECT_EQ(Ws().GetTracker(), nullptr);
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows())
      EXPECT_EQ(window->GetDropZoneOverlay(), nullptr);
    EXPECT_EQ(Ws().GetFocusedTabPanel(), panel);
    EXPECT_EQ(CheckAll(), "");
    // The layout produced by the keys. A second fresh tree docked straight through `Ws().Dock`
    // must produce the same picture.
    std::string const byKeys = Picture();

    TearDown();
    SetUp();
    Build();
    ASSERT_TRUE(Ws().Dock(row.same()));
    EXPECT_EQ(Picture(), byKeys);
  }
}

TEST_F(KeyboardDockTest, EscapeOrAClickLeavesEverythingAsItWas) {
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "escape" : "click");
    TearDown();
    SetUp();
    Build();
    std::string const before = Picture();
    ASSERT_TRUE(ws::KeyboardDocker::Start(Ws()));
    // Down then Right reaches the next group's left zone, whose overlay sits in the main window.
    Desktop().Key(Keys::kDown);
    Desktop().Key(Keys::kRight);
    ASSERT_NE(Main()->GetDropZoneOverlay(), nullptr);
    if (escape) {
      Desktop().Key(Keys::kEscape);
    } else {
      // A click on b's panel must also end the mode without docking.
      Desktop().Click(PanelPoint(b));
    }
    Desktop().AdvanceTime(0.0);
    EXPECT_EQ(Ws().GetTracker(), nullptr);
    EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(CheckAll(), "");
  }
}

TEST_F(KeyboardDockTest, DockingModeNeedsAPanelThatCanGoSomewhere) {
  // No panel has the keyboard.
  EXPECT_FALSE(ws::KeyboardDocker::Start(Ws()));
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  // The only panel of the only group of the main window: every place would leave it where it is, except
  // a new window.
  MainRoot({kPlainPanel});
  // `Start` with an explicit panel needs no focused panel.
  ASSERT_TRUE(ws::KeyboardDocker::Start(Ws(), Main()->GetRootFrame()->GetTabPanel(0)));
  ASSERT_NE(Docker(), nullptr);
  // One place only, the new window, because every other place would leave the panel where it is.
  ASSERT_EQ(Docker()->GetPlaces().size(), 1u);
  EXPECT_TRUE(Docker()->GetPlaces()[0].IsFloat());
  // A drag cannot start another docking mode over itself.
  EXPECT_FALSE(ws::KeyboardDocker::Start(Ws(), Main()->GetRootFrame()->GetTabPanel(0)));
  // Escape ends the one docking mode that is running, and the tracker goes.
  Desktop().Key(Keys::kEscape);
  EXPECT_EQ(Ws().GetTracker(), nullptr);
}

}  // namespace moxworkspace::test
