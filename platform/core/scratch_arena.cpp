#include "platform/core/scratch_arena.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if PLAT_SCRATCH_ARENA
#include <sys/mman.h>
#endif

namespace plat {

#if PLAT_SCRATCH_ARENA
namespace {

// Threads that may hold an arena at once; a thread beyond them uses the heap.
constexpr std::size_t kSlots = 8;
constexpr std::size_t kReserve = kSlots * ScratchArena::kCapacity;
// Larger alignments than a page are left to the heap (the range is only page-aligned).
constexpr std::size_t kMaxArenaAlign = 4096;

// Every arena is cut from this one range, reserved on first use and never
// given back, so a single comparison tells arena memory from the heap's on
// any thread at any time. Pages are only backed once written.
std::atomic<char*> g_base{nullptr};
std::atomic<ScratchArena::HeapHook> g_heapHook{nullptr};

std::mutex g_slotsMutex;
bool g_slotTaken[kSlots] = {};
bool g_reserveFailed = false;

// Trivially destructible, so operator new may still read it while the
// thread's other thread_local objects are being destroyed.
struct ThreadArena {
  char* begin = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  int depth = 0;
  int slot = -1;
  bool serving = false;
  bool unavailable = false;  // no slot could be had: this thread stays on the heap
};
constinit thread_local ThreadArena t_arena;

void ReleaseSlot(int slot) {
  const std::lock_guard<std::mutex> lock(g_slotsMutex);
  g_slotTaken[slot] = false;
}

// Gives the slot back when its thread ends. Memory still pointed to from
// elsewhere stays in the reserved range, so freeing it later is still a no-op.
struct SlotReturn {
  ~SlotReturn() {
    if (t_arena.slot >= 0) ReleaseSlot(t_arena.slot);
    t_arena = ThreadArena{};
    t_arena.unavailable = true;
  }
};

bool AcquireSlot(ThreadArena& a) {
  int slot = -1;
  char* base = nullptr;
  {
    const std::lock_guard<std::mutex> lock(g_slotsMutex);
    base = g_base.load(std::memory_order_relaxed);
    if (base == nullptr && !g_reserveFailed) {
      void* p = mmap(nullptr, kReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (p == MAP_FAILED) {
        g_reserveFailed = true;
      } else {
        base = static_cast<char*>(p);
        g_base.store(base, std::memory_order_release);
      }
    }
    if (base != nullptr)
      for (std::size_t i = 0; i < kSlots; ++i)
        if (!g_slotTaken[i]) {
          g_slotTaken[i] = true;
          slot = static_cast<int>(i);
          break;
        }
  }
  if (slot < 0) {
    a.unavailable = true;
    return false;
  }
  thread_local SlotReturn slotReturn;  // constructed here, on the slot's first use
  (void)slotReturn;
  a.slot = slot;
  a.begin = a.next = base + static_cast<std::size_t>(slot) * ScratchArena::kCapacity;
  a.end = a.begin + ScratchArena::kCapacity;
  return true;
}

constexpr std::size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// Every request is rounded up to whole grains, so the next free byte always
// has the default alignment. A zero-byte request still gets an address of its own.
std::size_t Grains(std::size_t size) { return (size + (size == 0) + kGrain - 1) & ~(kGrain - 1); }

void* TryArena(std::size_t size) noexcept {
  ThreadArena& a = t_arena;
  if (!a.serving || size > ScratchArena::kCapacity) return nullptr;
  const std::size_t take = Grains(size);
  if (take > static_cast<std::size_t>(a.end - a.next)) return nullptr;
  void* p = a.next;
  a.next += take;
  return p;
}

void* TryArenaAligned(std::size_t size, std::size_t align) noexcept {
  ThreadArena& a = t_arena;
  if (!a.serving || size > ScratchArena::kCapacity || align > kMaxArenaAlign) return nullptr;
  const std::size_t skip = (align - reinterpret_cast<std::uintptr_t>(a.next) % align) % align;
  const std::size_t take = skip + Grains(size);
  if (take > static_cast<std::size_t>(a.end - a.next)) return nullptr;
  void* p = a.next + skip;
  a.next += take;
  return p;
}

void NoteHeap() noexcept {
  if (const ScratchArena::HeapHook hook = g_heapHook.load(std::memory_order_relaxed)) hook();
}

[[noreturn]] void OutOfMemory() { throw std::bad_alloc(); }

// The standard's loop: try, call the new handler while there is one, else throw.
void* HeapAllocate(std::size_t size) {
  NoteHeap();
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) OutOfMemory();
    handler();
  }
}

void* HeapAllocateAligned(std::size_t size, std::size_t align) {
  NoteHeap();
  if (size == 0) size = 1;
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (size > SIZE_MAX - align) OutOfMemory();
  size = (size + align - 1) / align * align;
  for (;;) {
    if (void* p = std::aligned_alloc(align, size)) return p;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) OutOfMemory();
    handler();
  }
}

