#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "moxcore/threads/Executor.h"
#include "moxui/utility/ProgressCategoryContainer.h"

namespace studio {

// Pretend rendering for the demo: each job "renders" a number of frames on a worker thread, one every
// so many milliseconds, reporting its progress to the application's progress container (category
// "Rendering") so that the Progress panel shows it; Cancel in the panel stops it at the next frame.
// Destroying this object stops every job and waits for the workers.
class RenderJobs {
 public:
  using JobId = moxui::utility::ProgressCategoryContainer::JobId;

  RenderJobs();
  ~RenderJobs();
  RenderJobs(RenderJobs const&) = delete;
  RenderJobs& operator=(RenderJobs const&) = delete;

  // Starts count jobs (named "Sequence <n>"); answers their ids.
  std::vector<JobId> Start(int count, int frames, int millisPerFrame);

  int Running() const { return mState->running; }
  int Finished() const { return mState->finished; }
  int Cancelled() const { return mState->cancelled; }

 private:
  struct State {
    std::atomic<bool> stopping{false};
    std::atomic<int> running{0}, finished{0}, cancelled{0}, started{0};
  };
  static void Render(std::shared_ptr<State> const& state, JobId id, std::u16string const& title, int frames,
                     int millisPerFrame);

  std::shared_ptr<State> mState;
  moxcore::threads::ExecutorPtr mExecutor;
};

}  // namespace studio
