#pragma once
// Counts heap allocations made on this thread between Start and Stop; the
// test program replaces the global operator new to feed it.
#include <cstddef>

namespace terraintest {

class AllocationCounter {
 public:
  static void Start();
  static std::size_t Stop();
};

}  // namespace terraintest
