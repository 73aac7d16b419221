/*
 * Each object draws its own id at construction and queues, cancels and queries its job under that
 * id. The queued job calls mFn through this, and the destructor cancels any run still pending.
 */
#include "moxcore/threads/QueueOnlyOnce.h"

namespace moxcore::threads {

QueueOnlyOnce::QueueOnlyOnce(std::function<void()> fn) : mId(NewMainThreadJobId()), mFn(std::move(fn)) {}

QueueOnlyOnce::~QueueOnlyOnce() {
  CancelMainThreadJob(mId);
}

bool QueueOnlyOnce::Queue(std::uint64_t delayMillis) {
  return AsyncCallFromMainThreadOnce(
      mId, [this] { mFn(); }, delayMillis);
}

bool QueueOnlyOnce::Cancel() {
  return CancelMainThreadJob(mId);
}

bool QueueOnlyOnce::IsPending() const {
  return IsMainThreadJobPending(mId);
}

}  // namespace moxcore::threads
