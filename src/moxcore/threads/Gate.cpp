/*
 * A boolean under a mutex, with a condition variable that wakes waiters when it turns true.
 */
#include "moxcore/threads/Gate.h"

namespace moxcore::threads {

void Gate::Open() {
  {
    std::lock_guard lock(mMutex);
    mOpen = true;
  }
  mChanged.notify_all();
}

// No notify is needed, because waiters only wait for an open gate.
void Gate::Close() {
  std::lock_guard lock(mMutex);
  mOpen = false;
}

bool Gate::IsOpen() const {
  std::lock_guard lock(mMutex);
  return mOpen;
}

void Gate::Wait() const {
  std::unique_lock lock(mMutex);
  mChanged.wait(lock, [this] { return mOpen; });
}

bool Gate::WaitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mMutex);
  // The predicate's value is returned, so this answers true if the gate opened before the timeout.
  return mChanged.wait_for(lock, timeout, [this] { return mOpen; });
}

}  // namespace moxcore::threads
