/*
 * Checks ProgressCategoryContainer, which holds jobs grouped under category headings and accepts
 * reports from any thread, against ProgressCategoryContainerViewController, which mirrors it into
 * heading and row views inside a controls container. Changes made to the container reach the
 * controller through the main-thread queue, so each test pumps the headless desktop clock before
 * inspecting rows. The fixture sizes the controller to 360 x 580 and then attaches it to a
 * container the test owns. TearDown destroys the controller before the container and then clears
 * the main-thread queue, so notifications still queued do not run after either object is gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

#include "moxcore/threads/MainThread.h"
#include "moxui/utility/ProgressCategoryContainer.h"
#include "moxui/utility/ProgressCategoryContainerViewController.h"
#include "support/ui/HeadlessDesktop.h"

using namespace moxui::utility;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using JobState = ProgressCategoryContainer::JobState;

namespace {

// A progress display 360 x 580 in a window, following a container of the test's own.
class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = desk.MakeWindow(Rect(100, 100, 400, 620));
    view.reset(new moxui::controls::UI_ControlsContainer());
    window->ChildPushBack(view);
    controller = std::make_unique<ProgressCategoryContainerViewController>(view.get(), nullptr);
    controller->UpdateSize(RectF(0, 0, 360, 580));
    container = std::make_unique<ProgressCategoryContainer>();
    controller->AttachToContainer(container.get());
  }
  void TearDown() override {
    controller.reset();
    container.reset();
    moxcore::threads::ClearMainThreadQueue();
  }
  // Lets the main thread's event loop run what is due.
  void Pump() { desk->AdvanceTime(0.001); }

  moxtest::HeadlessDesktop desk;
  moxui::ui::OS_WindowPtr window;
  boost::intrusive_ptr<moxui::controls::UI_ControlsContainer> view;
  std::unique_ptr<ProgressCategoryContainerViewController> controller;
  std::unique_ptr<ProgressCategoryContainer> container;
};

}  // namespace

TEST_F(ProgressTest, JobsShowUnderTheirCategoriesOnceTheMainThreadHearsOfThem) {
  EXPECT_EQ(controller->GetJobViewCount(), 0u);
  auto render1 = container->AddJob(u"Rendering", u"Sequence 1");
  auto import = container->AddJob(u"Import", u"clip.mov");
  auto render2 = container->AddJob(u"Rendering", u"Sequence 2");
  container->UpdateJob(render1, 0.5);
  container->UpdateJob(import, ProgressCategoryContainer::kIndeterminate, u"Reading headers");
  container->UpdateJob(render2, 7.0);  // clamped
  EXPECT_EQ(controller->GetJobViewCount(), 0u);  // not before the event loop runs
  auto refreshes = controller->GetRefreshCount();
  Pump();
  // All six changes above are expected to reach the display as a single refresh.
  EXPECT_EQ(controller->GetRefreshCount(), refreshes + 1);  // six changes, one refresh
  // Headings follow the order in which each category first got a job.
  EXPECT_EQ(controller->GetHeadings(), (std::vector<std::u16string>{u"Rendering", u"Import"}));
  ASSERT_EQ(controller->GetJobViewCount(), 3u);
  EXPECT_EQ(controller->GetJobView(render1)->GetStatusText(), u"50%");
  // The 7.0 given to render2 is clamped to 1.0, shown as 100%.
  EXPECT_EQ(controller->GetJobView(render2)->GetStatusText(), u"100%");
  EXPECT_EQ(controller->GetJobView(import)->GetStatusText(), u"Reading headers");
  // Heading, two rendering rows, heading, the import row.
  EXPECT_EQ(controller->GetJobView(render2)->UI_GetLocalRectF().top,
            ProgressCategoryContainerViewController::kHeadingHeight + ProgressJobView::kHeight);
  // The import row sits below two headings and two rendering rows.
  EXPECT_EQ(controller->GetJobView(import)->UI_GetLocalRectF().top,
            2 * ProgressCategoryContainerViewController::kHeadingHeight + 2 * ProgressJobView::kHeight);
  // Rows span the full 360 px width given in UpdateSize.
  EXPECT_EQ(controller->GetJobView(import)->UI_GetLocalRectF().width, 360.0f);

  EXPECT_TRUE(container->FinishJob(render1, u"1,200 frames"));
  EXPECT_FALSE(container->UpdateJob(render1, 0.2));  // ended: updates are refused
  EXPECT_TRUE(container->FailJob(import, u"unreadable"));
  Pump();
  // Ended jobs show "Done" or "Failed" joined to their detail by a dash.
  EXPECT_EQ(controller->GetJobView(render1)->GetStatusText(), u"Done \u2014 1,200 frames");
  EXPECT_EQ(controller->GetJobView(import)->GetStatusText(), u"Failed \u2014 unreadable");
  // Both ended jobs are removed; a second call finds none.
  EXPECT_EQ(container->RemoveDoneJobs(), 2u);
  EXPECT_EQ(container->RemoveDoneJobs(), 0u);
  Pump();
  EXPECT_EQ(controller->GetHeadings(), (std::vector<std::u16string>{u"Rendering"}));
  EXPECT_EQ(controller->GetJobViewCount(), 1u);
  EXPECT_EQ(view->ChildSize(), 3);  // the empty note, a heading and a row
}

TEST_F(ProgressTest, TheCancelButtonCancelsARunningJobAndItsWorkerIsRefusedFromThenOn) {
  std::atomic<int> cancels{0};
  auto job = container->AddJob(u"Rendering", u"Long one", [&] { ++cancels; });
  auto plain = container->AddJob(u"Rendering", u"Not cancellable");
  Pump();
  auto* row = controller->GetJobView(job);
  ASSERT_NE(row, nullptr);
  // A job added without a cancel callback keeps its cancel button hidden.
  EXPECT_FALSE(controller->GetJobView(plain)->GetCancelButton()->UI_IsShown());
  auto* button = row->GetCancelButton();
  ASSERT_TRUE(button->UI_IsVisible());
  Rect r = button->UI_LocalToGlobal(button->UI_GetLocalRect(false));
  // The click lands at the centre of the button in global coordinates.
  desk->Click(Point(r.left + r.width / 2, r.top + r.height / 2));
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(container->IsCancelRequested(job));
  EXPECT_FALSE(container->IsCancelRequested(plain));
  // A cancelled job refuses further updates just as a finished one does.
  EXPECT_FALSE(container->UpdateJob(job, 0.9));
  EXPECT_FALSE(container->CancelJob(job));  // once only
  EXPECT_FALSE(container->CancelJob(plain));
  Pump();
  EXPECT_EQ(controller->GetJobView(job)->GetStatusText(), u"Cancelled");
  EXPECT_FALSE(controller->GetJobView(job)->GetCancelButton()->UI_IsShown());
  EXPECT_TRUE(container->IsCancelRequested(999));  // unknown jobs should stop too
}

TEST_F(ProgressTest, UpdatesFromWorkersAfterTheDisplayIsGoneAreDroppedSafely) {
  auto job = container->AddJob(u"Rendering", u"Orphan");
  Pump();
  std::atomic<bool> stop{false};
  std::atomic<int> sent{0};
  std::thread worker([&] {
    for (int i = 0; !stop; ++i) {
      container->UpdateJob(job, (i % 100) / 100.0);
      ++sent;
    }
  });
  while (sent < 100) std::this_thread::yield();
  // The display goes away while the worker is still reporting.
  controller.reset();
  window->ChildRemove(view.get());
  view = nullptr;
  // Twenty pumps drain any notifications queued for the removed controller.
  for (int i = 0; i < 20; ++i) Pump();
  stop = true;
  worker.join();
  Pump();
  ProgressCategoryContainer::Job state;
  ASSERT_TRUE(container->GetJob(job, state));
  // The container keeps counting updates with no display attached.
  EXPECT_GT(state.updates, 0u);

  // A container destroyed with a notification pending leaves nothing that runs into it.
  container->UpdateJob(job, 0.5);
  container.reset();
  Pump();
  // Resetting the container with a notification pending still leaves the main-thread queue empty
  // after a pump.
  EXPECT_EQ(moxcore::threads::MainThreadQueueSize(), 0u);
}

TEST_F(ProgressTest, AContainerDestroyedUnderItsDisplayLeavesTheDisplayEmpty) {
  container->AddJob(u"Rendering", u"One");
  Pump();
  EXPECT_EQ(controller->GetJobViewCount(), 1u);
  container.reset();
  // Destroying the container detaches the controller and drops its rows.
  EXPECT_EQ(controller->GetContainer(), nullptr);
  EXPECT_EQ(controller->GetJobViewCount(), 0u);
}

TEST_F(ProgressTest, TheWheelScrollsJobsThatDoNotFit) {
  for (int i = 0; i < 20; ++i) container->AddJob(u"Batch", u"Job");
  Pump();
  float content = controller->GetContentHeight();
  // Twenty jobs in one category make one heading plus 20 rows.
  EXPECT_EQ(content, ProgressCategoryContainerViewController::kHeadingHeight + 20 * ProgressJobView::kHeight);
  Rect r = view->UI_LocalToGlobal(view->UI_GetLocalRect(false));
  desk->Wheel(Point(r.left + 5, r.top + 300), -120 * 50);
  // Scrolling far down clamps the offset at the content height minus the 580 px view height.
  EXPECT_EQ(controller->GetScrollOffset(), content - 580);
  desk->Wheel(Point(r.left + 5, r.top + 300), 120);
  // One notch back up moves the offset back by one row height.
  EXPECT_EQ(controller->GetScrollOffset(), content - 580 - ProgressJobView::kHeight);
}

// Many workers report on shared jobs while the main thread keeps showing them: every successful update
// is counted exactly once, ended jobs take no more, and the display ends up showing what the container
// holds. MOX_PROGRESS_SEED replays a run.
TEST_F(ProgressTest, ThousandsOfUpdatesFromManyThreadsKeepTheDisplayConsistent) {
  unsigned seed = 20261213;
  // MOX_PROGRESS_SEED overrides the default seed, and SCOPED_TRACE prints the seed in use with any
  // failure.
  if (char const* s = std::getenv("MOX_PROGRESS_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  SCOPED_TRACE("MOX_PROGRESS_SEED=" + std::to_string(seed));
  constexpr int kThreads = 6, kJobs = 12, kOps = 1500;
  std::vector<ProgressCategoryContainer::JobId> jobs;
  std::atomic<int> cancelled{0};
  for (int j = 0; j < kJobs; ++j)
    jobs.push_back(container->AddJob(j % 3 ? u"Rendering" : u"Import", u"Job", [&] { ++cancelled; }));
  // Each thread counts into its own row, so the tallies need no locking.
  std::vector<std::vector<std::uint64_t>> accepted(kThreads, std::vector<std::uint64_t>(kJobs, 0));
  std::atomic<int> running{kThreads};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      std::mt19937 rng(seed + static_cast<unsigned>(t));
      for (int i = 0; i < kOps; ++i) {
        int j = static_cast<int>(rng() % kJobs);
        // Out of 1000, values 0 to 2 finish a job, 3 and 4 cancel it, and the rest try an update.
        unsigned what = rng() % 1000;
        if (what < 3)
          container->FinishJob(jobs[j]);
        else if (what < 5)
          container->CancelJob(jobs[j]);
        else if (container->UpdateJob(jobs[j], (rng() % 101) / 100.0))
          ++accepted[t][j];
      }
      // The main loop below stops pumping once every worker has reached this point.
      --running;
    });
  // The main thread shows changes while the workers run, and reads the rows it shows.
  while (running > 0) {
    Pump();
    for (auto id : jobs)
      if (auto* row = controller->GetJobView(id)) (void)row->GetStatusText();
  }
  for (auto& w : workers) w.join();
  Pump();

  std::uint64_t total = 0;
  for (int j = 0; j < kJobs; ++j) {
    std::uint64_t sum = 0;
    for (int t = 0; t < kThreads; ++t) sum += accepted[t][j];
    ProgressCategoryContainer::Job state;
    ASSERT_TRUE(container->GetJob(jobs[j], state));
    // The container's update count must match exactly the updates that returned true across all
    // threads.
    EXPECT_EQ(state.updates, sum) << "job " << j;
    total += sum;
    auto* row = controller->GetJobView(jobs[j]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetJob().state, state.state);
    EXPECT_EQ(row->GetJob().fraction, state.fraction);
    EXPECT_EQ(row->GetJob().updates, state.updates);
  }
  // With 9,000 operations and rare endings, more than 1,000 accepted updates shows that the run
  // did real work.
  EXPECT_GT(total, 1000u);
  int ended = 0;
  for (auto const& j : container->GetJobs()) ended += j.state == JobState::kCancelled;
  // The cancel callback must have run once for each job that ended in the cancelled state.
  EXPECT_EQ(ended, cancelled.load());
  container->RemoveDoneJobs();
  Pump();
  // After ended jobs are removed, the display keeps one row for each job still running.
  EXPECT_EQ(controller->GetJobViewCount(), container->GetRunningCount());
}
