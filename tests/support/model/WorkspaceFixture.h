#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::test {

namespace ws = moxworkspace::workspace;

// The panel types every model test can use; each closes differently.
inline constexpr char kPlainPanel[] = "test.plain";                // state kept as a removed-tab record
inline constexpr char kHidingPanel[] = "test.hiding";              // hidden in its group when closed
inline constexpr char kObliteratingPanel[] = "test.obliterating";  // discarded when closed
inline constexpr char kStateSavingPanel[] = "test.statesaving";    // discarded, its state still cached
inline constexpr char kBarPanel[] = "test.bar";                    // a border element (plain closing)

// A panel whose state is one text, written under "TestState".
class TestPanel : public ws::TabPanel {
 public:
  TestPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame, std::string const& type);
  ~TestPanel() override;

  std::string state;
  // Snap sizes in unscaled units.
  std::vector<moxcore::geom::PointT<long>> snapSizes;
  // The smallest content area, in unscaled units.
  moxcore::geom::PointT<long> minimumSize{0, 0};
  bool lockable = false;
  bool allowClose = true;
  int windowClosingCalls = 0;
  int frameClosingCalls = 0;

  bool IsLockable() const override { return lockable; }
  bool AllowClose() const override { return allowClose; }
  void NotifyTopLevelWindowIsClosing() override { ++windowClosingCalls; }
  void NotifyFrameIsClosing() override { ++frameClosingCalls; }

  // Panels alive in the process, to see which ones were destroyed.
  static int LiveCount();

 private:
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  moxcore::geom::PointT<long> DoGetMinimumSize() const override { return minimumSize; }
  void DoSaveStateData(moxcore::proplist::PropList* state) override;
  void DoLoadStateData(moxcore::proplist::PropList* state) override;
};

// A panel that can stand as a bar along a window edge.
class TestBarPanel : public TestPanel, public ws::WorkspaceBorderElement {
 public:
  TestBarPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame);
  bool rippable = false;
  int toBorderCalls = 0;
  int toTabCalls = 0;
  bool IsRippable() const override { return rippable; }
  void ConvertToBorderElement() override { ++toBorderCalls; }
  void ConvertToRegularTab() override { ++toTabCalls; }
};

class TestTabCreator : public ws::TabCreator {
 public:
  TestTabCreator(std::string type, bool hides, bool obliterates, bool savesState);
  ws::TabPanel* CreateTabPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame) const override;
  bool HidesWhenClosed() const override { return mHides; }
  bool ObliteratesWhenClosed() const override { return mObliterates; }
  bool SavesStateWhenObliterated() const override { return mSavesState; }
  mutable int created = 0;

 private:
  bool mHides;
  bool mObliterates;
  bool mSavesState;
};

// A workspace that writes down what it tells the host, one line per notification.
class RecordingWorkspace : public ws::Workspace {
 public:
  std::vector<std::string> events;

  void NotifyObliterating(ws::TabPanel* tab) override;
  void NotifyTabDragBegin(ws::TabPanel* tab) override;
  void NotifyTabDragEnd(ws::TabPanel* tab) override;
  void NotifySplitterDragBegin(ws::TopLevelWindow* window) override;
  void NotifySplitterDragEnd(ws::TopLevelWindow* window) override;
  void NotifyTopLevelUserResizeBegin(ws::TopLevelWindow* window, bool flag) override;
  void NotifyTopLevelUserResizeEnd(ws::TopLevelWindow* window, bool flag) override;
  void OnTopLevelWindowActivated(ws::TopLevelWindow* window) override;
  void OnTabPanelGainedFocus(ws::TabPanel* tab) override;

  // The events that begin with prefix.
  std::vector<std::string> EventsStartingWith(std::string const& prefix) const;
};

// A headless desktop (one 1920 x 1080 monitor) with a host main window handed to a recording workspace
// that has the test panel types registered.
class WorkspaceFixture : public ::testing::Test {
 protected:
  static constexpr moxcore::geom::RectT<long> kHostWindowRect{100, 80, 1000, 700};

  void SetUp() override;
  void TearDown() override;
  // The workspace the host window is handed to; fixtures that record more override it.
  virtual RecordingWorkspace* MakeWorkspace() { return new RecordingWorkspace(); }

  moxui::platform::headless::HeadlessPlatform& Desktop() { return *mPlatform; }
  RecordingWorkspace& Ws() { return *mWorkspace; }
  ws::TopLevelWindow* Main() { return mWorkspace->GetMainTopLevelWindow(); }
  moxui::ui::PlatformWindow HostWindow() const { return mHostWindow; }
  TestTabCreator& Creator(std::string const& type);

  // The main window's root group with one panel of each given type (made on first use).
  ws::WorkspaceFrame* MainRoot(std::vector<std::string> const& types = {kPlainPanel});
  // A new group beside target with one panel of the type.
  ws::WorkspaceFrame* AddGroup(ws::TopLevelWindow* window, ws::WorkspaceFrameBase* target,
                               std::string const& type,
                               ws::LayoutManager::InsertionType side = ws::LayoutManager::InsertionRight);
  // A floating window whose root group holds one panel of each type.
  ws::TopLevelWindow* AddFloatingWindow(std::vector<std::string> const& types);
  TestPanel* Panel(ws::WorkspaceFrame* frame, unsigned long index);

  // Empty when every window's layout tree is well formed; else the faults and a dump of the trees.
  std::string CheckWorkspace();
  // The centre of a panel's area in global coordinates.
  static moxcore::geom::PointT<long> CenterOf(ws::TabPanel* tab);

  std::shared_ptr<moxui::platform::headless::HeadlessPlatform> mPlatform;
  boost::intrusive_ptr<RecordingWorkspace> mWorkspace;
  moxui::ui::PlatformWindow mHostWindow = 0;
  std::vector<TestTabCreator*> mCreators;
};

}  // namespace moxworkspace::test
