/*
 * Tests the console and progress panels through SharedPanelsFixture, which builds panels from
 * their tab type, drives menus, mouse and keyboard, and advances the main loop with Run. The
 * console tests cover the flyout menu of views, saving and restoring the visible view, typing into
 * the entry line, and the static instance that tracks the newest console. The progress tests share
 * the application-wide ProgressCategoryContainer, so ProgressPanelTest empties it after each test.
 * They check removal of finished jobs, the preferred group size, and worker threads that keep
 * updating a job after its panel is gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SharedPanelsFixture.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/utility/OS_Menu.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/sharedui/ConsolePanel.h"
#include "moxworkspace/sharedui/ProgressPanel.h"

namespace moxworkspace::test {

using moxcore::geom::Point;
using moxui::sharedui::ConsoleView;
using moxui::utility::ProgressCategoryContainer;
using sharedui::ConsolePanel;
using sharedui::ProgressPanel;

namespace {
class ConsolePanelTest : public SharedPanelsFixture {};

// The progress panels show the application-wide container: each test leaves it empty.
class ProgressPanelTest : public SharedPanelsFixture {
 protected:
  // Every job is finished first because RemoveDoneJobs drops only finished jobs, as the first
  // progress test shows. Without that step, a job left running would reach the next test.
  void TearDown() override {
    auto& c = ProgressCategoryContainer::Instance();
    for (auto const& job : c.GetJobs()) c.FinishJob(job.id);
    c.RemoveDoneJobs();
    SharedPanelsFixture::TearDown();
  }
  static ProgressCategoryContainer& Jobs() { return ProgressCategoryContainer::Instance(); }
};
}  // namespace

TEST_F(ConsolePanelTest, APanelFromItsCreatorOffersFourViewsInItsMenuWithTheVisibleOneTicked) {
  auto* panel = MakePanel<ConsolePanel>(ConsolePanel::GetTabType());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetName(), u"Console");
  EXPECT_EQ(panel->GetAvailableViews(), 23u);
  EXPECT_EQ(ConsolePanel::GetInstance(), panel);
  // The console view is expected to fill the panel's whole local rectangle.
  EXPECT_EQ(panel->GetConsoleView()->UI_GetLocalRectF(), panel->UI_GetLocalRectF(false));

  moxui::utility::OS_Menu menu;
  panel->PopulateFlyoutMenu(menu);
  std::vector<std::u16string> texts;
  std::vector<long> ticked;
  for (auto const& item : menu.Items()) {
    texts.push_back(item.text);
    if (item.checked) ticked.push_back(item.id);
  }
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Console View", u"Debug Database View", u"Trace Volume View",
                                                u"Code Profiler View"}));
  // Ticked items are matched by menu id, so only the visible view, kConsoleView here, may carry a
  // check.
  EXPECT_EQ(ticked, (std::vector<long>{ConsoleView::kConsoleView}));

  // Chosen from the group's flyout menu, next to the group's own commands.
  ChooseFromPanelMenu(panel->GetFrame() ? static_cast<ws::WorkspaceFrame*>(panel->GetFrame()) : nullptr,
                      u"Trace Volume View");
  // LastMenu holds the texts of the menu as it was shown. It must include the group's Close Panel
  // command and the console views, but never Output View, even though the console view has a
  // kOutputView state.
  auto shown = LastMenu();
  EXPECT_NE(std::find(shown.begin(), shown.end(), u"Close Panel"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), u"Code Profiler View"), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), u"Output View"), shown.end());
  EXPECT_EQ(panel->GetConsoleView()->GetViewState(), ConsoleView::kTraceVolumeView);
  EXPECT_TRUE(panel->GetConsoleView()->GetTableView(ConsoleView::kTraceVolumeView)->UI_IsVisible());
  EXPECT_TRUE(panel->DoFlyoutMenuCommand(77));  // always handled; an unknown view changes nothing
  EXPECT_EQ(panel->GetConsoleView()->GetViewState(), ConsoleView::kTraceVolumeView);
}

TEST_F(ConsolePanelTest, TheVisibleViewIsSavedAndTheOlderFlagIsStillRead) {
  auto* panel = MakePanel<ConsolePanel>(ConsolePanel::GetTabType());
  auto* view = panel->GetConsoleView();
  struct Case {
    char const* what;
    std::function<void(moxcore::proplist::PropList&)> fill;
    ConsoleView::ViewState before, after;
  };
  // Each case sets the view to before, loads a property list filled by fill, and expects after. A
  // stored 5 reads back as kCodeProfilerView and 3 as kTraceVolumeView, while an unknown 9 changes
  // nothing. The older flag gives kConsoleView for true and kDebugDatabaseView for false, and it
  // is ignored when ConsoleViewState is also present.
  Case const cases[] = {
      {"view state", [](auto& p) { p.SetValue("ConsoleViewState", std::uint32_t{5}); }, ConsoleView::kConsoleView,
       ConsoleView::kCodeProfilerView},
      {"older flag, false", [](auto& p) { p.SetValue("DisplayConsoleView", false); }, ConsoleView::kConsoleView,
       ConsoleView::kDebugDatabaseView},
      {"older flag, true", [](auto& p) { p.SetValue("DisplayConsoleView", true); }, ConsoleView::kDebugDatabaseView,
       ConsoleView::kConsoleView},
      {"both: the view state wins",
       [](auto& p) {
         p.SetValue("ConsoleViewState", std::uint32_t{3});
         p.SetValue("DisplayConsoleView", false);
       },
       ConsoleView::kConsoleView, ConsoleView::kTraceVolumeView},
      {"nothing", [](auto&) {}, ConsoleView::kTraceVolumeView, ConsoleView::kTraceVolumeView},
      {"unknown view", [](auto& p) { p.SetValue("ConsoleViewState", std::uint32_t{9}); }, ConsoleView::kOutputView,
       ConsoleView::kOutputView},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    view->SetViewState(c.before);
    moxcore::proplist::PropList state;
    c.fill(state);
    panel->LoadStateData(&state);
    EXPECT_EQ(view->GetViewState(), c.after);
  }
  // Null property lists are passed to both calls, and the test only needs them to return.
  panel->LoadStateData(nullptr);
  panel->SaveStateData(nullptr);

  // Through a whole workspace document and back.
  view->SetViewState(ConsoleView::kDebugDatabaseView);
  moxcore::proplist::PropList saved;
  panel->SaveStateData(&saved);
  std::uint32_t value = 0;
  ASSERT_TRUE(saved.GetValue("ConsoleViewState", value));
  // kDebugDatabaseView is stored as the number 2, matching the numbering the cases above rely on.
  EXPECT_EQ(value, 2u);
  moxcore::proplist::PropList document;
  ws::SaveWorkspace(Ws(), document, u"");
  // The view is moved away from the saved state so that the restore has something to undo.
  view->SetViewState(ConsoleView::kConsoleView);
  ws::RestoreWorkspace(Ws(), document, false, true, true);
  // The console is looked up through GetInstance instead of the old pointer, since the restore
  // goes through the whole workspace.
  auto* restored = ConsolePanel::GetInstance();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->GetConsoleView()->GetViewState(), ConsoleView::kDebugDatabaseView);
}

TEST_F(ConsolePanelTest, ClickingThePanelPutsTheKeyboardInItsEntryLine) {
  auto* panel = MakePanel<ConsolePanel>(ConsolePanel::GetTabType());
  auto* view = panel->GetConsoleView();
  ClickOn(view->GetOutputView());
  ASSERT_TRUE(view->GetInputLine()->UI_HasKeyboardFocus());
  Desktop().TypeText(u"echo typed into the panel");
  Desktop().Key(moxui::ui::Keys::kReturn);
  // Each entered command is echoed with a "> " prefix, and the command's output follows on its own
  // line.
  EXPECT_EQ(panel->GetOutput(), u"> echo typed into the panel\ntyped into the panel\n");
  panel->Out() << "from the host " << 42 << "\n";
  panel->Echo(u"echoed");
  EXPECT_EQ(panel->GetOutput(), u"> echo typed into the panel\ntyped into the panel\nfrom the host 42\nechoed\n");
  // History steps back to the last command and forward again past the newest entry, which empties
  // the entry line.
  panel->GotoPreviousCommand();
  EXPECT_EQ(view->GetInputLine()->GetText(), u"echo typed into the panel");
  panel->GotoNextCommand();
  EXPECT_EQ(view->GetInputLine()->GetText(), u"");
  panel->ClearOutput();
  EXPECT_EQ(panel->GetOutput(), u"");
}

TEST_F(ConsolePanelTest, TheInstanceFollowsTheNewestConsoleAndIsClearedWithIt) {
  auto* first = MakePanel<ConsolePanel>(ConsolePanel::GetTabType());
  auto* root = static_cast<ws::WorkspaceFrame*>(first->GetFrame());
  // The second console is built directly, with every view available and kOutputView as the
  // starting state. Making it is enough for GetInstance to switch to it.
  auto second = boost::intrusive_ptr<ConsolePanel>(
      new ConsolePanel(&Ws(), root, u"Second", nullptr, ConsoleView::kAllViews, ConsoleView::kOutputView));
  EXPECT_EQ(ConsolePanel::GetInstance(), second.get());
  EXPECT_EQ(second->GetConsoleView()->GetViewState(), ConsoleView::kOutputView);
  // The older one going away leaves the newest in place.
  ws::WorkspaceUtils::CloseTab(Ws(), boost::intrusive_ptr<ws::TabPanel>(first));
  root = nullptr;
  Run(0.01);
  EXPECT_EQ(ConsolePanel::GetInstance(), second.get());
  // Dropping the last intrusive reference destroys the second console, which must also clear the
  // instance.
  second = nullptr;
  EXPECT_EQ(ConsolePanel::GetInstance(), nullptr);
}

TEST_F(ProgressPanelTest, RemoveDoneProgressItemsClearsFinishedJobsAndNothingElse) {
  auto* panel = MakePanel<ProgressPanel>(ProgressPanel::GetTabType());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetName(), u"Progress Panel");
  auto done = Jobs().AddJob(u"Rendering", u"Finished");
  auto running = Jobs().AddJob(u"Rendering", u"Still going");
  Jobs().FinishJob(done);
  Run(0.01);
  auto* vc = panel->GetViewController();
  EXPECT_EQ(vc->GetJobViewCount(), 2u);
  // Each job view is as wide as the panel.
  EXPECT_EQ(vc->GetJobView(done)->UI_GetLocalRectF().width, panel->UI_GetLocalRectF(false).width);

  moxui::utility::OS_Menu menu;
  panel->PopulateFlyoutMenu(menu);
  ASSERT_EQ(menu.GetNumberMenuItems(), 1);
  EXPECT_EQ(menu.GetItem(0)->id, 500);
  EXPECT_EQ(menu.GetItem(0)->text, u"Remove Done Progress Items");
  // Id 501, which lies next to the only item's 500, is not handled, and the job views stay as they
  // were.
  EXPECT_FALSE(panel->DoFlyoutMenuCommand(501));
  Run(0.01);
  EXPECT_EQ(vc->GetJobViewCount(), 2u);

  // Choosing the item through the group's menu removes only the finished job. The running job
  // keeps its view and stays in the container.
  ChooseFromPanelMenu(static_cast<ws::WorkspaceFrame*>(panel->GetFrame()), u"Remove Done Progress Items");
  Run(0.01);
  EXPECT_EQ(vc->GetJobViewCount(), 1u);
  EXPECT_NE(vc->GetJobView(running), nullptr);
  EXPECT_EQ(Jobs().GetJobs().size(), 1u);
}

TEST_F(ProgressPanelTest, AGroupHoldingOnlyTheProgressPanelPrefers360By580) {
  auto* panel = MakePanel<ProgressPanel>(ProgressPanel::GetTabType());
  std::vector<Point> tabSizes;
  panel->GetSnapSizes(tabSizes);
  // A panel's snap sizes are in tab coordinates.
  EXPECT_EQ(tabSizes, (std::vector<Point>{Point(360, 580)}));
  auto* frame = static_cast<ws::WorkspaceFrame*>(panel->GetFrame());
  Point snap;
  // The frame's greatest snap size, converted back to tab coordinates, must equal the panel's only
  // snap size.
  frame->GetLMFrame()->GetGreatestSnapSize(snap);
  frame->ConvertFrameToTabSize(snap);
  EXPECT_EQ(snap, Point(360, 580));
}

TEST_F(ProgressPanelTest, WorkerUpdatesAfterThePanelIsClosedAreDroppedSafely) {
  auto* panel = MakePanel<ProgressPanel>(ProgressPanel::GetTabType());
  auto job = Jobs().AddJob(u"Rendering", u"Outlives its panel");
  Run(0.01);
  ASSERT_NE(panel->GetViewController()->GetJobView(job), nullptr);
  std::atomic<bool> stop{false};
  std::atomic<int> sent{0};
  std::vector<std::thread> workers;
  // Three workers loop until stop, each sending a fraction of (i % 100) / 100. For example, i =
  // 250 sends 0.5. Every call also increments sent, which the main thread waits on until at least
  // 300 updates have gone out.
  for (int t = 0; t < 3; ++t)
    workers.emplace_back([&] {
      for (int i = 0; !stop; ++i) {
        Jobs().UpdateJob(job, (i % 100) / 100.0);
        ++sent;
      }
    });
  while (sent < 300) std::this_thread::yield();
  // The panel is discarded (its group goes with it) while the workers keep reporting.
  auto* frame = static_cast<ws::WorkspaceFrame*>(panel->GetFrame());
  // The group is removed while the workers are still running, and panel is cleared because its
  // object goes with the group.
  Main()->RemoveFrame(boost::intrusive_ptr<ws::OS_WorkspaceFrame>(frame), false);
  panel = nullptr;
  // Twenty short runs give the main loop turns to handle any updates queued during and after the
  // removal.
  for (int i = 0; i < 20; ++i) Run(0.005);
  stop = true;
  // The workers are joined before any check, so the container is no longer changing when it is
  // read.
  for (auto& w : workers) w.join();
  Run(0.01);
  EXPECT_EQ(Main()->GetFrameCount(), 0ul);
  ProgressCategoryContainer::Job state;
  ASSERT_TRUE(Jobs().GetJob(job, state));
  // More than 300 updates were counted, because the workers went on reporting after the wait
  // ended.
  EXPECT_GT(state.updates, 300u);
  // A new panel shows the job where the old one left it.
  auto* again = MakePanel<ProgressPanel>(ProgressPanel::GetTabType());
  ASSERT_NE(again->GetViewController()->GetJobView(job), nullptr);
  // The new panel takes the job's update count from the container, so it matches the count reached
  // while no panel existed.
  EXPECT_EQ(again->GetViewController()->GetJobView(job)->GetJob().updates, state.updates);
}

}  // namespace moxworkspace::test
