// What a host expects of the framework around the workspace: starting it, themes at run time, drops from
// other applications.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moxui/controls/UI_TabWell.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/WorkspaceUIManager.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxui::platform::headless::HeadlessPlatform;
namespace ui = moxui::ui;

// Type name shared by ThemedCreator and ThemedPanel, and used by tests to create panels of this
// kind.
constexpr char kThemedPanel[] = "test.themed";

// A panel as hosts write them: it keeps the colour it paints with and takes files and text dropped on it.
class ThemedPanel : public ws::TabPanel {
 public:
  // The paint colour is read from the theme when the panel is created, and again on each theme
  // change.
  ThemedPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
      : ws::TabPanel(workspace, frame, true, kThemedPanel, u"Themed"),
        ground(ui::GetColor(ui::theme::kPanelBackground)) {}

  // Colour that UI_Draw fills with. Because DoThemeChanged refreshes it, a pixel read after a
  // repaint shows the current theme's panel background.
  moxui::drawbot::Color ground;
  // Counts theme notices; skinSets records every value DoSkinSetChanged is given, in order.
  int themeChanges = 0;
  std::vector<int> skinSets;
  // Decides DoAcceptsDrop's answer, so a test can make a panel refuse drops.
  bool acceptsDrops = true;
  // Each accepted drop appends to drops and dropPoints together, so the same index pairs a drop's
  // data with its local point.
  std::vector<ui::DropData> drops;
  std::vector<PointF> dropPoints;

  void UI_Draw(moxui::drawbot::DrawContext& dc) override {
    // Fills the whole local rectangle, so the panel's centre pixel shows ground.
    dc.FillRect(moxcore::geom::RectF(0, 0, UI_GetLocalRectF().width, UI_GetLocalRectF().height), ground);
  }

 private:
  void DoThemeChanged() override {
    ++themeChanges;
    ground = ui::GetColor(ui::theme::kPanelBackground);
  }
  void DoSkinSetChanged(int skinSet) override { skinSets.push_back(skinSet); }
  bool DoAcceptsDrop(ui::DropData const&) const override { return acceptsDrops; }
  // Always reports the drop as taken. Refusals therefore come only from DoAcceptsDrop.
  bool DoDrop(ui::DropData const& data, PointF const& local) override {
    drops.push_back(data);
    dropPoints.push_back(local);
    return true;
  }
};

class ThemedCreator : public ws::TabCreator {
 public:
  ThemedCreator() : ws::TabCreator(kThemedPanel) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame) const override {
    return new ThemedPanel(workspace, frame);
  }
};

class HostServicesTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    WorkspaceFixture::SetUp();
    // Registered after the fixture's own setup, so that MainRoot and AddGroup can create
    // kThemedPanel panels in every test.
    Ws().RegisterTabCreator(new ThemedCreator());
  }
  void TearDown() override {
    // Puts back the same brightness and icon set that SwitchTheme(true) uses, so the next test
    // starts in that theme whatever this test switched to.
    ui::Theme::Get().SetBrightness(0.2);
    ui::Theme::Get().SetIconType(2);
    WorkspaceFixture::TearDown();
  }
  ThemedPanel* Themed(ws::WorkspaceFrame* frame, unsigned long index) {
    return dynamic_cast<ThemedPanel*>(frame->GetTabPanel(index));
  }
  // Converts the global point into the window's local coordinates, reads that pixel of the
  // window's surface, and masks off the alpha byte. Comparisons then depend only on RGB.
  std::uint32_t PixelAt(ws::TopLevelWindow* window, Point global) {
    moxui::drawbot::Surface* surface = Desktop().GetWindowSurface(window->GetPlatformWindow());
    Rect const local = window->UI_GlobalToLocal(Rect(global.x, global.y, 1, 1));
    return surface->PixelAt(static_cast<int>(local.left), static_cast<int>(local.top)) & 0xFFFFFF;
  }
  // Applies the same RGB mask as PixelAt, so theme colours and painted pixels compare alike.
  static std::uint32_t Rgb(moxui::drawbot::Color const& c) { return c.ToARGB() & 0xFFFFFF; }
};

