#pragma once
// Counts C++ heap allocations while a scope is open, to show that warm
// interface frames allocate nothing. The replaced global operator new lives in
// allocation_counter.cpp and counts only while a counter is open.
#include <cstddef>

namespace guitest {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t count() const;
};

}  // namespace guitest
