#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "moxcore/threads/HighPrecisionTime.h"

namespace moxui::sharedui {

// Process-wide counts and times of named stretches of code, measured from any thread:
//   { CodeProfiler::Scope scope("Layout"); ... }
// The console's code profiler view shows them.
class CodeProfiler {
 public:
  struct Entry {
    std::string name;
    std::uint64_t calls = 0;
    std::uint64_t totalNanos = 0;
    std::uint64_t maxNanos = 0;
  };

  static CodeProfiler& Instance();

  void Record(std::string const& name, std::uint64_t nanos);
  // Every entry, the most time first (then by name).
  std::vector<Entry> GetEntries() const;
  void Reset();

  // Measures from construction to destruction.
  class Scope {
   public:
    explicit Scope(std::string name);
    ~Scope();
    Scope(Scope const&) = delete;
    Scope& operator=(Scope const&) = delete;

   private:
    std::string mName;
    moxcore::HighPrecisionTime::Ticks mStart;
  };

 private:
  mutable std::mutex mMutex;
  std::map<std::string, Entry, std::less<>> mEntries;
};

}  // namespace moxui::sharedui
