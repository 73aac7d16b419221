// The test kit as a host uses it: its own panel types on the kit's headless desktop, gestures by name,
// the layout pictures and checks, and image comparison.
#include <gtest/gtest.h>

#include <filesystem>

#include "moxui/ui/KeyboardEvent.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/testing/Assertions.h"
#include "moxworkspace/testing/HeadlessDesktop.h"
#include "moxworkspace/testing/Input.h"
#include "support/core/TempDir.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace kit = moxworkspace::testkit;
using kit::Edge;

// Writes down the characters typed while it has the keyboard focus.
class NamedPanel : public ws::TabPanel {
 public:
  // Passes the type and title through unchanged; the `true` argument goes to the base panel as it
  // stands.
  NamedPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f, std::string const& type,
             std::u16string const& title)
      : ws::TabPanel(w, f, true, type, title) {}
  // Only events whose action is kChar add to `typed`, so keys without a character leave it
  // unchanged. Every event is then passed on to the base panel, and its answer is returned, so the
  // panel still behaves as a normal tab.
  bool UI_DoKeyboardEvent(moxui::ui::UI_Node* target, moxui::ui::KeyboardEvent const& event) override {
    if (event.GetAction() == moxui::ui::KeyAction::kChar) typed += event.GetChar();
    return ws::TabPanel::UI_DoKeyboardEvent(target, event);
  }
  std::u16string typed;
};

// Every panel made for one registered type gets the same fixed title. The tests name panels both
// by type, as in "effects", and by this title, as in "Timeline" or "Effects".
class NamedCreator : public ws::TabCreator {
 public:
  NamedCreator(std::string type, std::u16string title)
      : ws::TabCreator(std::move(type)), mTitle(std::move(title)) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
    return new NamedPanel(w, f, GetTabType(), mTitle);
  }

 private:
  std::u16string mTitle;
};

// A host's workspace: "project" and "effects" as tabs of one group on the left, "timeline" on the right.
class TestKitTest : public ::testing::Test {
 protected:
  // The three creators are registered before any panel is asked for by its type. Splitter snapping
  // is turned off so that the splitter drags below move the line by exactly the distance given.
  void SetUp() override {
    workspace->RegisterTabCreator(new NamedCreator("project", u"Project"));
    workspace->RegisterTabCreator(new NamedCreator("effects", u"Effects"));
    workspace->RegisterTabCreator(new NamedCreator("timeline", u"Timeline"));
    desk.AttachWorkspace(*workspace);
    workspace->SetSplitterSnappingEnabled(false);
    // In the outline this becomes one group with project and effects, which ends with effects in
    // front. The new "timeline" group is then inserted to the right of it.
    auto left = Main()->CreateRootFrame("project", true, false);
    left->AddTab("effects", false);
    Main()->AddTabbedFrame(left.get(), "timeline", ws::LayoutManager::InsertionRight);
  }
  ws::TopLevelWindow* Main() { return workspace->GetMainTopLevelWindow(); }

  // Declaration order matters: `input` is built from `desk.platform()` and `*workspace`, so it
  // must come after both. It is also destroyed before them.
  kit::HeadlessDesktop desk;
  boost::intrusive_ptr<ws::Workspace> workspace{new ws::Workspace};
  kit::Input input{desk.platform(), *workspace};
};

// The root splitter holds each window's tree as its first child; its second side is always empty.
constexpr char kStart[] = "main H(V(G[project,effects*] G[timeline*]) ~-)\n";

// In an outline, V lists its sides left to right and H lists them top to bottom. Each G names a
// group's tab types, with `*` on the front tab, and `~-` is the empty second side. The dump is
// expected to show the main window at 100,80 with a size of 1000x700.
TEST_F(TestKitTest, TheOutlineShowsEachWindowsTreeWithItsGroupsAndFrontTabs) {
  EXPECT_EQ(kit::Outline(*workspace), kStart);
  std::string const dump = kit::DumpLayout(*workspace);
  EXPECT_NE(dump.find("main window 100,80 1000x700"), std::string::npos) << dump;
  EXPECT_NE(dump.find("* effects \"Effects\""), std::string::npos) << dump;
  EXPECT_TRUE(kit::WorkspaceIsSound(*workspace));
}

