/*
 * Routes the replaced global allocation operators through malloc and free, adding to a
 * process-wide atomic total while at least one counter is open. Constructing a counter opens the
 * gate and destroying it closes it again.
 */
#include "tests/gui/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> g_open{0};
std::atomic<std::size_t> g_count{0};

void* AllocateOrNull(std::size_t n) noexcept {
  if (g_open.load(std::memory_order_relaxed) > 0) g_count.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which Allocate would take for exhausted memory and throw, so a
  // request for zero bytes asks for one.
  return std::malloc(n ? n : 1);
}
void* Allocate(std::size_t n) {
  if (void* p = AllocateOrNull(n)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, so that all of them pair with the same free
// (sanitizers check that new and delete match).
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace guitest {
AllocationCounter::AllocationCounter() {
  // The total is shared, so opening a second counter inside another restarts the outer one's count
  // as well.
  g_count = 0;
  ++g_open;
}
AllocationCounter::~AllocationCounter() { --g_open; }
std::size_t AllocationCounter::count() const { return g_count.load(); }
}  // namespace guitest
