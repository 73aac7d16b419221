#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace moxui::utility {

// The application's running jobs and their progress, in named categories ("Rendering", "Import"…).
// Worker threads add, update and finish jobs at any time; the state changes at once under a lock and
// the listeners (progress displays) hear of it on the main thread, once for any number of changes
// made since the last time, through the main thread's event loop. A job that was cancelled or removed
// ignores further updates, and UpdateJob answers false so that the worker knows to stop.
class ProgressCategoryContainer {
 public:
  using JobId = std::uint64_t;
  enum class JobState { kRunning, kDone, kCancelled, kFailed };
  static constexpr double kIndeterminate = -1.0;

  struct Job {
    JobId id = 0;
    std::u16string category;
    std::u16string title;
    std::u16string text;
    double fraction = 0;  // 0 .. 1, or kIndeterminate
    JobState state = JobState::kRunning;
    bool cancellable = false;
    std::uint64_t updates = 0;  // how many updates it took
  };

  // Hears of changes on the main thread. A listener removes itself before it is destroyed.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void ProgressChanged(ProgressCategoryContainer& container) = 0;
    // The container is being destroyed; it must not be used any more.
    virtual void ProgressContainerDestroyed(ProgressCategoryContainer&) {}
  };

  // The application-wide container.
  static ProgressCategoryContainer& Instance();

  ProgressCategoryContainer();
  ~ProgressCategoryContainer();
  ProgressCategoryContainer(ProgressCategoryContainer const&) = delete;
  ProgressCategoryContainer& operator=(ProgressCategoryContainer const&) = delete;

  // Any thread. onCancel, when given, makes the job cancellable; it runs on the thread that cancels.
  JobId AddJob(std::u16string const& category, std::u16string const& title, std::function<void()> onCancel = {});
  // Any thread. fraction is clamped to 0 .. 1 (kIndeterminate stays). False for a job that is not
  // running (finished, cancelled, removed or unknown).
  bool UpdateJob(JobId id, double fraction);
  bool UpdateJob(JobId id, double fraction, std::u16string const& text);
  // Any thread. The job ends done (at 1) or failed, keeping its row until done jobs are removed.
  bool FinishJob(JobId id, std::u16string const& text = {});
  bool FailJob(JobId id, std::u16string const& text);
  // Any thread. A running cancellable job ends cancelled and its cancel function runs.
  bool CancelJob(JobId id);
  // Whether the job should stop: cancelled, or no longer known.
  bool IsCancelRequested(JobId id) const;
  // Removes every job that is no longer running; answers how many.
  std::size_t RemoveDoneJobs();

  // Snapshots, in the order the jobs were added.
  std::vector<Job> GetJobs() const;
  bool GetJob(JobId id, Job& out) const;
  // The categories of the jobs held, in order of their first job.
  std::vector<std::u16string> GetCategories() const;
  std::size_t GetRunningCount() const;

  // Main thread only.
  void AddListener(Listener* listener);
  void RemoveListener(Listener* listener);

 private:
  struct Impl;
  void Changed();
  std::shared_ptr<Impl> mImpl;
};

}  // namespace moxui::utility
