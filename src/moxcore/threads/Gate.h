#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace moxcore::threads {

// A gate threads wait at until another thread opens it. It stays open until closed again.
class Gate {
 public:
  explicit Gate(bool open = false) : mOpen(open) {}
  Gate(Gate const&) = delete;
  Gate& operator=(Gate const&) = delete;

  void Open();
  void Close();
  bool IsOpen() const;
  void Wait() const;
  // False when the gate was still closed after timeout.
  bool WaitFor(std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mMutex;
  mutable std::condition_variable mChanged;
  bool mOpen;
};

}  // namespace moxcore::threads
