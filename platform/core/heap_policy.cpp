#include "platform/core/heap_policy.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plat::HeapPolicy {

bool ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // Setting the threshold by hand also stops the library adjusting it, and
  // freed memory at the heap's top above twice the threshold is trimmed.
  return mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes) == 1 && mallopt(M_TRIM_THRESHOLD, 2 * kOwnMappingBytes) == 1;
#else
  return false;
#endif
}

}  // namespace plat::HeapPolicy
