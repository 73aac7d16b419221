/*
 * Keeps the job list and the cancel functions in a shared Impl guarded by one mutex, so any thread
 * can add, update, end or remove jobs. Every successful change calls Changed, which queues one
 * main-thread task holding only a weak pointer to Impl; that task tells the listeners, which are
 * touched only on the main thread and never under the mutex. Cancel functions live apart from the
 * jobs, are taken out when a job ends, and run or are dropped outside the lock.
 */
#include "moxui/utility/ProgressCategoryContainer.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "moxcore/threads/MainThread.h"

namespace moxui::utility {

struct ProgressCategoryContainer::Impl {
  mutable std::mutex mutex;
  std::vector<Job> jobs;
  std::vector<std::pair<JobId, std::function<void()>>> cancelFunctions;
  // Atomic and starting at 1, so ids are unique without the mutex and 0 is never a job id.
  std::atomic<JobId> nextId{1};
  // One id for all notifications, so repeated Changed calls before it runs collapse into one.
  moxcore::threads::JobId notifyJob = moxcore::threads::NewMainThreadJobId();
  // Main thread only.
  ProgressCategoryContainer* owner = nullptr;
  std::vector<Listener*> listeners;

  Job* Find(JobId id) {
    auto it = std::find_if(jobs.begin(), jobs.end(), [id](Job const& j) { return j.id == id; });
    return it == jobs.end() ? nullptr : &*it;
  }

  std::function<void()> TakeCancelFunction(JobId id) {
    auto it = std::find_if(cancelFunctions.begin(), cancelFunctions.end(), [id](auto const& p) { return p.first == id; });
    if (it == cancelFunctions.end()) return {};
    auto fn = std::move(it->second);
    cancelFunctions.erase(it);
    return fn;
  }

  void Notify() {
    if (!owner) return;
    // Iterating a copy keeps the loop valid while the vector changes under it.
    std::vector<Listener*> current = listeners;
    for (Listener* l : current) {
      // A listener may remove others (or itself) while it is told.
      if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) continue;
      l->ProgressChanged(*owner);
      // The locked Impl outlives a container destroyed by a listener; that destructor nulls owner,
      // which stops the loop here.
      if (!owner) return;
    }
  }
};

ProgressCategoryContainer& ProgressCategoryContainer::Instance() {
  // Never destroyed: workers and queued notifications may still reach it while the process ends.
  static auto* container = new ProgressCategoryContainer();
  return *container;
}

ProgressCategoryContainer::ProgressCategoryContainer() : mImpl(std::make_shared<Impl>()) {
  mImpl->owner = this;
}

ProgressCategoryContainer::~ProgressCategoryContainer() {
  // Drops any queued notification, then empties the list and nulls owner before telling the
  // listeners, so a notification still running finds nothing to call and a RemoveListener made
  // during the call changes nothing.
  moxcore::threads::CancelMainThreadJob(mImpl->notifyJob);
  std::vector<Listener*> listeners;
  listeners.swap(mImpl->listeners);
  mImpl->owner = nullptr;
  for (Listener* l : listeners) l->ProgressContainerDestroyed(*this);
}

void ProgressCategoryContainer::Changed() {
  std::weak_ptr<Impl> weak = mImpl;
  moxcore::threads::AsyncCallFromMainThreadOnce(mImpl->notifyJob, [weak] {
    // Once the container is destroyed its Impl is released and the lock yields null, so the task
    // does nothing.
    if (auto impl = weak.lock()) impl->Notify();
  });
}

ProgressCategoryContainer::JobId ProgressCategoryContainer::AddJob(std::u16string const& category,
                                                                   std::u16string const& title,
                                                                   std::function<void()> onCancel) {
  // Taken before the lock, so under concurrent adds the list follows push order, not necessarily
  // id order.
  JobId id = mImpl->nextId++;
  {
    std::lock_guard lock(mImpl->mutex);
    Job job;
    job.id = id;
    job.category = category;
    job.title = title;
    // A job is cancellable exactly when a cancel function was given.
    job.cancellable = static_cast<bool>(onCancel);
    mImpl->jobs.push_back(std::move(job));
    if (onCancel) mImpl->cancelFunctions.emplace_back(id, std::move(onCancel));
  }
  Changed();
  return id;
}

bool ProgressCategoryContainer::UpdateJob(JobId id, double fraction) {
  {
    std::lock_guard lock(mImpl->mutex);
    Job* job = mImpl->Find(id);
    if (!job || job->state != JobState::kRunning) return false;
    // Example: 1.3 becomes 1, -0.5 becomes 0, and exactly -1 (kIndeterminate) is kept.
    job->fraction = fraction == kIndeterminate ? kIndeterminate : std::clamp(fraction, 0.0, 1.0);
    // Counts accepted updates; the row view uses it to move the indeterminate stripe.
    ++job->updates;
  }
  Changed();
  return true;
}

