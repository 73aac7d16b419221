/*
 * Accumulates per-name call counts, total and longest durations in one mutex-guarded map owned by
 * a singleton built on first use; Scope times its own lifetime and records into it on destruction,
 * and GetEntries hands back sorted copies.
 */
#include "moxui/sharedui/CodeProfiler.h"

#include <algorithm>

namespace moxui::sharedui {

CodeProfiler& CodeProfiler::Instance() {
  static CodeProfiler profiler;
  return profiler;
}

void CodeProfiler::Record(std::string const& name, std::uint64_t nanos) {
  std::lock_guard lock(mMutex);
  auto it = mEntries.find(name);
  // The first time a name is seen it gets a zeroed entry carrying the name.
  if (it == mEntries.end()) it = mEntries.emplace(name, Entry{name}).first;
  Entry& e = it->second;
  ++e.calls;
  e.totalNanos += nanos;
  e.maxNanos = std::max(e.maxNanos, nanos);
}

std::vector<CodeProfiler::Entry> CodeProfiler::GetEntries() const {
  std::vector<Entry> entries;
  {
    std::lock_guard lock(mMutex);
    for (auto const& [name, e] : mEntries) entries.push_back(e);
  }
  // Sorted on copies outside the lock; the stable sort keeps the map's name order among equal
  // totals.
  std::stable_sort(entries.begin(), entries.end(),
                   [](Entry const& a, Entry const& b) { return a.totalNanos > b.totalNanos; });
  return entries;
}

void CodeProfiler::Reset() {
  std::lock_guard lock(mMutex);
  mEntries.clear();
}

CodeProfiler::Scope::Scope(std::string name)
    : mName(std::move(name)), mStart(moxcore::HighPrecisionTime::GetTickCount()) {}

CodeProfiler::Scope::~Scope() {
  // Ticks are converted to nanoseconds only here, once per measured scope.
  auto ticks = moxcore::HighPrecisionTime::GetTickCount() - mStart;
  Instance().Record(mName, moxcore::HighPrecisionTime::ConvertToNanos(ticks));
}

}  // namespace moxui::sharedui
