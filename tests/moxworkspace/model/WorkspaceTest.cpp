/*
 * Exercises the workspace model through the shared fixture: panel-type registration, the ID and
 * time-stamp counters, nesting settings, closing panels by their type's rule, removing windows,
 * focus, drags, shut-down order, images and taskbar progress. Each test builds windows and groups
 * with fixture helpers such as MainRoot, AddGroup and AddFloatingWindow, acts through Ws(), then
 * reads the result back from groups, windows, the recording workspace's event list or the fake
 * desktop. Many tests end by requiring an empty report from CheckWorkspace(). LoggingTracker,
 * ConsultingPanel and LoggingCreator append to one shared log from their destructors, so the
 * shut-down test can assert the order in which the workspace tears them down.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "moxcore/config/Error.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/native/OS_Tracker.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Point;
using moxcore::geom::Rect;
namespace ui = moxui::ui;

// Adds nothing to WorkspaceFixture; the tests below use only its helpers and members.
class WorkspaceTest : public WorkspaceFixture {};

// ---- Panel types ----

TEST_F(WorkspaceTest, FirstRegistrationOfATypeStays) {
  // The fixture has already registered a creator for kHidingPanel, and that creator must keep
  // answering after a second registration for the same type.
  ws::TabCreator const* first = Ws().FindCreator(kHidingPanel);
  ASSERT_NE(first, nullptr);
  // This creator's flags differ from the first one's, so the hide and obliterate queries show
  // which creator is answering: obliterating reads true only once this creator is the registered
  // one.
  auto second = std::make_unique<TestTabCreator>(kHidingPanel, false, true, false);
  Ws().RegisterTabCreator(second.get());
  EXPECT_EQ(Ws().FindCreator(kHidingPanel), first);
  EXPECT_TRUE(Ws().TabTypeHidesWhenClosed(kHidingPanel));
  EXPECT_FALSE(Ws().TabTypeObliteratesWhenClosed(kHidingPanel));

  // Unregistering hands the creator back without destroying it.
  Ws().UnregisterTabCreator(kHidingPanel);
  EXPECT_EQ(Ws().FindCreator(kHidingPanel), nullptr);
  EXPECT_FALSE(Ws().TabTypeHidesWhenClosed(kHidingPanel));
  // The first creator is still readable here, which shows that unregistering did not destroy it.
  EXPECT_EQ(first->GetTabType(), kHidingPanel);
  // release() stops the unique_ptr from deleting the creator at scope end, because the
  // registration now holds the pointer.
  Ws().RegisterTabCreator(second.release());
  EXPECT_TRUE(Ws().TabTypeObliteratesWhenClosed(kHidingPanel));
  // The test deletes the first creator itself and also erases it from the fixture's mCreators
  // list, so that list holds no pointer to a deleted object.
  delete const_cast<ws::TabCreator*>(first);
  mCreators.erase(std::find(mCreators.begin(), mCreators.end(), first));
}

TEST_F(WorkspaceTest, UnknownTypesAnswerNoCreatorAndNoPanel) {
  EXPECT_EQ(Ws().FindCreator("test.unknown"), nullptr);
  EXPECT_FALSE(Ws().TabTypeHidesWhenClosed("test.unknown"));
  EXPECT_FALSE(Ws().TabTypeObliteratesWhenClosed("test.unknown"));
  EXPECT_FALSE(Ws().TabTypeSavesStateWhenObliterated("test.unknown"));
  ws::WorkspaceFrame* root = MainRoot();
  // An unregistered type yields no panel, and the root group is left with the single panel that
  // MainRoot() gives it by default.
  EXPECT_EQ(root->AddTab(std::string("test.unknown"), true), nullptr);
  EXPECT_EQ(root->GetTabCount(), 1u);
}

// ---- Identifiers, stamps and settings ----

TEST_F(WorkspaceTest, IdentifiersCountFromZeroAndStampsFromOne) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kPlainPanel});
  // Panel IDs come from the same counter as NewUniqueID: the two panels took 0 and 1, so the next
  // call returns 2.
  EXPECT_EQ(Panel(root, 0)->GetID(), 0u);
  EXPECT_EQ(Panel(root, 1)->GetID(), 1u);
  EXPECT_EQ(Ws().NewUniqueID(), 2u);

  // FreshTabTimeStamp increments before it returns, so after setting 41 the next stamps are 42 and
  // then 43.
  Ws().SetFreshTabTimeStamp(41);
  EXPECT_EQ(Ws().FreshTabTimeStamp(), 42u);
  EXPECT_EQ(Ws().FreshTabTimeStamp(), 43u);
}

TEST_F(WorkspaceTest, FirstStampIsOne) {
  // A workspace built outside the fixture starts both counters at zero, so its first stamp is 1
  // and its first ID is 0.
  auto fresh = boost::intrusive_ptr<RecordingWorkspace>(new RecordingWorkspace());
  EXPECT_EQ(fresh->FreshTabTimeStamp(), 1u);
  EXPECT_EQ(fresh->NewUniqueID(), 0u);
}

TEST_F(WorkspaceTest, SettingsNestAndDefault) {
  EXPECT_TRUE(Ws().GetLayoutEnabled());
  // Disabling is counted: two disables need two enables, so after only one enable, layout is still
  // off for the workspace and for its main window.
  Ws().SetLayoutEnabled(false);
  Ws().SetLayoutEnabled(false);
  Ws().SetLayoutEnabled(true);
  EXPECT_FALSE(Ws().GetLayoutEnabled());
  EXPECT_FALSE(Main()->GetLayoutEnabled());
  Ws().SetLayoutEnabled(true);
  EXPECT_TRUE(Ws().GetLayoutEnabled());

  EXPECT_FALSE(Ws().GetCreateTabPanelAssertionMode());
  Ws().SetCreateTabPanelAssertionMode(true);
  EXPECT_TRUE(Ws().GetCreateTabPanelAssertionMode());
  Ws().SetCreateTabPanelAssertionMode(false);
  EXPECT_FALSE(Ws().GetCreateTabPanelAssertionMode());

  // Defaults pinned here: splitter snapping on, a minimum tab width of 35, and a draw supplier and
  // monitor info both present.
  EXPECT_TRUE(Ws().GetSplitterSnappingEnabled());
  EXPECT_EQ(Ws().GetTabMinWidth(), 35);
  EXPECT_NE(Ws().GetDrawSupplier(), nullptr);
  EXPECT_NE(Ws().MOX_GetMonitorInfo(), nullptr);
  // Sound feedback is a static setting that every workspace shares, so the test turns it back off
  // before it ends.
  EXPECT_FALSE(ws::Workspace::GetDragTabSoundFeedbackEnabled());
  ws::Workspace::SetDragTabSoundFeedbackEnabled(true);
  EXPECT_TRUE(ws::Workspace::GetDragTabSoundFeedbackEnabled());
  ws::Workspace::SetDragTabSoundFeedbackEnabled(false);
}

// ---- Closing panels ----

struct CloseCase {
  char const* type;
  bool hidden;        // kept alive in the group's hidden list
  bool recorded;      // state kept as a removed-tab record
  bool obliterating;  // the host hears that it is discarded
};

class CloseRuleTest : public WorkspaceFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRuleTest, ClosingFollowsThePanelType) {
  CloseCase const& c = GetParam();
  // The closing panel sits at index 1 beside a plain panel, so its group never empties and only
  // tab-level effects show up.
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, c.type});
  TestPanel* closing = Panel(root, 1);
  // A marker string lets the test find the panel's saved state inside the removed-tab record.
  closing->state = "remembered";
  // A hidden panel stays alive, while any other closed panel is destroyed, which lowers the live
  // count by one.
  int live = TestPanel::LiveCount();

  // The third argument turns caching on and the fourth applies the obliterate rule; the next test
  // shows what happens when each one is off.
  ASSERT_TRUE(Ws().RemoveTab(root, 1L, true, true));
  EXPECT_EQ(root->GetTabCount(), 1u);
  EXPECT_EQ(root->HasHiddenTabs(), c.hidden);
  EXPECT_EQ(TestPanel::LiveCount(), c.hidden ? live : live - 1);
  ASSERT_EQ(root->GetRemovedTabs().size(), c.recorded ? 1u : 0u);
  if (c.recorded) {
    EXPECT_EQ(root->GetRemovedTabs()[0].first, c.type);
    EXPECT_NE(root->GetRemovedTabs()[0].second.find("remembered"), std::string::npos);
  }
  EXPECT_EQ(Ws().EventsStartingWith("Obliterating").size(), c.obliterating ? 1u : 0u);
  EXPECT_EQ(CheckWorkspace(), "");
}

// Plain panels are cached. Hiding panels are kept alive rather than recorded. Obliterating panels
// are discarded, and their state is recorded only when the type also saves state on obliteration.
INSTANTIATE_TEST_SUITE_P(PanelTypes, CloseRuleTest,
                         ::testing::Values(CloseCase{kPlainPanel, false, true, false},
                                           CloseCase{kHidingPanel, true, false, false},
                                           CloseCase{kObliteratingPanel, false, false, true},
                                           CloseCase{kStateSavingPanel, false, true, true}));

TEST_F(WorkspaceTest, ClosingWithoutCachingOrObliterateRuleKeepsNothing) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kObliteratingPanel, kPlainPanel});
  // With the obliterate rule off, the obliterating panel is cached like a plain one and the host
  // hears nothing.
  ASSERT_TRUE(Ws().RemoveTab(root, 1L, true, false));  // the obliterate rule is not applied: cached
  EXPECT_EQ(root->GetRemovedTabs().size(), 1u);
  EXPECT_TRUE(Ws().EventsStartingWith("Obliterating").empty());
  ASSERT_TRUE(Ws().RemoveTab(root, 1L, false, true));  // nothing cached
  // With caching off, the plain panel at the new index 1 leaves no record, so the list still holds
  // only the first entry.
  EXPECT_EQ(root->GetRemovedTabs().size(), 1u);
  EXPECT_EQ(root->GetTabCount(), 1u);
}

TEST_F(WorkspaceTest, OutOfRangeClosesAnswerFalseAndChangeNothing) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kPlainPanel});
  // Before the end of the range, exactly at the tab count, and far beyond it; each is refused with
  // false.
  for (long index : {-1L, 2L, 1000L}) {
    EXPECT_FALSE(Ws().RemoveTab(root, index, true, true)) << index;
  }
  EXPECT_FALSE(Ws().RemoveTab(nullptr, 0L, true, true));
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  ws::TabPanel* stranger = floating->GetRootFrame()->GetTabPanel(0);
  // A panel that belongs to another window's group is refused as well, and the checks that follow
  // show that neither group nor the removed-tab list changed.
  EXPECT_FALSE(Ws().RemoveTab(root, stranger, true, true));
  EXPECT_EQ(root->GetTabCount(), 2u);
  EXPECT_EQ(floating->GetRootFrame()->GetTabCount(), 1u);
  EXPECT_TRUE(root->GetRemovedTabs().empty());
}

TEST_F(WorkspaceTest, ClosingTheLastPanelOfAFloatingWindowRemovesItAndFocusesTheMainWindow) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kObliteratingPanel});
  // Holds a reference, so the window can still be inspected after the workspace lets go of it.
  boost::intrusive_ptr<ws::TopLevelWindow> keep(floating);
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  Ws().SetFocusedTabPanel(group->GetTabPanel(0));
  ASSERT_EQ(Ws().GetFocusedTabPanel(), group->GetTabPanel(0));

  ASSERT_TRUE(Ws().RemoveTab(group, 0L, true, true));
  EXPECT_EQ(floating->UI_GetParentNode(), nullptr);
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
  // The focused panel's window is gone, so focus moves to the main window's front panel.
  EXPECT_EQ(Ws().GetFocusedTabPanel(), root->GetTabPanel(0));
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceTest, ClosingTheLastPanelOfTheMainWindowKeepsTheWindow) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  // The main window outlives its last panel: the root group goes away but is remembered, so a
  // plain panel can still be reanimated there.
  ASSERT_TRUE(Ws().RemoveTab(root, 0L, true, true));
  ASSERT_NE(Main(), nullptr);
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
  EXPECT_EQ(Main()->GetRootFrame(), nullptr);
  EXPECT_TRUE(Main()->CanReanimateFrame(kPlainPanel));
}

// ---- Windows ----

TEST_F(WorkspaceTest, MainWindowIsNeverRemoved) {
  MainRoot({kPlainPanel});
  // Neither RemoveWindow nor ChildRequestRemove detaches the main window; ChildRequestRemove still
  // answers true, and the panel stays where it was.
  Ws().RemoveWindow(Main(), true);
  ASSERT_NE(Main(), nullptr);
  EXPECT_TRUE(Ws().ChildRequestRemove(boost::intrusive_ptr<ui::UI_Node>(Main())));
  ASSERT_NE(Main(), nullptr);
  EXPECT_EQ(Main()->GetRootFrame()->GetTabCount(), 1u);
}

TEST_F(WorkspaceTest, RemovingAFloatingWindowClosesItsPanels) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel, kHidingPanel});
  boost::intrusive_ptr<ws::TopLevelWindow> keep(floating);
  TestPanel* plain = Panel(floating->GetRootFrame(), 0);
  // Keeps the plain panel alive after its window is closed, so its windowClosingCalls counter can
  // still be read.
  boost::intrusive_ptr<ws::TabPanel> keepPanel(plain);
  // A floating window removed as a child tells its panels that it is closing, closes its platform
  // window and drops its layout manager, while the host's own window stays open.
  EXPECT_TRUE(Ws().ChildRequestRemove(boost::intrusive_ptr<ui::UI_Node>(floating)));
  EXPECT_EQ(floating->UI_GetParentNode(), nullptr);
  EXPECT_EQ(plain->windowClosingCalls, 1);
  EXPECT_EQ(floating->GetPlatformWindow(), 0u);  // closed
  EXPECT_EQ(floating->GetLayoutManager(), nullptr);
  EXPECT_EQ(Ws().GetTopLevelWindows().size(), 1u);
  EXPECT_TRUE(Desktop().IsWindow(HostWindow()));
}

TEST_F(WorkspaceTest, AGroupThatRefusesToCloseKeepsItsWindow) {
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  // A panel that refuses to close keeps its group, and the group keeps the window.
  Panel(group, 0)->allowClose = false;
  auto second = AddGroup(floating, group, kHidingPanel);
  Panel(second, 0)->allowClose = false;
  // Both groups refuse, so the request answers false and the window stays a child of the
  // workspace.
  EXPECT_FALSE(Ws().ChildRequestRemove(boost::intrusive_ptr<ui::UI_Node>(floating)));
  EXPECT_EQ(floating->UI_GetParentNode(), &Ws());
}

TEST_F(WorkspaceTest, WindowsAreCreatedAndAddedAsChildren) {
  // CreateTopLevelWindow only builds a window with no parent, while AddTopLevelWindow also appends
  // it to the workspace's list of windows.
  auto made = Ws().CreateTopLevelWindow(false, nullptr);
  EXPECT_EQ(made->UI_GetParentNode(), nullptr);
  EXPECT_FALSE(made->IsMain());
  auto interim = Ws().AddTopLevelWindow(true, nullptr);
  EXPECT_TRUE(interim->IsInterim());
  EXPECT_EQ(interim->UI_GetParentNode(), &Ws());
  EXPECT_EQ(Ws().GetTopLevelWindows().back(), interim.get());

  // Turning the interim window into a permanent one clears its interim flag and activates it
  // exactly once.
  Ws().MakeWindowPermanent(interim);
  EXPECT_FALSE(interim->IsInterim());
  EXPECT_EQ(Ws().EventsStartingWith("WindowActivated").size(), 1u);
  // This window was never added to the workspace, so the test closes it itself.
  made->UI_Close();
}

TEST_F(WorkspaceTest, NewTabAndFrameGoWhereTheUserWorks) {
  // No group yet: the main window gets a root group.
  Ws().NewTabInFocused(kPlainPanel);
  ws::WorkspaceFrame* root = Main()->GetRootFrame();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetTabCount(), 1u);

  // The focused panel is in the root group: the root group gets the tab.
  Ws().NewTabInFocused(kHidingPanel);
  EXPECT_EQ(root->GetTabCount(), 2u);

  // A focused panel in a floating window takes new tabs and new groups beside it.
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  Ws().SetFocusedTabPanel(group->GetTabPanel(0));
  Ws().NewTabInFocused(kObliteratingPanel);
  EXPECT_EQ(group->GetTabCount(), 2u);
  // NewFrameInFocused puts a new group at the given side of the focused panel's group, inside that
  // panel's window.
  auto beside = Ws().NewFrameInFocused(kStateSavingPanel, ws::LayoutManager::InsertionBottom);
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->GetTopLevelWindow(), floating);
  EXPECT_EQ(floating->GetFrameCount(), 2u);
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceTest, WithoutMainWindowNewPanelsGoToAnInterimWindow) {
  auto bare = boost::intrusive_ptr<RecordingWorkspace>(new RecordingWorkspace());
  // Registering only the plain type is enough for NewTabInFocused to make its panel.
  bare->RegisterTabCreator(new TestTabCreator(kPlainPanel, false, false, false));
  // A bare workspace has no main window, so the first new panel gets an interim window whose root
  // group holds just that panel.
  bare->NewTabInFocused(kPlainPanel);
  auto windows = bare->GetTopLevelWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_TRUE(windows[0]->IsInterim());
  ASSERT_NE(windows[0]->GetRootFrame(), nullptr);
  EXPECT_EQ(windows[0]->GetRootFrame()->GetTabCount(), 1u);
}

TEST_F(WorkspaceTest, DestroyAndRemoveAllPanels) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  boost::intrusive_ptr<ws::TopLevelWindow> keepFloating(floating);
  Ws().RemoveTab(root, 1L, true, true);  // one hidden panel
  ASSERT_TRUE(root->HasHiddenTabs());
  int live = TestPanel::LiveCount();

  // RemoveTabPanels empties the windows and hides the floating one, but the hidden panel survives
  // inside its hidden group.
  Ws().RemoveTabPanels();
  EXPECT_EQ(Main()->GetFrameCount(), 0u);
  EXPECT_FALSE(floating->UI_IsShown());
  EXPECT_EQ(TestPanel::LiveCount(), live - 2);  // the hidden panel is kept by its hidden group
  EXPECT_TRUE(Ws().GetLayoutEnabled());

  // DestroyTabPanels then destroys every remaining panel, hidden ones included, and clears the
  // hidden groups; layout is enabled again after both calls.
  Ws().DestroyTabPanels();
  EXPECT_EQ(TestPanel::LiveCount(), 0);
  EXPECT_FALSE(Main()->HasReanimatableFrames() && Main()->CanReanimateFrame(kHidingPanel) &&
               Main()->GetHiddenFrames().size() > 0);
  EXPECT_TRUE(Main()->GetHiddenFrames().empty());
  EXPECT_TRUE(Ws().GetLayoutEnabled());
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceTest, BringingTheApplicationToFrontRestoresTheMainWindow) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  Desktop().Activate(floating->GetPlatformWindow());
  Main()->UI_Minimize(true);
  // The application goes behind with its main window minimized and the floating window last
  // active, and BringAppToFront must undo all three.
  Desktop().SetApplicationFrontmost(false);
  ASSERT_TRUE(Desktop().IsMinimized(HostWindow()));

  Ws().BringAppToFront();
  EXPECT_FALSE(Desktop().IsMinimized(HostWindow()));
  EXPECT_TRUE(Desktop().IsApplicationFrontmost());
  EXPECT_EQ(Desktop().GetActiveWindow(), HostWindow());
}

// ---- Focus ----

TEST_F(WorkspaceTest, SettingTheFocusedPanelBringsItToFrontAndTellsTheHost) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  TestPanel* back = Panel(root, 0);
  // The hiding panel was added last, so it is in front and the plain panel at index 0 sits behind
  // it.
  ASSERT_NE(root->GetFrontTabPanel(), back);
  unsigned long stamp = back->GetTimeStamp();

  Ws().SetFocusedTabPanel(back);
  EXPECT_EQ(root->GetFrontTabPanel(), back);
  EXPECT_EQ(Ws().GetFocusedTabPanel(), back);
  EXPECT_TRUE(back->IsFocused());
  // Focusing gives the panel a fresh, greater time stamp, which GetLastTouchedTabPanel later
  // compares.
  EXPECT_GT(back->GetTimeStamp(), stamp);
  auto gained = Ws().EventsStartingWith("GainedFocus");
  ASSERT_FALSE(gained.empty());
  // The host hears the GainedFocus event together with the panel's type and ID.
  EXPECT_EQ(gained.back(), "GainedFocus test.plain#" + std::to_string(back->GetID()));

  // A null request is ignored, and the previous panel keeps the focus.
  Ws().SetFocusedTabPanel(nullptr);
  EXPECT_EQ(Ws().GetFocusedTabPanel(), back);
}

TEST_F(WorkspaceTest, LastTouchedPanelIsTheFrontPanelWithTheGreatestStamp) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kHidingPanel);
  ws::TopLevelWindow* floating = AddFloatingWindow({kObliteratingPanel});
  ws::TabPanel* floatingPanel = floating->GetRootFrame()->GetTabPanel(0);

  // The root and right front panels tie at 7, and the floating panel is lower at 3; raising it to
  // 9 later makes it the last touched.
  root->GetTabPanel(0)->SetTimeStamp(7);
  right->GetTabPanel(0)->SetTimeStamp(7);
  floatingPanel->SetTimeStamp(3);
  // Equal stamps: the one met first wins (groups are walked from the last child to the first).
  EXPECT_EQ(Ws().GetLastTouchedTabPanel(), right->GetTabPanel(0));
  floatingPanel->SetTimeStamp(9);
  EXPECT_EQ(Ws().GetLastTouchedTabPanel(), floatingPanel);
}

TEST_F(WorkspaceTest, PanelUnderAPoint) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), root, kHidingPanel);
  EXPECT_EQ(Ws().GetTabPanelFromPos(CenterOf(root->GetTabPanel(0))), root->GetTabPanel(0));
  EXPECT_EQ(Ws().GetTabPanelFromPos(CenterOf(right->GetTabPanel(0))), right->GetTabPanel(0));
  // Over the tab strip, not the panel area.
  Rect well = root->GetTabWellGlobalRect();
  EXPECT_EQ(Ws().GetTabPanelFromPos(well.Center()), nullptr);
  // This point is expected to lie over no panel, so the answer is null.
  EXPECT_EQ(Ws().GetTabPanelFromPos(Point(1900, 1070)), nullptr);
}

// ---- Drags and shut-down ----

// A drag that writes down what happens to it, and checks that the workspace is whole when it ends.
class LoggingTracker : public ws::OS_Tracker {
 public:
  // Binds to the main window; the workspace and the log are held by reference and must outlive the
  // tracker.
  LoggingTracker(ws::Workspace& workspace, std::vector<std::string>& log)
      : ws::OS_Tracker(workspace.GetMainTopLevelWindow()), mWorkspace(workspace), mLog(log) {}
  // Records, at the moment of destruction, whether the main window and the plain creator still
  // exist, which lets the shut-down test prove that the tracker goes first.
  ~LoggingTracker() override {
    mLog.push_back(std::string("tracker gone, main ") +
                   (mWorkspace.GetMainTopLevelWindow() ? "alive" : "gone") + ", creators " +
                   (mWorkspace.FindCreator(kPlainPanel) ? "alive" : "gone"));
  }
  bool WantsKeyEvents() const override { return false; }
  bool WantsIdleEvents() const override { return false; }
  // Never asks to end at once, so the tracker stays installed until it is released or replaced.
  void Begin(Point const&, bool* endNow) override { *endNow = false; }
  void Track(Point const&, ui::KeyboardEvent const*) override {}
  void End() override {}
  void DoIdleEvent(ui::OS_Event const&) override {}
  void DoKeyEvent(ui::KeyboardEvent const&) override {}
  // Only sets the flag and logs; the tests expect ReleaseTracker(true) and workspace shut-down to
  // call it.
  void Cancel() override {
    mCancelled = true;
    mLog.push_back("cancel");
  }
  bool HasBeenCancelled() const override { return mCancelled; }

 private:
  ws::Workspace& mWorkspace;
  std::vector<std::string>& mLog;
  bool mCancelled = false;
};

// A panel that asks its type's creator while it goes away, as panels closing with their window do.
class ConsultingPanel : public TestPanel {
 public:
  ConsultingPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame, std::vector<std::string>& log)
      : TestPanel(workspace, frame, kPlainPanel), mLog(log) {}
  // HideWhenClosed consults the type's creator, so a logged answer shows that the creators were
  // still alive while the panel went away; a plain panel answers no.
  ~ConsultingPanel() override {
    mLog.push_back(std::string("panel gone, hides ") + (HideWhenClosed() ? "yes" : "no"));
  }

 private:
  std::vector<std::string>& mLog;
};

// Registered under a type of its own only so that its destruction shows up in the log.
class LoggingCreator : public TestTabCreator {
 public:
  LoggingCreator(std::vector<std::string>& log)
      : TestTabCreator("test.logging", true, false, false), mLog(log) {}
  ~LoggingCreator() override { mLog.push_back("creator gone"); }

 private:
  std::vector<std::string>& mLog;
};

TEST_F(WorkspaceTest, ShutDownEndsTheDragThenClosesWindowsThenDestroysCreators) {
  std::vector<std::string> log;
  ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel});
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  group->AddTab(boost::intrusive_ptr<ws::TabPanel>(new ConsultingPanel(&Ws(), group, log)), false);
  Ws().RegisterTabCreator(new LoggingCreator(log));
  Ws().SetTracker(std::make_unique<LoggingTracker>(Ws(), log));

  // Dropping the fixture's workspace runs the whole shut-down sequence.
  mWorkspace.reset();
  ASSERT_GE(log.size(), 4u);
  // The drag is cancelled first, and its tracker is destroyed while the main window and creators
  // still exist.
  EXPECT_EQ(log[0], "cancel");
  EXPECT_EQ(log[1], "tracker gone, main alive, creators alive");
  EXPECT_EQ(log.back(), "creator gone");
  // Closing windows after the creators would have asked a destroyed creator.
  auto panelGone = std::find(log.begin(), log.end(), "panel gone, hides no");
  EXPECT_NE(panelGone, log.end());
  // The panel's entry must come before the last entry, which is the destruction of the creator.
  EXPECT_LT(panelGone - log.begin(), static_cast<long>(log.size()) - 1);
  // The host's own window stays with the host.
  EXPECT_TRUE(Desktop().IsWindow(HostWindow()));
}

TEST_F(WorkspaceTest, ReleasingTheDragCancelsOnlyWhenAsked) {
  std::vector<std::string> log;
  Ws().SetTracker(std::make_unique<LoggingTracker>(Ws(), log));
  ASSERT_NE(Ws().GetTracker(), nullptr);
  // Releasing without cancelling destroys the tracker, logging only its destructor line.
  Ws().ReleaseTracker(false);
  EXPECT_EQ(Ws().GetTracker(), nullptr);
  ASSERT_EQ(log.size(), 1u);
  // rfind with position 0 checks that the entry starts with the given text.
  EXPECT_EQ(log[0].rfind("tracker gone", 0), 0u);

  log.clear();
  Ws().SetTracker(std::make_unique<LoggingTracker>(Ws(), log));
  Ws().SetTracker(std::make_unique<LoggingTracker>(Ws(), log));  // replacing does not cancel
  // Replacing a tracker destroys the old one without a cancel, so the log holds just that
  // destructor line.
  ASSERT_EQ(log.size(), 1u);
  Ws().ReleaseTracker(true);
  // Releasing with cancel adds "cancel" and then the second tracker's destructor line.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], "cancel");
  Ws().ReleaseTracker(true);  // nothing to release
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(WorkspaceTest, UserResizingIsToldToTheHost) {
  { ui::UI_NodeManager::NotifyUserResizing resizing(Main(), true); }
  auto events = Ws().EventsStartingWith("UserResize");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "UserResizeBegin main 1");
  EXPECT_EQ(events[1], "UserResizeEnd main 1");

  {
    // The splitter notifier sends its begin now and its end when the scope closes.
    ws::Workspace::NotifySplitterDragBeginAndEnd drag(&Ws(), Main());
    EXPECT_EQ(Ws().EventsStartingWith("SplitterDrag").size(), 1u);
  }
  auto drags = Ws().EventsStartingWith("SplitterDrag");
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_EQ(drags[1], "SplitterDragEnd main");
}

// ---- Resources and progress ----

TEST_F(WorkspaceTest, ImagesComeFromTheLibraryResources) {
  ASSERT_NE(Ws().GetResourceManager(), nullptr);
  for (auto kind :
       {ws::Workspace::kCloseBoxImage, ws::Workspace::kGripperImage, ws::Workspace::kDownArrowImage}) {
    auto const& image = Ws().GetImage(kind);
    ASSERT_TRUE(image) << kind;
    EXPECT_GT(image->Width(), 0);
    // A second request for the same kind returns the same image object.
    EXPECT_EQ(Ws().GetImage(kind).get(), image.get());  // cached
  }
}

TEST_F(WorkspaceTest, DockProgressShowsOnTheMainWindowsTaskbarButton) {
  auto const& records = Desktop().TaskbarRecords();
  // One unit done out of four records a single taskbar entry on the host window, with a non-zero
  // progress state.
  Ws().DrawDockProgress(1, 4);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].window, HostWindow());
  EXPECT_EQ(records[0].done, 1u);
  EXPECT_EQ(records[0].total, 4u);
  EXPECT_NE(records[0].state, 0);

  Ws().DrawDockProgress(1, 4);  // same percentage: nothing new
  EXPECT_EQ(records.size(), 1u);
  Ws().DrawDockProgress(4, 4);  // done: cleared
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].state, 0);
  Ws().DrawDockProgress(3, 0);  // nothing to do at all: cleared, no division by zero
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].state, 0);
  // Negative counts add no record.
  Ws().DrawDockProgress(-2, -5);
  EXPECT_EQ(records.size(), 3u);
  // A new fraction after a clear records again, carrying the new done count.
  Ws().DrawDockProgress(5, 10);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[3].done, 5u);
}

}  // namespace
}  // namespace moxworkspace::test