bool ProgressCategoryContainer::UpdateJob(JobId id, double fraction, std::u16string const& text) {
  {
    std::lock_guard lock(mImpl->mutex);
    Job* job = mImpl->Find(id);
    if (!job || job->state != JobState::kRunning) return false;
    job->fraction = fraction == kIndeterminate ? kIndeterminate : std::clamp(fraction, 0.0, 1.0);
    job->text = text;
    ++job->updates;
  }
  Changed();
  return true;
}

bool ProgressCategoryContainer::FinishJob(JobId id, std::u16string const& text) {
  std::function<void()> dropped;  // destroyed outside the lock
  {
    std::lock_guard lock(mImpl->mutex);
    Job* job = mImpl->Find(id);
    if (!job || job->state != JobState::kRunning) return false;
    job->state = JobState::kDone;
    job->fraction = 1.0;
    // An empty text keeps the last progress text; FailJob always replaces it.
    if (!text.empty()) job->text = text;
    // Taking the function out means it never runs for a finished job; CancelJob would refuse the
    // ended job anyway.
    dropped = mImpl->TakeCancelFunction(id);
  }
  Changed();
  return true;
}

bool ProgressCategoryContainer::FailJob(JobId id, std::u16string const& text) {
  std::function<void()> dropped;
  {
    std::lock_guard lock(mImpl->mutex);
    Job* job = mImpl->Find(id);
    if (!job || job->state != JobState::kRunning) return false;
    job->state = JobState::kFailed;
    job->text = text;
    dropped = mImpl->TakeCancelFunction(id);
  }
  Changed();
  return true;
}

bool ProgressCategoryContainer::CancelJob(JobId id) {
  std::function<void()> onCancel;
  {
    std::lock_guard lock(mImpl->mutex);
    Job* job = mImpl->Find(id);
    // Non-cancellable or already ended jobs answer false and no function runs.
    if (!job || job->state != JobState::kRunning || !job->cancellable) return false;
    job->state = JobState::kCancelled;
    onCancel = mImpl->TakeCancelFunction(id);
  }
  // Outside the lock: the function may well look at the container.
  if (onCancel) onCancel();
  Changed();
  return true;
}

bool ProgressCategoryContainer::IsCancelRequested(JobId id) const {
  std::lock_guard lock(mImpl->mutex);
  Job* job = mImpl->Find(id);
  // A removed or unknown id counts as cancelled so a worker whose job was cleared stops; done and
  // failed jobs answer false.
  return !job || job->state == JobState::kCancelled;
}

std::size_t ProgressCategoryContainer::RemoveDoneJobs() {
  std::size_t removed = 0;
  {
    std::lock_guard lock(mImpl->mutex);
    auto& jobs = mImpl->jobs;
    // Done, cancelled and failed jobs all go. Example: five jobs of which two run leave two and
    // answer 3.
    auto end = std::remove_if(jobs.begin(), jobs.end(), [](Job const& j) { return j.state != JobState::kRunning; });
    removed = static_cast<std::size_t>(jobs.end() - end);
    jobs.erase(end, jobs.end());
  }
  // No notification when nothing was removed.
  if (removed) Changed();
  return removed;
}

std::vector<ProgressCategoryContainer::Job> ProgressCategoryContainer::GetJobs() const {
  std::lock_guard lock(mImpl->mutex);
  return mImpl->jobs;
}

bool ProgressCategoryContainer::GetJob(JobId id, Job& out) const {
  std::lock_guard lock(mImpl->mutex);
  Job* job = mImpl->Find(id);
  if (!job) return false;
  out = *job;
  return true;
}

std::vector<std::u16string> ProgressCategoryContainer::GetCategories() const {
  std::lock_guard lock(mImpl->mutex);
  std::vector<std::u16string> categories;
  for (auto const& j : mImpl->jobs)
    if (std::find(categories.begin(), categories.end(), j.category) == categories.end())
      categories.push_back(j.category);
  return categories;
}

std::size_t ProgressCategoryContainer::GetRunningCount() const {
  std::lock_guard lock(mImpl->mutex);
  return static_cast<std::size_t>(std::count_if(mImpl->jobs.begin(), mImpl->jobs.end(),
                                                [](Job const& j) { return j.state == JobState::kRunning; }));
}

// Null and duplicates are ignored, so a listener is told once per notification.
void ProgressCategoryContainer::AddListener(Listener* listener) {
  if (listener && std::find(mImpl->listeners.begin(), mImpl->listeners.end(), listener) == mImpl->listeners.end())
    mImpl->listeners.push_back(listener);
}

void ProgressCategoryContainer::RemoveListener(Listener* listener) {
  auto& l = mImpl->listeners;
  l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

}  // namespace moxui::utility