void* Allocate(std::size_t size) {
  if (void* p = TryArena(size)) return p;
  return HeapAllocate(size);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  const auto a = static_cast<std::size_t>(align);
  if (void* p = TryArenaAligned(size, a)) return p;
  return HeapAllocateAligned(size, a);
}

void Release(void* p) noexcept {
  if (p == nullptr || ScratchArena::Owns(p)) return;
  std::free(p);
}

}  // namespace

ScratchArena::Scope::Scope() : wasServing_(t_arena.serving) {
  ThreadArena& a = t_arena;
  ++a.depth;
  if (a.begin == nullptr && (a.unavailable || !AcquireSlot(a))) return;
  a.serving = true;
}

ScratchArena::Scope::~Scope() {
  ThreadArena& a = t_arena;
  a.serving = wasServing_;
  if (--a.depth == 0) a.next = a.begin;
}

ScratchArena::Pause::Pause() : wasServing_(t_arena.serving) { t_arena.serving = false; }
ScratchArena::Pause::~Pause() { t_arena.serving = wasServing_; }

bool ScratchArena::Owns(const void* p) {
  const char* base = g_base.load(std::memory_order_acquire);
  return base != nullptr &&
         reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(base) < kReserve;
}

bool ScratchArena::Serving() { return t_arena.serving; }
std::size_t ScratchArena::Used() { return static_cast<std::size_t>(t_arena.next - t_arena.begin); }
void ScratchArena::SetHeapHook(HeapHook hook) { g_heapHook.store(hook, std::memory_order_relaxed); }

#else  // the heap serves everything; scopes and pauses only keep their shape

ScratchArena::Scope::Scope() : wasServing_(false) {}
ScratchArena::Scope::~Scope() = default;
ScratchArena::Pause::Pause() : wasServing_(false) {}
ScratchArena::Pause::~Pause() = default;
bool ScratchArena::Owns(const void*) { return false; }
bool ScratchArena::Serving() { return false; }
std::size_t ScratchArena::Used() { return 0; }
void ScratchArena::SetHeapHook(HeapHook) {}

#endif

}  // namespace plat

#if PLAT_SCRATCH_ARENA
// The program's operator new and delete: every form goes through the same
// pair, so memory from one form is always released by a matching other.
void* operator new(std::size_t size) { return plat::Allocate(size); }
void* operator new[](std::size_t size) { return plat::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return plat::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return plat::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return plat::AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return plat::AllocateAligned(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return plat::AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return plat::AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
// Optimised builds see `free` under a delete and take it for a mismatch; here
// both sides are the heap's malloc and free, or the arena, by construction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { plat::Release(p); }
void operator delete[](void* p) noexcept { plat::Release(p); }
void operator delete(void* p, std::size_t) noexcept { plat::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { plat::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { plat::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { plat::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { plat::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { plat::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { plat::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { plat::Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { plat::Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { plat::Release(p); }
#pragma GCC diagnostic pop
#endif
