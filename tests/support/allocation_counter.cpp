#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/scratch_arena.h"

namespace {

std::atomic<int> g_open{0};
std::atomic<std::size_t> g_count{0};

void Count() {
  if (g_open.load(std::memory_order_relaxed) > 0) g_count.fetch_add(1, std::memory_order_relaxed);
}

#if !PLAT_SCRATCH_ARENA

void* TryAllocate(std::size_t size) noexcept {
  Count();
  return std::malloc(size == 0 ? 1 : size);
}

void* Allocate(std::size_t size) {
  if (void* p = TryAllocate(size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Count();
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

#endif

}  // namespace

namespace testsupport {
AllocationCounter::AllocationCounter() {
  // Where the platform replaces operator new, it reports each allocation it
  // takes from the heap (memory a scratch arena serves is not the heap's).
  if constexpr (plat::ScratchArena::enabled()) plat::ScratchArena::SetHeapHook(&Count);
  g_count = 0;
  ++g_open;
}
AllocationCounter::~AllocationCounter() { --g_open; }
std::size_t AllocationCounter::count() const { return g_count.load(); }
void AllocationCounter::Reset() { g_count = 0; }
void AllocationCounter::Note() { Count(); }
}  // namespace testsupport

#if !PLAT_SCRATCH_ARENA
// Every form of new and delete goes through the same pair, so memory from one
// form is always released by a matching other (sanitizers check that).
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Optimised builds see `free` under a delete and take it for a mismatch; here
// both sides are malloc and free by construction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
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
#pragma GCC diagnostic pop
#endif
