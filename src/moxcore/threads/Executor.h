#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace moxcore::threads {

// Runs tasks on worker threads. A task's exception is kept and raised again by the next WaitIdle.
class Executor {
 public:
  virtual ~Executor() = default;
  virtual void Execute(std::function<void()> task) = 0;
  // Waits until every task given so far has finished. Never call it from one of its own tasks.
  virtual void WaitIdle() = 0;
  // How many tasks may run at once.
  virtual std::size_t Concurrency() const = 0;
};

using ExecutorPtr = std::shared_ptr<Executor>;

// A pool for CPU-bound work with one thread per processor (or threads, when not 0). Destroying the last
// reference finishes the queued tasks and joins the threads.
ExecutorPtr CreateCPUBoundExecutor(std::size_t threads = 0);
// Runs its tasks on parent, at most maxConcurrency at a time (1: one after another, in order).
ExecutorPtr CreateSubExecutor(ExecutorPtr parent, std::size_t maxConcurrency = 1);
// Runs task(index, count) once for each processor, in parallel, and returns when all have finished;
// the first exception of a task is raised again here.
void ExecuteCPUBoundTaskOnAllProcessors(
    std::function<void(std::size_t index, std::size_t count)> const& task);
std::size_t ProcessorCount();

}  // namespace moxcore::threads
