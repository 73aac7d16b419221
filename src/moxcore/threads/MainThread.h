#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace moxcore::threads {

// The main thread runs the user interface. Jobs for it are queued from any thread and run when the
// event loop pumps the queue: the UI platforms call PumpMainThreadQueue from their loop, tests call it
// by hand. Delays are measured by the queue's clock (milliseconds), which a test may replace by a
// virtual one.

void RegisterMainThread();  // the calling thread becomes the main thread
std::thread::id GetRegisteredMainThread();
bool IsMainThread();

using MainThreadClock = std::function<std::uint64_t()>;
// Replaces the clock that stamps queued jobs; an empty function restores the steady clock.
void SetMainThreadClock(MainThreadClock clock);
std::uint64_t MainThreadNow();
// Called (on the queuing thread) whenever a job is queued, so that an event loop can wake up.
void SetMainThreadWakeFunction(std::function<void()> wake);

using JobId = std::uint64_t;
// A fresh id for queue-once jobs.
JobId NewMainThreadJobId();

void AsyncCallFromMainThread(std::function<void()> fn);
void AsyncCallFromMainThread(std::function<void()> fn, std::uint64_t delayMillis);
// Queues fn under id unless a job with that id is still pending; answers whether it was queued.
bool AsyncCallFromMainThreadOnce(JobId id, std::function<void()> fn, std::uint64_t delayMillis = 0);
// Removes the pending job with that id; answers whether there was one.
bool CancelMainThreadJob(JobId id);
bool IsMainThreadJobPending(JobId id);

// Runs, in order of due time then of queuing, every job due at now that was queued before this call
// began; jobs they queue run at a later pump. Answers the number of jobs run. A job's exception
// propagates to the caller; the jobs not yet run stay queued.
std::size_t PumpMainThreadQueue(std::uint64_t nowMillis);
std::size_t PumpMainThreadQueue();
std::size_t MainThreadQueueSize();
// The due time of the earliest pending job, or false when the queue is empty.
bool NextMainThreadDeadline(std::uint64_t& dueMillis);
// Drops every pending job (for tests and shut-down).
void ClearMainThreadQueue();

}  // namespace moxcore::threads
