// A host's own layout tests with the test kit: the host's panel types on the headless desktop, a tab
// dragged by name as a person would, and the layout checked as text, as a structure and as pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/testing/Assertions.h"
#include "moxworkspace/testing/HeadlessDesktop.h"
#include "moxworkspace/testing/Input.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace kit = moxworkspace::testkit;

// The host's panel types (a real host registers its own panels here).
class PanelCreator : public ws::TabCreator {
 public:
  PanelCreator(std::string type, std::u16string title)
      : ws::TabCreator(std::move(type)), mTitle(std::move(title)) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
    return new ws::TabPanel(w, f, true, GetTabType(), mTitle);
  }

 private:
  std::u16string mTitle;
};

class HostLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace->RegisterTabCreator(new PanelCreator("browser", u"Browser"));
    workspace->RegisterTabCreator(new PanelCreator("viewer", u"Viewer"));
    workspace->RegisterTabCreator(new PanelCreator("timeline", u"Timeline"));
    desk.AttachWorkspace(*workspace);
    // The host's first layout: browser and viewer side by side, the timeline along the bottom.
    ws::TopLevelWindow* main = workspace->GetMainTopLevelWindow();
    auto browser = main->CreateRootFrame("browser", /*show=*/true, /*sizeToSnap=*/false);
    main->AddTabbedFrame(browser.get(), "viewer", ws::LayoutManager::InsertionRight);
    main->AddTabbedFrame(nullptr, "timeline", ws::LayoutManager::InsertionBottom);
  }

  std::string Picture(std::string const& name) {
    return (std::filesystem::temp_directory_path() / ("headless-test-" + name + ".png")).string();
  }

  kit::HeadlessDesktop desk;  // first, so that it outlives the workspace
  boost::intrusive_ptr<ws::Workspace> workspace{new ws::Workspace};
  kit::Input input{desk.platform(), *workspace};
};

TEST_F(HostLayoutTest, TheFirstLayoutHasTheBrowserAndViewerAboveTheTimeline) {
  EXPECT_EQ(kit::Outline(*workspace), "main H(H(V(G[browser*] G[viewer*]) G[timeline*]) ~-)\n");
  EXPECT_TRUE(kit::WorkspaceIsSound(*workspace));
}

TEST_F(HostLayoutTest, DraggingTheTimelineOntoTheViewersRightPutsItBesideTheViewer) {
  ASSERT_EQ(input.DragTab("Timeline", "viewer", kit::Edge::Right), "");
  EXPECT_EQ(kit::Outline(*workspace), "main H(V(V(G[browser*] G[viewer*]) G[timeline*]) ~-)\n");
  EXPECT_TRUE(kit::WorkspaceIsSound(*workspace));
}

TEST_F(HostLayoutTest, DraggingTheLineAboveTheTimelineGivesItMoreRoom) {
  workspace->SetSplitterSnappingEnabled(false);
  ws::WorkspaceFrame* timeline = kit::FindGroup(*workspace, "timeline");
  long const before = timeline->UI_GetLocalRect(false).height;
  ASSERT_EQ(input.DragSplitter("viewer", "timeline", -100), "");
  EXPECT_EQ(timeline->UI_GetLocalRect(false).height, before + 100);
}

TEST_F(HostLayoutTest, ASavedArrangementComesBackPixelForPixelAfterTheUserChangedIt) {
  ws::TopLevelWindow& main = *workspace->GetMainTopLevelWindow();
  moxcore::proplist::PropList saved;
  ws::SaveWorkspace(*workspace, saved, u"Editing");
  kit::RenderPNG(main, Picture("saved"));

  ASSERT_EQ(input.DragTab("browser", "timeline", kit::Edge::TabStrip), "");
  kit::RenderPNG(main, Picture("changed"));
  EXPECT_FALSE(kit::ComparePNG(Picture("saved"), Picture("changed")).Matches());

  ws::RestoreWorkspace(*workspace, saved, true, true, false);
  // The focus is the person's, not the arrangement's: it goes back to the timeline by a click.
  ASSERT_EQ(input.ClickTab("timeline"), "");
  kit::RenderPNG(main, Picture("restored"));
  kit::ImageComparison const back =
      kit::ComparePNG(Picture("saved"), Picture("restored"), 0, Picture("diff"));
  EXPECT_TRUE(back.Matches()) << back.Describe() << "; differences in " << Picture("diff");
  EXPECT_TRUE(kit::WorkspaceIsSound(*workspace));
}

}  // namespace
