#include <gtest/gtest.h>

#include <functional>

#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "support/model/WorkspaceFixture.h"

// The model's own structure check, and the nesting settings that an unpaired end must not turn around.

namespace moxworkspace::test {
namespace {

using IT = ws::LayoutManager::InsertionType;

class WorkspaceStructureTest : public WorkspaceFixture {};

TEST_F(WorkspaceStructureTest, AnUnpairedEndLeavesANestedSettingAsItWas) {
  MainRoot();
  struct Setting {
    char const* name;
    std::function<void(bool)> set;  // true: begin (disable, suspend, switch on)
    std::function<bool()> held;
  };
  std::vector<Setting> const settings = {
      {"layout disabled", [&](bool on) { Ws().SetLayoutEnabled(!on); },
       [&] { return !Ws().GetLayoutEnabled(); }},
      {"panel assertion mode", [&](bool on) { Ws().SetCreateTabPanelAssertionMode(on); },
       [&] { return Ws().GetCreateTabPanelAssertionMode(); }},
      {"redraws suspended", [&](bool on) { Main()->SuspendRedraws(on); },
       [&] { return Main()->GetRedrawSuspendCount() != 0; }},
  };
  for (Setting const& setting : settings) {
    SCOPED_TRACE(setting.name);
    setting.set(false);  // an end nobody began
    EXPECT_FALSE(setting.held());
    setting.set(true);
    EXPECT_TRUE(setting.held());
    setting.set(false);
    EXPECT_FALSE(setting.held());
  }
  // Layout really runs after the stray enabling: a new group gets its place at once.
  Ws().SetLayoutEnabled(true);
  ws::WorkspaceFrame* added = AddGroup(Main(), Main()->GetRootFrame(), kHidingPanel);
  EXPECT_FALSE(added->GetFrameRect().IsEmpty());
  EXPECT_EQ(Ws().CheckStructure(), "");
}

TEST_F(WorkspaceStructureTest, TheStructureCheckNamesEachBrokenInvariant) {
  ws::WorkspaceFrame* root = MainRoot();
  AddGroup(Main(), root, kHidingPanel);
  AddFloatingWindow({kPlainPanel});
  EXPECT_EQ(Ws().CheckStructure(), "");

  // A group without panels in a window.
  boost::intrusive_ptr<ws::WorkspaceFrame> empty = Main()->CreateWorkspaceFrame();
  Main()->AddTabbedFrame(root, empty, IT::InsertionRight);
  EXPECT_EQ(Ws().CheckStructure(), "an empty group is left in the main window\n");
  Main()->RemoveFrame(boost::intrusive_ptr<ws::OS_WorkspaceFrame>(empty.get()), false);
  EXPECT_EQ(Ws().CheckStructure(), "");

  // An interim window is a fault only once no drag carries panels in it.
  boost::intrusive_ptr<ws::TopLevelWindow> interim = Ws().AddTopLevelWindow(true, nullptr);
  ASSERT_TRUE(Ws().AcquireTabDragger(root, false, 0));
  EXPECT_EQ(Ws().CheckStructure(), "");
  Ws().ReleaseTracker(true);
  EXPECT_EQ(Ws().CheckStructure(),
            "an interim window is left over\na floating window without groups is left over\n");
  Ws().RemoveWindow(interim.get(), false);
  EXPECT_EQ(Ws().CheckStructure(), "");
}

}  // namespace
}  // namespace moxworkspace::test
