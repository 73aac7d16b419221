/*
 * Builds workspaces straight from trees of SplitterBuilder and FrameBuilder nodes handed to a
 * WorkspaceBuilder: one AddWindow call per top-level window, then BuildWorkspace. The tests check
 * how splitter nodes and groups map onto the outline, how a SplitterBuilder disposes of a child it
 * replaces, and which existing panels and windows are reused and which are orphaned. They also
 * check that hidden tab types survive as placeholders that can be brought back, and that a built
 * layout restores from its saved document to the same outline.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/persistence/FrameBuilder.h"
#include "moxworkspace/persistence/SplitterBuilder.h"
#include "moxworkspace/persistence/WorkspaceBuilder.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/model/PersistenceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Rect;

// Wraps a FrameBuilder for a group of the given tab types so it can be passed wherever an owned
// BuilderBase is taken.
std::unique_ptr<ws::BuilderBase> Group(std::list<std::string> const& types) {
  return std::make_unique<ws::FrameBuilder>(types);
}

// Counts its own destruction.
class CountingBuilder : public ws::BuilderBase {
 public:
  // Holds a reference to the caller's counter, so the counter must outlive the builder.
  explicit CountingBuilder(int& destroyed) : mDestroyed(destroyed) {}
  ~CountingBuilder() override { ++mDestroyed; }
  // Builds nothing; only the builder's lifetime is observed.
  void Build(ws::BuildContext&, ws::Splitter&, bool) const override {}

 private:
  int& mDestroyed;
};

class LayoutBuilderTest : public PersistenceFixture {
 protected:
  // Windows built here are given these rects and are checked to come back with them.
  static constexpr Rect kMainRect{50, 40, 1200, 800};
  static constexpr Rect kFloatingRect{300, 200, 400, 300};

  // Every build is followed by a consistency check, so each test fails at once if the built
  // workspace is inconsistent.
  void Apply(ws::WorkspaceBuilder& builder) {
    builder.BuildWorkspace();
    EXPECT_EQ(CheckWorkspace(), "");
  }
};

TEST_F(LayoutBuilderTest, SplittersAndGroupsBecomeTheWindowsTree) {
  // The first argument true yields a V node and false an H node, as the expected outline below
  // shows.
  auto top = std::make_unique<ws::SplitterBuilder>(true, Group({kPlainPanel, kHidingPanel}),
                                                   Group({kStateSavingPanel}));
  // Placement of the inner splitter, checked later within 0.005 because laying out rounds to whole
  // pixels.
  top->SetSplitVal(0.25f);
  auto frame =
      std::make_unique<ws::FrameBuilder>(std::list<std::string>{kPlainPanel, "no.such.type", kHidingPanel});
  // Index 9 is beyond the three types; the expected outline drops the unknown type and marks
  // test.hiding, the last remaining tab, as front.
  frame->SetFrontTabIdx(9);
  auto root = std::make_unique<ws::SplitterBuilder>(false);
  root->AddElement(std::move(top), true);
  root->AddElement(std::move(frame), false);

  ws::WorkspaceBuilder builder(Ws(), true, false);
  EXPECT_FALSE(builder.UsePropList());
  // kBarPanel becomes the main window's static element at the top insertion point, as checked
  // below.
  builder.AddWindow(std::move(root), kMainRect, kBarPanel);
  Apply(builder);

  EXPECT_EQ(Outline(),
            "main H(H(V(G[test.plain*,test.hiding] G[test.statesaving*]) G[test.plain,test.hiding*]) ~-)\n");
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect(), kMainRect);
  // The layout's root splitter holds the built tree; its left/top child is the H splitter from
  // root, whose own left/top child is the 0.25 V splitter.
  ws::Splitter* outer = Main()->GetLayoutManager()->GetRootSplitter()->GetLeftOrTop()->AsSplitter();
  ASSERT_NE(outer, nullptr);
  // Laying out settles the lines on whole pixels.
  EXPECT_NEAR(outer->GetStoredPlacement(), 0.5f, 0.005f);
  EXPECT_NEAR(outer->GetLeftOrTop()->AsSplitter()->GetStoredPlacement(), 0.25f, 0.005f);
  ASSERT_TRUE(Main()->HasStaticElement(ws::LayoutManager::InsertionTop));
  EXPECT_EQ(Main()->GetStaticElement(ws::LayoutManager::InsertionTop)->GetTabType(), kBarPanel);
  // Every group has its place in the window.
  for (ws::WorkspaceFrame* group : Main()->GetFrames()) EXPECT_FALSE(group->GetFrameRect().IsEmpty());
}

// Adding on an occupied side replaces the child there: the first builder is destroyed at once
// (count 1) and the other side stays empty.
TEST_F(LayoutBuilderTest, AddingTwiceOnOneSideKeepsTheSecondChild) {
  int destroyed = 0;
  ws::SplitterBuilder splitter(true);
  splitter.AddElement(std::make_unique<CountingBuilder>(destroyed), true);
  auto second = std::make_unique<CountingBuilder>(destroyed);
  // Raw pointer taken before the move so the kept child can be identified afterwards.
  ws::BuilderBase const* kept = second.get();
  splitter.AddElement(std::move(second), true);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(splitter.GetFirst(), kept);
  EXPECT_EQ(splitter.GetSecond(), nullptr);
}

TEST_F(LayoutBuilderTest, ExistingPanelsAreReusedAndTheRestOrphaned) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kStateSavingPanel});
  ws::TabPanel* plain = Panel(root, 0);
  ws::TopLevelWindow* floating = AddFloatingWindow({kHidingPanel});
  ws::TabPanel* hiding = Panel(floating->GetRootFrame(), 0);
  // Cleared so that only events caused by the build are inspected.
  Pws().events.clear();

  ws::WorkspaceBuilder builder(Ws(), true, false);
  // Asks for hiding then plain in the main window: the floating window's hiding panel moves in
  // ahead of the existing plain panel, and statesaving, not asked for, is orphaned.
  builder.AddWindow(Group({kHidingPanel, kPlainPanel}), kMainRect, "");
  auto second = std::make_unique<ws::FrameBuilder>(kObliteratingPanel);
  // The second entry goes to the existing floating window, which keeps its object (windows[1] ==
  // floating) and takes the new rect.
  builder.AddWindow(std::move(second), kFloatingRect, "");
  Apply(builder);

  std::vector<ws::TopLevelWindow*> windows = Ws().GetTopLevelWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[1], floating);
  EXPECT_EQ(Panel(Main()->GetRootFrame(), 0), hiding);
  EXPECT_EQ(Panel(Main()->GetRootFrame(), 1), plain);
  EXPECT_EQ(Pws().EventsStartingWith("PreOrphaning"),
            std::vector<std::string>{"PreOrphaning test.statesaving"});
  EXPECT_EQ(Pws().EventsStartingWith("Orphaning"), std::vector<std::string>{"Orphaning test.statesaving"});
  EXPECT_EQ(floating->UI_GetGlobalStructureRect(), kFloatingRect);
  EXPECT_TRUE(floating->UI_IsShown());

  // Two entries into a workspace with the main window alone: a second window is made.
  Ws().RemoveWindow(floating, false);
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 1u);
  ws::WorkspaceBuilder again(Ws(), true, false);
  again.AddWindow(Group({kPlainPanel}), kMainRect, "");
  again.AddWindow(Group({kHidingPanel}), kFloatingRect, "");
  Apply(again);
  windows = Ws().GetTopLevelWindows();
  ASSERT_EQ(windows.size(), 2u);
  // The main window stays first; the second entry got a newly made floating window, shown at the
  // given rect.
  EXPECT_TRUE(windows[0]->IsMain());
  EXPECT_FALSE(windows[1]->IsMain());
  EXPECT_EQ(windows[1]->UI_GetGlobalStructureRect(), kFloatingRect);
  EXPECT_TRUE(windows[1]->UI_IsShown());
}

TEST_F(LayoutBuilderTest, HiddenTabTypesAreKeptForBringingBack) {
  // One open plain tab plus hiding and statesaving added as hidden types.
  auto withOpen = std::make_unique<ws::FrameBuilder>(kPlainPanel);
  withOpen->AddTab(kHidingPanel, true);
  withOpen->AddTab(kStateSavingPanel, true);
  // A group with no open types at all, only hidden ones; the outline shows it as a placeholder ~P
  // and lists one hidden group on the window.
  auto onlyHidden = std::make_unique<ws::FrameBuilder>(std::list<std::string>{});
  onlyHidden->AddTab(kHidingPanel, true);
  onlyHidden->AddTab(kPlainPanel, true);
  ws::WorkspaceBuilder builder(Ws(), true, false);
  builder.AddWindow(std::make_unique<ws::SplitterBuilder>(true, std::move(withOpen), std::move(onlyHidden)),
                    kMainRect, "");
  Apply(builder);

  EXPECT_EQ(Outline(), "main H(V(G[test.plain*|hidden:1|removed:1] ~P[test.plain|bound]) ~-) hidden[1]\n");
  // The placeholder's hidden panel and its record come back with the group.
  ASSERT_TRUE(Main()->CanReanimateFrame(std::string(kPlainPanel)));
  ASSERT_TRUE(Main()->ReanimateFrame(std::string(kPlainPanel)));
  // Brought back, the placeholder becomes a group with plain in front and one hidden tab, and the
  // window's hidden list is gone.
  EXPECT_EQ(Outline(), "main H(V(G[test.plain*|hidden:1|removed:1] G[test.plain*|hidden:1]) ~-)\n");
}

TEST_F(LayoutBuilderTest, ABuiltLayoutSurvivesADocumentRoundTrip) {
  ws::WorkspaceBuilder builder(Ws(), true, false);
  builder.AddWindow(
      std::make_unique<ws::SplitterBuilder>(false, Group({kPlainPanel}), Group({kHidingPanel, kPlainPanel})),
      kMainRect, kBarPanel);
  builder.AddWindow(Group({kStateSavingPanel}), kFloatingRect, "");
  Apply(builder);
  std::string const outline = Outline();
  moxcore::proplist::PropList document = Save();

  // With every panel object destroyed, the restore cannot reuse any of them, yet the outline must
  // still match.
  Ws().DestroyTabPanels();
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(Outline(), outline);
  EXPECT_EQ(CheckWorkspace(), "");
}

}  // namespace
}  // namespace moxworkspace::test
