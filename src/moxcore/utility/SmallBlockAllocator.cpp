/*
 * Forwards to the global operator new and delete; a zero size is requested as one byte.
 */
#include "moxcore/utility/SmallBlockAllocator.h"

#include <new>

namespace moxcore::utility {

void* SmallBlockAllocator::Allocate(std::size_t size) {
  return ::operator new(size == 0 ? 1 : size);
}

void SmallBlockAllocator::Dispose(void* block) noexcept {
  ::operator delete(block);
}

}  // namespace moxcore::utility
