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
  void Keep(std::exception_ptr e) {
    if (!error) error = std::move(e);
  }
  void Raise() {
    if (error) {
      auto e = std::move(error);
      error = nullptr;
      std::rethrow_exception(e);
    }
  }
};

class ThreadPool final : public Executor {
 public:
  explicit ThreadPool(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) mWorkers.emplace_back([this] { Work(); });
  }

  ~ThreadPool() override {
    {
      std::lock_guard lock(mMutex);
      mStopping = true;
    }
    mWake.notify_all();
    for (auto& t : mWorkers) t.join();
  }

  void Execute(std::function<void()> task) override {
    {
      std::lock_guard lock(mMutex);
      mTasks.push_back(std::move(task));
      ++mUnfinished;
    }
    mWake.notify_one();
  }

  void WaitIdle() override {
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [this] { return mUnfinished == 0; });
    mError.Raise();
  }

  std::size_t Concurrency() const override { return mWorkers.size(); }

 private:
  void Work() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mMutex);
        mWake.wait(lock, [this] { return mStopping || !mTasks.empty(); });
        if (mTasks.empty()) return;  // stopping, and every task has been taken
        task = std::move(mTasks.front());
        mTasks.pop_front();
      }
      std::exception_ptr error;
      try {
        task();
      } catch (...) {
        error = std::current_exception();
      }
      task = nullptr;
      {
        std::lock_guard lock(mMutex);
        if (error) mError.Keep(error);
        if (--mUnfinished == 0) mIdle.notify_all();
      }
    }
  }

  std::mutex mMutex;
  std::condition_variable mWake;
  std::condition_variable mIdle;
  std::deque<std::function<void()>> mTasks;
  std::size_t mUnfinished = 0;
  bool mStopping = false;
  FirstError mError;
  std::vector<std::thread> mWorkers;
};

class SubExecutor final : public Executor, public std::enable_shared_from_this<SubExecutor> {
 public:
  SubExecutor(ExecutorPtr parent, std::size_t limit) : mParent(std::move(parent)), mLimit(limit ? limit : 1) {}

  void Execute(std::function<void()> task) override {
    bool startRunner = false;
    {
      std::lock_guard lock(mMutex);
      mTasks.push_back(std::move(task));
      if (mRunners < mLimit) {
        ++mRunners;
        startRunner = true;
      }
    }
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
  auto run = [&](std::size_t index) {
    try {
      task(index, count);
    } catch (...) {
      std::lock_guard lock(mutex);
      error.Keep(std::current_exception());
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < count; ++i) threads.emplace_back(run, i);
  run(0);
  for (auto& t : threads) t.join();
  error.Raise();
}

}  // namespace moxcore::threads
