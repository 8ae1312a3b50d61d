#pragma once
// Counts C++ heap allocations while a counter is open, to show that a warm
// path (a tween step, a physics step, a carve, a frame) allocates nothing.
// The replaced global operator new and delete live in allocation_counter.cpp
// (or, where the platform replaces them for its scratch arena, there: they
// then report every allocation they take from the heap to the counter);
// a test program that uses the counter links them, and they only count while
// a counter is open (on any thread), then forward to malloc and free.
#include <cstddef>

namespace testsupport {

class AllocationCounter {
 public:
  AllocationCounter();  // opens, from zero
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::size_t count() const;
  void Reset();
  // Counts an allocation made outside operator new (a library's own allocator hook).
  static void Note();
};

}  // namespace testsupport
