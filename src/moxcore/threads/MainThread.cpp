/*
 * Keeps one process-wide queue of main-thread jobs, ordered by (due time, sequence) in a map. Jobs
 * with a non-zero id are also indexed in byId, which lets them be queued only once, cancelled or
 * queried. Enqueue stamps each job with the clock plus its delay, and PumpMainThreadQueue takes
 * due jobs one at a time under the mutex and runs each unlocked.
 */
#include "moxcore/threads/MainThread.h"

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>

#include "moxcore/threads/HighPrecisionTime.h"

namespace moxcore::threads {

namespace {

struct Job {
  JobId id = 0;
  std::function<void()> fn;
};

using JobKey = std::pair<std::uint64_t, std::uint64_t>;  // due time, sequence

struct Queue {
  std::mutex mutex;
  std::map<JobKey, Job> jobs;
  std::unordered_map<JobId, JobKey> byId;
  std::uint64_t nextSeq = 0;
  // When empty, NowLocked falls back to the steady clock in milliseconds.
  MainThreadClock clock;
  std::function<void()> wake;
};

Queue& TheQueue() {
  static Queue q;
  return q;
}

std::atomic<std::thread::id> gMainThread{std::thread::id()};
// Ids start at 1 because 0 marks a job without an id.
std::atomic<JobId> gNextJobId{1};

std::uint64_t NowLocked(Queue& q) {
  return q.clock ? q.clock() : HighPrecisionTime::ConvertToMillis(HighPrecisionTime::GetTickCount());
}

bool Enqueue(JobId id, std::function<void()> fn, std::uint64_t delay) {
  Queue& q = TheQueue();
  std::function<void()> wake;
  {
    std::lock_guard lock(q.mutex);
    // A duplicate id is refused before anything is queued, leaving the pending job as it is.
    if (id && q.byId.count(id)) return false;
    JobKey key{NowLocked(q) + delay, q.nextSeq++};
    if (id) q.byId[id] = key;
    q.jobs.emplace(key, Job{id, std::move(fn)});
    wake = q.wake;
  }
  // The wake function is copied under the lock and called after it is released, so it may queue
  // jobs itself.
  if (wake) wake();
  return true;
}

}  // namespace

void RegisterMainThread() {
  gMainThread = std::this_thread::get_id();
}
std::thread::id GetRegisteredMainThread() {
  return gMainThread;
}
bool IsMainThread() {
  return gMainThread.load() == std::this_thread::get_id();
}

void SetMainThreadClock(MainThreadClock clock) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.clock = std::move(clock);
}

std::uint64_t MainThreadNow() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return NowLocked(q);
}

void SetMainThreadWakeFunction(std::function<void()> wake) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.wake = std::move(wake);
}

JobId NewMainThreadJobId() {
  return gNextJobId++;
}

void AsyncCallFromMainThread(std::function<void()> fn) {
  Enqueue(0, std::move(fn), 0);
}

void AsyncCallFromMainThread(std::function<void()> fn, std::uint64_t delayMillis) {
  Enqueue(0, std::move(fn), delayMillis);
}

bool AsyncCallFromMainThreadOnce(JobId id, std::function<void()> fn, std::uint64_t delayMillis) {
  return Enqueue(id, std::move(fn), delayMillis);
}

bool CancelMainThreadJob(JobId id) {
  Queue& q = TheQueue();
  // Declared before the lock, so the job's function is destroyed after the mutex is released.
  std::function<void()> dropped;  // destroyed outside the lock
  std::lock_guard lock(q.mutex);
  auto it = q.byId.find(id);
  if (it == q.byId.end()) return false;
  auto job = q.jobs.find(it->second);
  if (job != q.jobs.end()) {
    dropped = std::move(job->second.fn);
    q.jobs.erase(job);
  }
  q.byId.erase(it);
  return true;
}

bool IsMainThreadJobPending(JobId id) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.byId.count(id) != 0;
}

std::size_t PumpMainThreadQueue(std::uint64_t nowMillis) {
  Queue& q = TheQueue();
  std::uint64_t seqLimit;
  {
    std::lock_guard lock(q.mutex);
    // Jobs whose sequence is at or past this snapshot were queued during this pump and are
    // skipped.
    seqLimit = q.nextSeq;
  }
  std::size_t ran = 0;
  for (;;) {
    Job job;
    {
      std::lock_guard lock(q.mutex);
      auto it = q.jobs.begin();
      while (it != q.jobs.end() && it->first.first <= nowMillis && it->first.second >= seqLimit) ++it;
      // Keys sort by due time first, so the first job not yet due ends the pump.
      if (it == q.jobs.end() || it->first.first > nowMillis) break;
      job = std::move(it->second);
      // The job is removed before it runs, so it may queue its own id again, and if it throws,
      // only the later jobs stay queued.
      if (job.id) q.byId.erase(job.id);
      q.jobs.erase(it);
    }
    ++ran;
    job.fn();
  }
  return ran;
}

std::size_t PumpMainThreadQueue() {
  return PumpMainThreadQueue(MainThreadNow());
}

std::size_t MainThreadQueueSize() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.jobs.size();
}

bool NextMainThreadDeadline(std::uint64_t& dueMillis) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  if (q.jobs.empty()) return false;
  // Because the map's first key is the smallest due time, that is the earliest deadline.
  dueMillis = q.jobs.begin()->first.first;
  return true;
}

void ClearMainThreadQueue() {
  Queue& q = TheQueue();
  // Swapping moves the jobs out, and they are destroyed after the lock is released.
  std::map<JobKey, Job> dropped;
  std::lock_guard lock(q.mutex);
  dropped.swap(q.jobs);
  q.byId.clear();
}

}  // namespace moxcore::threads
