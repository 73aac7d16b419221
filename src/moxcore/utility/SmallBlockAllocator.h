#pragma once

#include <cstddef>

namespace moxcore::utility {

// The allocator behind small containers. Blocks come from the general heap; the interface exists so
// that a pooling allocator can take its place without touching callers.
class SmallBlockAllocator {
 public:
  static void* Allocate(std::size_t size);
  static void Dispose(void* block) noexcept;
};

}  // namespace moxcore::utility
