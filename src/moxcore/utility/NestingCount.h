#pragma once

namespace moxcore::utility {

// A count of nested begins and ends, for states that hold while any caller holds them (layout disabled,
// redraws suspended, a re-entrancy shield). It never goes below zero: an end without its begin is ignored,
// so one stray end cannot leave the state switched the other way for good.
class NestingCount {
 public:
  void Begin() { ++mDepth; }
  // Answers whether this end closed the outermost begin; an unpaired end changes nothing and answers false.
  bool End() {
    if (mDepth == 0) return false;
    return --mDepth == 0;
  }
  bool IsHeld() const { return mDepth > 0; }
  long GetDepth() const { return mDepth; }

 private:
  long mDepth = 0;
};

// Holds one level of a nesting count for the length of a scope, whatever way the scope is left.
class NestingScope {
 public:
  explicit NestingScope(NestingCount& count) : mCount(count) { mCount.Begin(); }
  ~NestingScope() { mCount.End(); }
  NestingScope(NestingScope const&) = delete;
  NestingScope& operator=(NestingScope const&) = delete;

  // Whether no other scope of the same count was open when this one opened.
  bool IsOutermost() const { return mCount.GetDepth() == 1; }

 private:
  NestingCount& mCount;
};

}  // namespace moxcore::utility
