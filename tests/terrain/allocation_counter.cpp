/*
 * Replaces the global operator new and delete so that a test can count the allocations its own
 * thread makes between Start and Stop. Each form of new passes through a counting helper before it
 * takes memory, and the deletes only free.
 */
#include "tests/terrain/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread, so counting needs no lock and other threads' allocations stay out of the total.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

// Counts the attempt even if it fails. Zero bytes become one, because malloc(0) may return null,
// which callers would take for failure.
void* TryAllocate(std::size_t size) noexcept {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

void* Allocate(std::size_t size) {
  if (void* p = TryAllocate(size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (counting) ++allocations;
  // Rounds up by integer division: size 20 at alignment 16 gives 35 / 16 * 16 = 32.
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace terraintest {
// Starting again discards the running total, so measurements cannot be nested.
void AllocationCounter::Start() {
  allocations = 0;
  counting = true;
}
std::size_t AllocationCounter::Stop() {
  counting = false;
  return allocations;
}
}  // namespace terraintest

// Every form of new and delete goes through the same pair, so memory from one
// form is always released by a matching other (a sanitizer checks that).
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// free accepts memory from both malloc and aligned_alloc, so the deletes can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
