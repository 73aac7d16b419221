#pragma once

#include <cstdint>

namespace moxcore::threads {

// A steady, monotonic clock for measuring intervals. Ticks count nanoseconds from an arbitrary start.
struct HighPrecisionTime {
  using Ticks = std::uint64_t;
  static constexpr Ticks kTicksPerSecond = 1000000000ull;

  static Ticks GetTickCount();
  static constexpr Ticks ConvertFromNanos(std::uint64_t nanos) { return nanos; }
  static constexpr std::uint64_t ConvertToNanos(Ticks ticks) { return ticks; }
  static constexpr std::uint64_t ConvertToMillis(Ticks ticks) { return ticks / 1000000ull; }
  static constexpr double ConvertToSeconds(Ticks ticks) { return static_cast<double>(ticks) / 1e9; }
};

}  // namespace moxcore::threads

namespace moxcore {
using threads::HighPrecisionTime;
}
