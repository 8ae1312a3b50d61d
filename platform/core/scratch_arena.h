#pragma once
// ScratchArena: a per-thread bump allocator behind the program's global
// operator new, for short bursts of allocations made by code that cannot be
// handed an allocator of ours.
//
// Why: the terrain's polygon clipper is a prebuilt library that allocates with
// plain new and delete on every run (an edge array per outline, one node per
// output corner, growing vectors) and frees it all again at the end. Those
// blocks are large enough to make the C heap consolidate its free lists at
// every run, which cost about a quarter of a carve. Inside a scope the same
// requests are a pointer bump, and ending the scope drops them all at once.
//
// How it behaves, for every allocation in the program:
// - While a Scope is alive on a thread (and no Pause inside it), every form of
//   operator new on that thread (plain, array, nothrow, aligned) is served
//   from that thread's arena, as long as the request fits; otherwise, and on
//   every other thread, it goes to the heap as usual.
// - Every form of operator delete (sized, aligned, nothrow) of memory from any
//   thread's arena does nothing, whenever and wherever it runs; any other
//   pointer goes back to the heap. The address alone decides, so memory freed
//   after its scope ended, or freed on another thread, is handled right.
// - When a thread's outermost Scope ends, its arena is emptied: nothing
//   allocated inside a scope may be used after the scope ends. A scope is for
//   work whose every allocation dies with it, such as an object built and
//   destroyed inside the scope; results that must outlive it are copied out
//   under a Pause, which sends allocations to the heap again for its lifetime.
//
// Where the operators are not replaced, scopes and pauses do nothing and every
// allocation is the heap's: under the sanitizers (which put their own operator
// new in place to check every allocation) and off Linux (the browser build).
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLAT_SCRATCH_ARENA 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(hwaddress_sanitizer)
#define PLAT_SCRATCH_ARENA 0
#endif
#endif
#ifndef PLAT_SCRATCH_ARENA
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define PLAT_SCRATCH_ARENA 1
#else
#define PLAT_SCRATCH_ARENA 0
#endif
#endif

namespace plat {

class ScratchArena {
 public:
  // Serves this thread's allocations from its arena while alive; the
  // outermost one empties the arena when it ends.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    [[maybe_unused]] bool wasServing_;  // (unused where the operators are not replaced)
  };

  // Inside a scope: this thread's allocations go to the heap while alive.
  class Pause {
   public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    [[maybe_unused]] bool wasServing_;  // (unused where the operators are not replaced)
  };

  // Whether the global operators are replaced in this build.
  static constexpr bool enabled() { return PLAT_SCRATCH_ARENA != 0; }
  // Whether `p` lies in some thread's arena.
  static bool Owns(const void* p);
  // Whether this thread's allocations come from its arena right now.
  static bool Serving();
  // Bytes of this thread's arena handed out since it was last emptied.
  static std::size_t Used();
  // Each thread's arena holds this much; a request that no longer fits goes to the heap.
  static constexpr std::size_t kCapacity = std::size_t(2) << 20;

  // Called by the replaced operator new for every allocation it takes from
  // the heap, on the allocating thread (tests count allocations with it).
  using HeapHook = void (*)();
  static void SetHeapHook(HeapHook hook);
};

}  // namespace plat
