/*
 * Runs tasks on worker threads in two ways, plus a one-shot fan-out over all processors.
 * ThreadPool workers share a PoolState through shared_ptr: Execute pushes a task and counts it
 * unfinished, and a worker pops it under the mutex, runs it unlocked, then decrements the count
 * and wakes WaitIdle at zero. SubExecutor keeps its own queue and hands at most mLimit Drain
 * runners to its parent, and each runner empties that queue. Each executor keeps only the first
 * task exception, and WaitIdle raises it once.
 */
#include "moxcore/threads/Executor.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace moxcore::threads {

namespace {

// Keeps the first failure of a batch of tasks.
struct FirstError {
  std::exception_ptr error;
  // Later exceptions are dropped while one is held.
  void Keep(std::exception_ptr e) {
    if (!error) error = std::move(e);
  }
  // The error is cleared before rethrowing, so the following WaitIdle does not raise the same
  // exception again.
  void Raise() {
    if (error) {
      auto e = std::move(error);
      error = nullptr;
      std::rethrow_exception(e);
    }
  }
};

// The pool's shared state outlives the pool object while a worker still runs: the last reference to
// a pool can be dropped by one of its own tasks, and that worker must not touch a destroyed pool.
struct PoolState {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> tasks;
  std::size_t unfinished = 0;
  bool stopping = false;
  FirstError error;
};

// The reference points at the copy captured by the worker's lambda, which keeps the state alive
// until the loop returns.
void WorkLoop(std::shared_ptr<PoolState> const& state) {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(state->mutex);
      state->wake.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
      // Stopping does not discard queued tasks: workers keep taking them until the deque is empty.
      if (state->tasks.empty()) return;  // stopping, and every task has been taken
      task = std::move(state->tasks.front());
      state->tasks.pop_front();
    }
    std::exception_ptr error;
    try {
      task();
    } catch (...) {
      error = std::current_exception();
    }
    // The task and its captures are destroyed before the unfinished count drops, so WaitIdle
    // returns only after they are released.
    task = nullptr;
    {
      std::lock_guard lock(state->mutex);
      if (error) state->error.Keep(error);
      // unfinished counts queued plus running tasks, so zero means nothing is left to run.
      if (--state->unfinished == 0) state->idle.notify_all();
    }
  }
}

class ThreadPool final : public Executor {
 public:
  explicit ThreadPool(std::size_t threads) : mState(std::make_shared<PoolState>()) {
    for (std::size_t i = 0; i < threads; ++i) mWorkers.emplace_back([state = mState] { WorkLoop(state); });
  }

  ~ThreadPool() override {
    {
      std::lock_guard lock(mState->mutex);
      mState->stopping = true;
    }
    mState->wake.notify_all();
    for (auto& t : mWorkers) {
      // Joining the calling thread would throw std::system_error, so that worker is detached and
      // finishes on its own copy of the state.
      if (t.get_id() == std::this_thread::get_id())
        t.detach();  // destroyed by one of its own tasks
      else
        t.join();
    }
  }

  void Execute(std::function<void()> task) override {
    {
      std::lock_guard lock(mState->mutex);
      mState->tasks.push_back(std::move(task));
      // Counting under the same lock as the push means no worker can decrement the count before it
      // is raised.
      ++mState->unfinished;
    }
    mState->wake.notify_one();
  }

  void WaitIdle() override {
    std::unique_lock lock(mState->mutex);
    mState->idle.wait(lock, [this] { return mState->unfinished == 0; });
    mState->error.Raise();
  }

  std::size_t Concurrency() const override { return mWorkers.size(); }

 private:
  std::shared_ptr<PoolState> mState;
  std::vector<std::thread> mWorkers;
};

class SubExecutor final : public Executor, public std::enable_shared_from_this<SubExecutor> {
 public:
  // A limit of 0 is treated as 1.
  SubExecutor(ExecutorPtr parent, std::size_t limit)
      : mParent(std::move(parent)), mLimit(limit ? limit : 1) {}

  void Execute(std::function<void()> task) override {
    bool startRunner = false;
    {
      std::lock_guard lock(mMutex);
      mTasks.push_back(std::move(task));
      // With limit 2, three quick Execute calls submit two runners, and the third task waits in
      // mTasks for one of them.
      if (mRunners < mLimit) {
        ++mRunners;
        startRunner = true;
      }
    }
    // shared_from_this keeps this object alive while a runner waits on the parent; it works only
    // because CreateSubExecutor owns it through make_shared.
    if (startRunner) mParent->Execute([self = shared_from_this()] { self->Drain(); });
  }

  void WaitIdle() override {
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [this] { return mTasks.empty() && mRunners == 0; });
    mError.Raise();
  }

  std::size_t Concurrency() const override { return std::min(mLimit, mParent->Concurrency()); }

 private:
  // One runner takes tasks until none is left; at most mLimit runners exist at a time.
  void Drain() {
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard lock(mMutex);
        if (mTasks.empty()) {
          // The runner count drops in the same locked step that finds the queue empty, so a later
          // Execute sees the free slot and starts a new runner.
          if (--mRunners == 0) mIdle.notify_all();
          return;
        }
        task = std::move(mTasks.front());
        mTasks.pop_front();
      }
      try {
        task();
      } catch (...) {
        std::lock_guard lock(mMutex);
        mError.Keep(std::current_exception());
      }
    }
  }

  ExecutorPtr mParent;
  std::size_t mLimit;
  std::mutex mMutex;
  std::condition_variable mIdle;
  std::deque<std::function<void()>> mTasks;
  std::size_t mRunners = 0;
  FirstError mError;
};

}  // namespace

std::size_t ProcessorCount() {
  unsigned n = std::thread::hardware_concurrency();
  // hardware_concurrency answers 0 when the count is unknown.
  return n ? n : 1;
}

ExecutorPtr CreateCPUBoundExecutor(std::size_t threads) {
  return std::make_shared<ThreadPool>(threads ? threads : ProcessorCount());
}

ExecutorPtr CreateSubExecutor(ExecutorPtr parent, std::size_t maxConcurrency) {
  if (!parent) parent = CreateCPUBoundExecutor();
  return std::make_shared<SubExecutor>(std::move(parent), maxConcurrency);
}

void ExecuteCPUBoundTaskOnAllProcessors(std::function<void(std::size_t, std::size_t)> const& task) {
  std::size_t count = ProcessorCount();
  std::mutex mutex;
  FirstError error;
  // Catching in every thread lets all of them end normally, so each join succeeds before the first
  // error is raised.
  auto run = [&](std::size_t index) {
    try {
      task(index, count);
    } catch (...) {
      std::lock_guard lock(mutex);
      error.Keep(std::current_exception());
    }
  };
  std::vector<std::thread> threads;
  // With 4 processors, threads run indexes 1 to 3 and the calling thread runs index 0.
  for (std::size_t i = 1; i < count; ++i) threads.emplace_back(run, i);
  run(0);
  for (auto& t : threads) t.join();
  error.Raise();
}

}  // namespace moxcore::threads