// Brightness and icon set of the dark theme media applications start with, and of a light one.
void SwitchTheme(bool dark) {
  ui::Theme::Get().SetBrightness(dark ? 0.2 : 0.9);
  ui::Theme::Get().SetIconType(dark ? 2 : 1);
}

TEST_F(HostServicesTest, PanelsFollowASwitchBetweenDarkAndLightThemes) {
  ws::WorkspaceFrame* root = MainRoot({kThemedPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kThemedPanel);
  std::vector<ThemedPanel*> panels{Themed(root, 0), Themed(right, 0)};
  Desktop().PaintAll();
  // The dark colour is taken from the theme instead of a fixed value, so the test holds for any
  // theme colours as long as light and dark differ.
  std::uint32_t const dark = Rgb(ui::GetColor(ui::theme::kPanelBackground));
  for (ThemedPanel* panel : panels) ASSERT_EQ(PixelAt(Main(), CenterOf(panel)), dark);

  SwitchTheme(false);
  Desktop().PaintAll();
  std::uint32_t const light = Rgb(ui::GetColor(ui::theme::kPanelBackground));
  ASSERT_NE(light, dark);
  for (ThemedPanel* panel : panels) {
    EXPECT_EQ(PixelAt(Main(), CenterOf(panel)), light);
    // After switching to light, each panel has heard exactly one skin set, 1, matching the icon
    // type SwitchTheme(false) sets.
    EXPECT_EQ(panel->skinSets, std::vector<int>{1});
    EXPECT_EQ(panel->GetSkinSet(), 1);
  }

  SwitchTheme(true);
  Desktop().PaintAll();
  for (ThemedPanel* panel : panels) {
    EXPECT_EQ(PixelAt(Main(), CenterOf(panel)), dark);
    EXPECT_EQ(panel->skinSets, (std::vector<int>{1, 2}));
    // At least four theme notices over the two switches; more than one notice per switch is
    // allowed.
    EXPECT_GE(panel->themeChanges, 4);
  }

  // A panel closed for good hears nothing more.
  boost::intrusive_ptr<ws::TabPanel> closed(panels[1]);
  int const heard = panels[1]->themeChanges;
  // Removing with both flags false, then dropping the last reference on the next line, ends the
  // panel for good.
  Ws().RemoveTab(right, 0L, false, false);
  closed.reset();
  SwitchTheme(false);
  // The count of the panel still open must pass the count the removed panel had reached, showing
  // that theme notices keep reaching open panels.
  EXPECT_GT(panels[0]->themeChanges, heard);
}

TEST_F(HostServicesTest, APanelTakesFilesAndTextDroppedFromAnotherApplication) {
  ws::WorkspaceFrame* root = MainRoot({kThemedPanel, kThemedPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kThemedPanel);
  // The last tab added to root is its front, as the assertion below confirms before any drop.
  ThemedPanel* front = Themed(root, 1);
  ThemedPanel* behind = Themed(root, 0);
  ThemedPanel* refusing = Themed(right, 0);
  refusing->acceptsDrops = false;
  ASSERT_EQ(root->GetFrontTabPanel(), front);

  ui::DropData files;
  files.files = {u"/media/take1.wav", u"/media/take2.wav"};
  files.global = CenterOf(front);
  EXPECT_TRUE(Desktop().InjectExternalDrop(files));
  ASSERT_EQ(front->drops.size(), 1u);
  EXPECT_EQ(front->drops[0].files, files.files);
  Rect const frontRect = front->UI_GetLocalRect(false);
  // The drop point is handed over in the panel's local coordinates, so it must fall inside the
  // panel's local rectangle.
  EXPECT_TRUE(moxcore::geom::ToFloat(frontRect).Contains(front->dropPoints[0]));
  // The tab hidden behind the front one receives nothing, even though it lies under the same
  // point.
  EXPECT_TRUE(behind->drops.empty());

  ui::DropData text;
  text.text = u"a note";
  text.global = CenterOf(refusing);
  // The refusing panel answers false from DoAcceptsDrop. The injection then reports failure, and
  // DoDrop is never called.
  EXPECT_FALSE(Desktop().InjectExternalDrop(text));
  EXPECT_TRUE(refusing->drops.empty());

  // Outside every panel (the tab strip), outside every window, or with nothing in it: no panel takes it.
  text.global = CenterOf(front);
  // x stays over the front panel, but y is moved to the middle of the tab strip, which no panel
  // covers.
  text.global.y = root->GetTabWell()->UI_LocalToGlobal(root->GetTabWell()->UI_GetLocalRect(false)).Center().y;
  EXPECT_FALSE(Desktop().InjectExternalDrop(text));
  // This point lies outside every window of the test desktop.
  text.global = Point(1800, 1000);
  EXPECT_FALSE(Desktop().InjectExternalDrop(text));
  ui::DropData empty;
  empty.global = CenterOf(front);
  // A DropData with neither files nor text is refused even over an accepting panel.
  EXPECT_FALSE(Desktop().InjectExternalDrop(empty));
  // Still one drop: none of the refused drops reached the front panel.
  EXPECT_EQ(front->drops.size(), 1u);
}

// A host starts the framework with the workspace's UI manager, runs its workspace on it, and ends it.
TEST(WorkspaceUIManagerTest, AHostStartsAndEndsTheFrameworkWithIt) {
  // Ends any framework left running, so the node manager checked below is the one this manager
  // starts.
  ui::UI_NodeManager::Terminate();
  auto platform = std::make_shared<HeadlessPlatform>(
      std::vector<moxui::platform::MonitorDesc>{HeadlessPlatform::MakeMonitor(Rect(0, 0, 1600, 900))});
  {
    // Constructing the manager starts the node manager on the given platform. Leaving this scope
    // ends it, as the check after the block shows.
    ws::WorkspaceUIManager manager(platform);
    ui::UI_NodeManager* running = ui::UI_NodeManager::Get(false);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(manager.GetNodeManager(), running);
    EXPECT_EQ(&running->GetPlatform(), platform.get());

    boost::intrusive_ptr<ws::Workspace> workspace(new ws::Workspace(nullptr));
    workspace->RegisterTabCreator(new ThemedCreator());
    boost::intrusive_ptr<ws::TopLevelWindow> window = workspace->AddTopLevelWindow(false, nullptr);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->CreateRootFrame(kThemedPanel, true, false));
    EXPECT_TRUE(platform->IsWindow(window->GetPlatformWindow()));
    EXPECT_TRUE(platform->IsVisible(window->GetPlatformWindow()));
    // The window and workspace are released inside the scope, so they are gone before the manager
    // ends the framework.
    window.reset();
    workspace.reset();
  }
  EXPECT_EQ(ui::UI_NodeManager::Get(false), nullptr);

  // A manager whose framework another one replaced leaves the newer one running.
  auto first = std::make_unique<ws::WorkspaceUIManager>(platform);
  // The second manager starts a framework that replaces the first one's. From then on the first
  // manager reports no node manager, and destroying it leaves the second one running.
  auto second = std::make_unique<ws::WorkspaceUIManager>(std::make_shared<HeadlessPlatform>());
  EXPECT_EQ(first->GetNodeManager(), nullptr);
  first.reset();
  EXPECT_EQ(ui::UI_NodeManager::Get(false), second->GetNodeManager());
  second.reset();
  EXPECT_EQ(ui::UI_NodeManager::Get(false), nullptr);
}

}  // namespace
}  // namespace moxworkspace::test
