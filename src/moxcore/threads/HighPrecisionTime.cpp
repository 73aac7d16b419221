/*
 * Reads steady_clock as nanoseconds since its epoch; only differences between two readings carry
 * meaning.
 */
#include "moxcore/threads/HighPrecisionTime.h"

#include <chrono>

namespace moxcore::threads {

HighPrecisionTime::Ticks HighPrecisionTime::GetTickCount() {
  return static_cast<Ticks>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

}  // namespace moxcore::threads