// Each case starts from kStart: after its check, effects is dropped back onto project's tab strip.
// The ASSERTs end the loop if that restore fails, because every later case would start from
// another layout. For example, Edge::Left puts effects between project and timeline, as
// V(V(project, effects), timeline).
TEST_F(TestKitTest, DraggingATabOntoEachEdgeOfAGroupByNamePutsItThere) {
  struct Case {
    Edge edge;
    char const* outline;
  } const cases[] = {
      {Edge::Left, "main H(V(V(G[project*] G[effects*]) G[timeline*]) ~-)\n"},
      {Edge::Right, "main H(V(V(G[project*] G[timeline*]) G[effects*]) ~-)\n"},
      {Edge::Top, "main H(V(G[project*] H(G[effects*] G[timeline*])) ~-)\n"},
      {Edge::Bottom, "main H(V(G[project*] H(G[timeline*] G[effects*])) ~-)\n"},
      {Edge::TabStrip, "main H(V(G[project*] G[timeline,effects*]) ~-)\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(kit::Outline(*workspace));
    // An empty string means the gesture happened; otherwise the string says why it could not.
    std::string const outcome = input.DragTab("effects", "Timeline", c.edge);
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(kit::Outline(*workspace), c.outline);
    EXPECT_TRUE(kit::WorkspaceIsSound(*workspace));
    // Back where it came from, for the next case.
    ASSERT_EQ(input.DragTab("effects", "project", Edge::TabStrip), "") << kit::Outline(*workspace);
    ASSERT_EQ(kit::Outline(*workspace), kStart);
  }
}

// Which group is named first does not set the direction of a splitter drag. Both calls use a
// positive distance and both widen the left group: 120 + 50 = 170.
TEST_F(TestKitTest, DraggingTheLineBetweenTwoGroupsMovesItByTheDistance) {
  ws::WorkspaceFrame* left = kit::FindGroup(*workspace, "project");
  long const before = left->UI_GetLocalRect(false).width;
  EXPECT_EQ(input.DragSplitter("project", "timeline", 120), "");
  EXPECT_EQ(left->UI_GetLocalRect(false).width, before + 120);
  EXPECT_EQ(input.DragSplitter("timeline", "project", 50), "");
  EXPECT_EQ(left->UI_GetLocalRect(false).width, before + 170);
  EXPECT_TRUE(kit::WorkspaceIsSound(*workspace));
}

// ClickTab brings project to the front, where effects was. The point 1500,900 lies outside the
// main window (100..1100 by 80..780), so the torn-off tab gets its own floating window. Dropping
// it on the main window's bottom edge wraps the whole tree in a new H, and the floating window
// leaves the outline.
TEST_F(TestKitTest, TearingOffAndClickingTabsWorkByName) {
  EXPECT_EQ(input.ClickTab("project"), "");
  EXPECT_EQ(kit::FindGroup(*workspace, "project")->GetFrontTabPanel()->GetTabType(), "project");
  EXPECT_EQ(input.TearOff("project", {1500, 900}), "");
  EXPECT_EQ(kit::Outline(*workspace), "main H(V(G[effects*] G[timeline*]) ~-)\nfloating H(G[project*] ~-)\n");
  EXPECT_EQ(input.DragTabToWindowEdge("project", Main(), Edge::Bottom), "");
  EXPECT_EQ(kit::Outline(*workspace), "main H(H(V(G[effects*] G[timeline*]) G[project*]) ~-)\n");
  EXPECT_TRUE(kit::WorkspaceIsSound(*workspace));
}

// A click in the panel area of the timeline group sends the next typing there and nowhere else.
// Clicking the Effects tab by its title then moves the typing to effects.
TEST_F(TestKitTest, TextTypedAfterAClickGoesToThePanelClicked) {
  ws::WorkspaceFrame* right = kit::FindGroup(*workspace, "timeline");
  input.Click(kit::Input::PanelPoint(right));
  input.Type(u"cut");
  auto* timeline = static_cast<NamedPanel*>(kit::FindPanel(*workspace, "timeline"));
  auto* effects = static_cast<NamedPanel*>(kit::FindPanel(*workspace, "effects"));
  EXPECT_EQ(timeline->typed, u"cut");
  EXPECT_EQ(effects->typed, u"");
  ASSERT_EQ(input.ClickTab("Effects"), "");
  input.Type(u"x");
  EXPECT_EQ(effects->typed, u"x");
}

// A gesture that cannot happen returns its reason and leaves the layout at kStart, as the last
// check shows.
TEST_F(TestKitTest, GesturesThatCannotHappenSayWhy) {
  EXPECT_EQ(input.DragTab("nothing", "project", Edge::Left), "no open panel named nothing");
  EXPECT_EQ(input.DragTab("project", "nothing", Edge::Left), "no open panel named nothing");
  EXPECT_EQ(input.DragSplitter("project", "effects", 10),
            "project and effects share a group; there is no line between them");
  EXPECT_EQ(input.DragTab("timeline", "timeline", Edge::Left),
            "a group's only panel cannot be dropped on its own group");
  EXPECT_EQ(kit::Outline(*workspace), kStart);
}

// A floating window is added with no group in it, which the workspace check reports as a fault.
TEST_F(TestKitTest, TheWorkspaceCheckFindsAFloatingWindowWithoutGroups) {
  workspace->AddTopLevelWindow(false, nullptr);
  std::string const faults = kit::CheckWorkspace(*workspace);
  EXPECT_NE(faults.find("a floating window without groups is left over"), std::string::npos) << faults;
  EXPECT_FALSE(kit::WorkspaceIsSound(*workspace));
}

// Two renderings of an unchanged layout match. The splitter drag of 150 changes more than 1000
// pixels. A tolerance equal to largestDifference counts as a match, so the limit is inclusive. The
// diff image written by the second comparison is itself a readable PNG.
TEST_F(TestKitTest, ImagesCompareEqualUntilTheLayoutChangesAndADiffShowsWhere) {
  moxtest::TempDir dir;
  std::string const first = dir.File("first.png"), second = dir.File("second.png"),
                    diff = dir.File("diff.png");
  kit::RenderPNG(*Main(), first);
  kit::RenderPNG(*Main(), second);
  kit::ImageComparison same = kit::ComparePNG(first, second);
  EXPECT_TRUE(same.Matches()) << same.Describe();
  EXPECT_EQ(same.width, Main()->UI_GetGlobalClientRect().width);

  ASSERT_EQ(input.DragSplitter("project", "timeline", 150), "");
  kit::RenderPNG(*Main(), second);
  kit::ImageComparison changed = kit::ComparePNG(first, second, 0, diff);
  EXPECT_FALSE(changed.Matches());
  EXPECT_GT(changed.differingPixels, 1000);
  EXPECT_GT(changed.largestDifference, 0);
  // A tolerance as large as the largest difference makes them match.
  EXPECT_TRUE(kit::ComparePNG(first, second, changed.largestDifference).Matches());
  kit::ImageComparison diffImage = kit::ComparePNG(diff, first);
  EXPECT_EQ(diffImage.error, "");
  EXPECT_GT(diffImage.differingPixels, 0);
}

// After the resize to 800x600 the renderings differ in size, and this is reported in `error`
// instead of being compared. An unreadable file is named in the error and never matches.
TEST_F(TestKitTest, ImagesOfAnotherSizeOrUnreadableFilesAreReportedNotCompared) {
  moxtest::TempDir dir;
  std::string const main = dir.File("main.png"), other = dir.File("other.png"),
                    broken = dir.File("broken.png");
  kit::RenderPNG(*Main(), main);
  desk->UserResize(Main()->GetPlatformWindow(), {100, 80, 800, 600});
  kit::RenderPNG(*Main(), other);
  EXPECT_NE(kit::ComparePNG(main, other).error.find("differ in size"), std::string::npos);
  moxtest::WriteFileBytes(broken, "not a picture");
  kit::ImageComparison unreadable = kit::ComparePNG(main, broken);
  EXPECT_NE(unreadable.error.find("cannot read " + broken), std::string::npos) << unreadable.error;
  EXPECT_FALSE(unreadable.Matches());
}

// The first LooksLike writes the missing reference, making the refs folder, and passes. The second
// compares against that file. After the splitter moves by -100, the comparison fails and leaves
// ".actual.png" and ".diff.png" beside the reference.
TEST_F(TestKitTest, AMissingReferenceIsWrittenAndAMismatchKeepsTheRenderingBesideIt) {
  moxtest::TempDir dir;
  std::string const reference = dir.File("refs/main.png");
  EXPECT_TRUE(kit::LooksLike(*Main(), reference));
  EXPECT_TRUE(std::filesystem::exists(reference));
  EXPECT_TRUE(kit::LooksLike(*Main(), reference));
  ASSERT_EQ(input.DragSplitter("project", "timeline", -100), "");
  EXPECT_FALSE(kit::LooksLike(*Main(), reference));
  EXPECT_TRUE(std::filesystem::exists(reference + ".actual.png"));
  EXPECT_TRUE(std::filesystem::exists(reference + ".diff.png"));
}

}  // namespace
