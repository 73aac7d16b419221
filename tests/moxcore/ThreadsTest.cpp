/*
 * Tests the main-thread job queue, QueueOnlyOnce, the executors, Gate and the tick conversions.
 * The MainQueue fixture replaces the queue's clock with an atomic that the test sets by hand, so a
 * delayed job becomes due only when the test moves mNow forward. Each pump runs the due jobs on
 * the calling thread and returns how many ran. Executor tests check the totals, the order, the
 * peak concurrency and how a failure is reported, using atomics and a mutex because the tasks run
 * on pool threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "moxcore/threads/Executor.h"
#include "moxcore/threads/Gate.h"
#include "moxcore/threads/HighPrecisionTime.h"
#include "moxcore/threads/MainThread.h"
#include "moxcore/threads/QueueOnlyOnce.h"

using namespace moxcore::threads;

namespace {

// Drives the main-thread queue by a clock the test moves by hand.
class MainQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared first so that jobs left over from an earlier test cannot run here and upset the
    // counts.
    ClearMainThreadQueue();
    // The clock starts at 1000, so a job queued with a delay of 50 is due at 1050.
    SetMainThreadClock([this] { return mNow.load(); });
    // Registers the test thread as the main thread, so IsMainThread is true here and false on
    // worker threads.
    RegisterMainThread();
  }
  void TearDown() override {
    ClearMainThreadQueue();
    // The clock lambda captures this, so it must be removed before the fixture is destroyed.
    SetMainThreadClock(nullptr);
  }
  std::atomic<std::uint64_t> mNow{1000};
};

TEST_F(MainQueue, JobsRunInOrderOnlyWhenPumpedAndDelayedJobsWaitForTheClock) {
  std::vector<std::string> ran;
  // Queued first but due at 1050, so the two jobs queued after it run before it.
  AsyncCallFromMainThread([&] { ran.push_back("late"); }, 50);
  AsyncCallFromMainThread([&] { ran.push_back("first"); });
  AsyncCallFromMainThread([&] { ran.push_back("second"); });
  EXPECT_TRUE(ran.empty());
  std::uint64_t due = 0;
  ASSERT_TRUE(NextMainThreadDeadline(due));
  // The immediate jobs are due at the current time, so the earliest deadline is 1000 and not 1050.
  EXPECT_EQ(due, 1000u);
  EXPECT_EQ(PumpMainThreadQueue(mNow), 2u);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  // One tick before the delayed job is due, so the pump runs nothing.
  mNow = 1049;
  EXPECT_EQ(PumpMainThreadQueue(mNow), 0u);
  mNow = 1050;
  // With no argument the pump reads the installed clock, which now returns 1050.
  EXPECT_EQ(PumpMainThreadQueue(), 1u);
  EXPECT_EQ(ran.back(), "late");
  EXPECT_FALSE(NextMainThreadDeadline(due));
}

TEST_F(MainQueue, JobsQueuedByAJobRunAtTheNextPump) {
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // The job queues a copy of itself while the pump is running, and that copy waits for the next
    // pump instead of running in this one.
    AsyncCallFromMainThread(again);
  };
  AsyncCallFromMainThread(again);
  EXPECT_EQ(PumpMainThreadQueue(mNow), 1u);
  EXPECT_EQ(PumpMainThreadQueue(mNow), 1u);
  EXPECT_EQ(runs, 2);
  // A copy of the job is still queued and refers to locals of this test, so it is dropped here.
  ClearMainThreadQueue();
}

TEST_F(MainQueue, QueueOnceRunsOnceWhilePendingAndAgainAfterwards) {
  int runs = 0;
  {
    QueueOnlyOnce refresh([&] { ++runs; });
    EXPECT_TRUE(refresh.Queue(100));
    // While the first job is pending, later calls add nothing and return false, whatever delay
    // they ask for.
    EXPECT_FALSE(refresh.Queue(100));
    EXPECT_FALSE(refresh.Queue(0));
    EXPECT_TRUE(refresh.IsPending());
    // Reaches 1100, the time at which the pending job is due.
    mNow += 100;
    EXPECT_EQ(PumpMainThreadQueue(mNow), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(refresh.IsPending());
    EXPECT_TRUE(refresh.Queue(100));
  }
  // Destroyed while pending: the job is gone with it.
  EXPECT_EQ(MainThreadQueueSize(), 0u);
  mNow += 1000;
  EXPECT_EQ(PumpMainThreadQueue(mNow), 0u);
  EXPECT_EQ(runs, 1);
}

// Each job queued from another thread calls the wake function once, so 100 jobs give 100 wakes.
TEST_F(MainQueue, JobsFromOtherThreadsArriveAndWakeTheLoop) {
  std::atomic<int> wakes{0};
  SetMainThreadWakeFunction([&] { ++wakes; });
  std::atomic<int> ran{0};
  bool otherIsMain = true;
  std::thread worker([&] {
    otherIsMain = IsMainThread();
    // A job that ran off the main thread would add 1000, so a total of exactly 100 shows that
    // every job ran on the main thread.
    for (int i = 0; i < 100; ++i) AsyncCallFromMainThread([&] { ran += IsMainThread() ? 1 : 1000; });
  });
  // Joined before otherIsMain is read, because the worker thread writes it.
  worker.join();
  // Cleared before wakes goes out of scope, since the wake function refers to it.
  SetMainThreadWakeFunction(nullptr);
  EXPECT_FALSE(otherIsMain);
  EXPECT_EQ(GetRegisteredMainThread(), std::this_thread::get_id());
  EXPECT_EQ(wakes, 100);
  EXPECT_EQ(PumpMainThreadQueue(mNow), 100u);
  EXPECT_EQ(ran, 100);
}

TEST_F(MainQueue, AFailingJobLeavesTheOthersQueued) {
  int ran = 0;
  AsyncCallFromMainThread([] { throw std::runtime_error("job failed"); });
  AsyncCallFromMainThread([&] { ++ran; });
  // The exception leaves the pump, and the job queued after the failing one stays queued.
  EXPECT_THROW(PumpMainThreadQueue(mNow), std::runtime_error);
  EXPECT_EQ(PumpMainThreadQueue(mNow), 1u);
  EXPECT_EQ(ran, 1);
}

TEST(Executors, PoolRunsEveryTaskAndReportsFailures) {
  auto pool = CreateCPUBoundExecutor(3);
  EXPECT_EQ(pool->Concurrency(), 3u);
  std::atomic<int> sum{0};
  for (int i = 1; i <= 1000; ++i) pool->Execute([&sum, i] { sum += i; });
  pool->WaitIdle();
  // The sum of 1 to 1000 is 1000 * 1001 / 2 = 500500.
  EXPECT_EQ(sum, 500500);
  pool->Execute([] { throw std::runtime_error("task failed"); });
  // A task's exception is rethrown by WaitIdle, and a second WaitIdle finds nothing left to
  // report.
  EXPECT_THROW(pool->WaitIdle(), std::runtime_error);
  EXPECT_NO_THROW(pool->WaitIdle()) << "a failure is reported once";
}

TEST(Executors, SubExecutorLimitsConcurrencyAndKeepsOrderWhenSerial) {
  auto pool = CreateCPUBoundExecutor(4);
  auto serial = CreateSubExecutor(pool, 1);
  std::mutex m;
  std::vector<int> order;
  std::atomic<int> running{0}, maxRunning{0};
  for (int i = 0; i < 200; ++i) {
    serial->Execute([&, i] {
      int now = ++running;
      int seen = maxRunning;
      // Records the peak number of running tasks: on failure compare_exchange_weak reloads seen,
      // and the loop stops once the stored peak is at least now.
      while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {
      }
      {
        std::lock_guard lock(m);
        order.push_back(i);
      }
      --running;
    });
  }
  serial->WaitIdle();
  EXPECT_EQ(maxRunning, 1);
  ASSERT_EQ(order.size(), 200u);
  // With a limit of 1 the tasks must also run in the order in which they were submitted.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);

  auto two = CreateSubExecutor(pool, 2);
  running = 0;
  maxRunning = 0;
  Gate gate;
  for (int i = 0; i < 8; ++i) {
    two->Execute([&] {
      int now = ++running;
      int seen = maxRunning;
      while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {
      }
      // The gate is never opened, so each task sleeps for 20 ms and overlaps with the others.
      gate.WaitFor(std::chrono::milliseconds(20));
      --running;
    });
  }
  two->WaitIdle();
  // The limit is only an upper bound, because fewer tasks may happen to overlap.
  EXPECT_LE(maxRunning, 2);
}

TEST(Executors, APoolMayBeReleasedByItsOwnLastTask) {
  // Repeated so that the last release falls at different moments relative to the task.
  for (int round = 0; round < 20; ++round) {
    Gate done;
    auto pool = CreateCPUBoundExecutor(2);
    auto serial = CreateSubExecutor(pool, 1);
    pool.reset();
    // The runner holds the only path to the pool once the test lets go of serial.
    serial->Execute([&done] { done.Open(); });
    // After this, the queued task and the runner are all that keep the pool alive.
    serial.reset();
    EXPECT_TRUE(done.WaitFor(std::chrono::seconds(10)));
  }
}

TEST(Executors, AllProcessorsRunOnceEach) {
  std::mutex m;
  std::set<std::size_t> indices;
  std::size_t total = 0;
  ExecuteCPUBoundTaskOnAllProcessors([&](std::size_t index, std::size_t count) {
    std::lock_guard lock(m);
    indices.insert(index);
    total = count;
  });
  EXPECT_EQ(total, ProcessorCount());
  EXPECT_EQ(indices.size(), total);
  // An exception thrown by one processor's call is rethrown by ExecuteCPUBoundTaskOnAllProcessors.
  EXPECT_THROW(ExecuteCPUBoundTaskOnAllProcessors([](std::size_t index, std::size_t) {
                 if (index == 0) throw std::runtime_error("one failed");
               }),
               std::runtime_error);
}

TEST(Gate, OpensForWaitersAndStaysOpenUntilClosed) {
  Gate gate;
  EXPECT_FALSE(gate.IsOpen());
  // A closed gate makes WaitFor time out and return false.
  EXPECT_FALSE(gate.WaitFor(std::chrono::milliseconds(1)));
  std::atomic<bool> passed{false};
  std::thread waiter([&] {
    gate.Wait();
    passed = true;
  });
  gate.Open();
  waiter.join();
  EXPECT_TRUE(passed);
  // The gate stays open after the waiter has passed, so a zero-length wait succeeds.
  EXPECT_TRUE(gate.WaitFor(std::chrono::milliseconds(0)));
  gate.Close();
  EXPECT_FALSE(gate.IsOpen());
}

TEST(HighPrecisionTime, TicksAreMonotonicNanoseconds) {
  auto a = HighPrecisionTime::GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  auto b = HighPrecisionTime::GetTickCount();
  // Ticks are in the timer's own units, so the 2 ms sleep is converted from nanoseconds before it
  // is compared.
  EXPECT_GE(b - a, HighPrecisionTime::ConvertFromNanos(2000000));
  // 5,000,000 ns is 5 ms.
  EXPECT_EQ(HighPrecisionTime::ConvertToMillis(HighPrecisionTime::ConvertFromNanos(5000000)), 5u);
}

}  // namespace
