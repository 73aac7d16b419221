#pragma once

namespace moxworkspace::workspace {

// Raises a counter for the length of a scope; the trackers use it as a re-entrancy guard.
class ScIncDec {
 public:
  explicit ScIncDec(long* counter) : mCounter(counter) {
    if (mCounter != nullptr) ++*mCounter;
  }
  virtual ~ScIncDec();
  ScIncDec(ScIncDec const&) = delete;
  ScIncDec& operator=(ScIncDec const&) = delete;

 private:
  long* mCounter;
};

}  // namespace moxworkspace::workspace
