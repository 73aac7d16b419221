/*
 * Runs simulated render jobs on an executor created with four CPU-bound workers and reports them
 * through the application's progress container. Start registers each job with the container, then
 * queues a Render task for it. The tasks share a State with the object through a shared_ptr; State
 * holds the counters and the stopping flag. The destructor raises stopping before it resets the
 * executor, so every loop ends at its next frame check.
 */
#include "RenderJobs.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "moxcore/threads/MainThread.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/sharedui/TraceVolumeView.h"
#include "moxworkspace/sharedui/ConsolePanel.h"

namespace studio {

using moxui::utility::ProgressCategoryContainer;

RenderJobs::RenderJobs() : mState(std::make_shared<State>()), mExecutor(moxcore::threads::CreateCPUBoundExecutor(4)) {
  moxui::sharedui::TraceVolumeView::RegisterChannel("render", 1);
}

RenderJobs::~RenderJobs() {
  // Has to come before the executor reset: the workers check this flag on each frame, and the
  // reset waits for them.
  mState->stopping = true;
  mExecutor.reset();  // finishes (quickly, as they see the stop) and joins the workers
}

std::vector<RenderJobs::JobId> RenderJobs::Start(int count, int frames, int millisPerFrame) {
  std::vector<JobId> ids;
  auto& container = ProgressCategoryContainer::Instance();
  for (int i = 0; i < count; ++i) {
    std::u16string title = u"Sequence " + moxcore::UTF8to16(std::to_string(++mState->started));
    // The cancel callback is empty: a worker learns of a cancel because UpdateJob returns false.
    JobId id = container.AddJob(u"Rendering", title, [] {});  // cancellable; the worker sees it on its next frame
    ids.push_back(id);
    // Counted before the task is queued, so Running includes jobs that no worker has picked up
    // yet.
    ++mState->running;
    mExecutor->Execute([state = mState, id, title, frames, millisPerFrame] { Render(state, id, title, frames, millisPerFrame); });
  }
  return ids;
}

void RenderJobs::Render(std::shared_ptr<State> const& state, JobId id, std::u16string const& title, int frames,
                        int millisPerFrame) {
  auto& container = ProgressCategoryContainer::Instance();
  bool cancelled = false;
  // With frames set to 4, progress goes 0.25, 0.5, 0.75, 1.0 with texts such as "Frame 2 of 4";
  // with frames at zero or below, the loop does not run and the job finishes at once.
  for (int frame = 1; frame <= frames && !state->stopping; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(millisPerFrame));
    std::u16string text = u"Frame " + moxcore::UTF8to16(std::to_string(frame) + " of " + std::to_string(frames));
    if (!container.UpdateJob(id, static_cast<double>(frame) / frames, text)) {
      cancelled = true;
      break;
    }
  }
  std::string outcome;
  // Stopping is checked first, so a job that was cancelled and then stopped reports "stopped";
  // stopped jobs add to no counter.
  if (state->stopping) {
    container.FailJob(id, u"stopped");
    outcome = "stopped";
  } else if (cancelled) {
    ++state->cancelled;
    outcome = "cancelled";
  } else {
    container.FinishJob(id, moxcore::UTF8to16(std::to_string(frames) + " frames"));
    ++state->finished;
    outcome = "done";
  }
  --state->running;
  // The console hears of it on the main thread, where the panel lives, when the channel is turned up.
  if (moxui::sharedui::TraceVolumeView::GetVolume("render", 1) >= 1 && !state->stopping) {
    std::string line = "render: " + moxcore::UTF16to8(title) + " " + outcome;
    // The line is captured by value, because the worker's locals are gone by the time the main
    // thread runs this.
    moxcore::threads::AsyncCallFromMainThread([line] {
      if (auto* console = moxworkspace::sharedui::ConsolePanel::GetInstance()) console->Echo(moxcore::UTF8to16(line));
    });
  }
}

}  // namespace studio
