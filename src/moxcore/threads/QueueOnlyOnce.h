#pragma once

#include <cstdint>
#include <functional>

#include "moxcore/threads/MainThread.h"

namespace moxcore::threads {

// A job for the main thread that is pending at most once: queuing it while it waits does nothing.
// Destroying it cancels a pending run.
class QueueOnlyOnce {
 public:
  explicit QueueOnlyOnce(std::function<void()> fn);
  ~QueueOnlyOnce();
  QueueOnlyOnce(QueueOnlyOnce const&) = delete;
  QueueOnlyOnce& operator=(QueueOnlyOnce const&) = delete;

  // Answers whether it was queued (false when already pending).
  bool Queue(std::uint64_t delayMillis = 0);
  bool Cancel();
  bool IsPending() const;

 private:
  JobId mId;
  std::function<void()> mFn;
};

}  // namespace moxcore::threads
