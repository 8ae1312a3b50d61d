// The scratch arena behind the global operator new: what a scope serves, what
// it hands back to the heap, and that every form of new and delete stays
// right around it, on this thread and on others.
#include "platform/core/scratch_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "tests/support/allocation_counter.h"

namespace {
using plat::ScratchArena;

struct alignas(64) Wide {
  char bytes[100];
};

bool AlignedTo(const void* p, std::size_t a) { return reinterpret_cast<std::uintptr_t>(p) % a == 0; }

#define SKIP_WITHOUT_ARENA() \
  if (!ScratchArena::enabled()) GTEST_SKIP() << "operator new is not replaced in this build"

TEST(ScratchArena, EveryFormOfNewIsServedInsideAScopeAndTheHeapsOutside) {
  SKIP_WITHOUT_ARENA();
  // Heap memory from before the scope, freed inside it, goes back to the heap.
  int* before = new int(1);
  EXPECT_FALSE(ScratchArena::Owns(before));
  {
    const ScratchArena::Scope scope;
    EXPECT_TRUE(ScratchArena::Serving());
    struct Case {
      const char* form;
      void* p;
      std::size_t align;
    };
    const std::vector<Case> cases = {
        {"new", ::operator new(24), __STDCPP_DEFAULT_NEW_ALIGNMENT__},
        {"new[]", ::operator new[](40), __STDCPP_DEFAULT_NEW_ALIGNMENT__},
        {"nothrow new", ::operator new(8, std::nothrow), __STDCPP_DEFAULT_NEW_ALIGNMENT__},
        {"nothrow new[]", ::operator new[](8, std::nothrow), __STDCPP_DEFAULT_NEW_ALIGNMENT__},
        {"aligned new", ::operator new(100, std::align_val_t{64}), 64},
        {"aligned new[]", ::operator new[](300, std::align_val_t{256}), 256},
        {"aligned nothrow new", ::operator new(10, std::align_val_t{128}, std::nothrow), 128},
        {"zero bytes", ::operator new(0), __STDCPP_DEFAULT_NEW_ALIGNMENT__},
        {"zero bytes again", ::operator new(0), __STDCPP_DEFAULT_NEW_ALIGNMENT__},
    };
    for (const Case& c : cases) {
      EXPECT_TRUE(ScratchArena::Owns(c.p)) << c.form;
      EXPECT_TRUE(AlignedTo(c.p, c.align)) << c.form;
    }
    EXPECT_NE(cases[7].p, cases[8].p) << "every allocation has an address of its own";
    auto wide = std::make_unique<Wide>();
    EXPECT_TRUE(ScratchArena::Owns(wide.get()));
    EXPECT_TRUE(AlignedTo(wide.get(), 64));
    EXPECT_GT(ScratchArena::Used(), 0u);
    // Deleting arena memory by any form does nothing; the heap pointer is freed.
    ::operator delete(cases[0].p, 24);
    ::operator delete[](cases[1].p);
    ::operator delete(cases[2].p, std::nothrow);
    ::operator delete[](cases[3].p, std::nothrow);
    ::operator delete(cases[4].p, 100, std::align_val_t{64});
    ::operator delete[](cases[5].p, std::align_val_t{256});
    ::operator delete(cases[6].p, std::align_val_t{128}, std::nothrow);
    ::operator delete(cases[7].p);
    delete before;
  }
  EXPECT_FALSE(ScratchArena::Serving());
  EXPECT_EQ(ScratchArena::Used(), 0u);
  auto after = std::make_unique<int>(2);
  EXPECT_FALSE(ScratchArena::Owns(after.get()));
}

TEST(ScratchArena, TheOutermostScopeEmptiesTheArenaAndAPauseKeepsToTheHeap) {
  SKIP_WITHOUT_ARENA();
  void* first = nullptr;
  std::vector<int>* kept = nullptr;
  {
    const ScratchArena::Scope outer;
    first = ::operator new(64);
    {
      const ScratchArena::Scope inner;
      EXPECT_TRUE(ScratchArena::Owns(::operator new(64)));
    }
    EXPECT_TRUE(ScratchArena::Serving()) << "an inner scope leaves the outer one serving";
    EXPECT_GE(ScratchArena::Used(), 128u) << "an inner scope does not empty the arena";
    {
      const ScratchArena::Pause pause;
      EXPECT_FALSE(ScratchArena::Serving());
      kept = new std::vector<int>(1000, 7);
      EXPECT_FALSE(ScratchArena::Owns(kept));
      EXPECT_FALSE(ScratchArena::Owns(kept->data()));
      {
        const ScratchArena::Scope inPause;
        EXPECT_TRUE(ScratchArena::Owns(::operator new(8))) << "a scope inside a pause serves again";
      }
      EXPECT_FALSE(ScratchArena::Serving());
    }
    EXPECT_TRUE(ScratchArena::Serving());
  }
  // The next scope starts again where the first one did, and what the pause
  // made outlives both untouched.
  {
    const ScratchArena::Scope again;
    void* reused = ::operator new(64);
    EXPECT_EQ(reused, first);
    std::memset(reused, 0x5a, 64);
    for (int i = 0; i < 200; ++i) std::memset(::operator new(4096), 0x3c, 4096);
  }
  ASSERT_EQ(kept->size(), 1000u);
  for (int v : *kept) ASSERT_EQ(v, 7);
  delete kept;
  // Arena memory freed after its scope ended is still left alone.
  ::operator delete(first);
}

TEST(ScratchArena, RequestsTooLargeForTheArenaGoToTheHeap) {
  SKIP_WITHOUT_ARENA();
  const ScratchArena::Scope scope;
  void* huge = ::operator new(ScratchArena::kCapacity + 1);
  EXPECT_FALSE(ScratchArena::Owns(huge));
  ::operator delete(huge);
  void* overAligned = ::operator new(16, std::align_val_t{8192});
  EXPECT_FALSE(ScratchArena::Owns(overAligned));
  EXPECT_TRUE(AlignedTo(overAligned, 8192));
  ::operator delete(overAligned, std::align_val_t{8192});
  // Filling the arena: once a request no longer fits, the heap takes over.
  std::vector<void*> heap;
  {
    const ScratchArena::Pause pause;
    heap.reserve(64);
  }
  for (int i = 0; i < 64 && heap.size() < 4; ++i) {
    void* p = ::operator new(ScratchArena::kCapacity / 16);
    if (!ScratchArena::Owns(p)) heap.push_back(p);
  }
  ASSERT_FALSE(heap.empty()) << "a full arena still served";
  for (void* p : heap) ::operator delete(p);
}

TEST(ScratchArena, EachThreadHasItsOwnArenaAndFreesAnyonesMemoryRight) {
  SKIP_WITHOUT_ARENA();
  const ScratchArena::Scope scope;
  void* mine = ::operator new(32);
  bool otherFromArena = true, otherOwnsMine = false, otherInArena = false;
  void* theirs = nullptr;
  std::thread other([&] {
    // No scope on this thread: the heap, though the main thread has one open.
    int* plain = new int(3);
    otherFromArena = ScratchArena::Owns(plain);
    delete plain;
    // Another thread's arena memory, freed here, is left alone.
    ::operator delete(mine);
    otherOwnsMine = ScratchArena::Owns(mine);
    const ScratchArena::Scope own;
    theirs = ::operator new(32);
    otherInArena = ScratchArena::Owns(theirs);
  });
  other.join();
  EXPECT_FALSE(otherFromArena);
  EXPECT_TRUE(otherOwnsMine);
  EXPECT_TRUE(otherInArena);
  EXPECT_NE(theirs, mine);
  // The other thread has ended; its memory, freed here, is left alone too.
  ::operator delete(theirs);
  std::memset(mine, 0, 32);
}

TEST(ScratchArena, HeapFailuresFollowTheStandard) {
  SKIP_WITHOUT_ARENA();  // (the sanitizers' own allocator reports such a request instead)
  // A request no heap can meet: the new handler is called while there is one,
  // then the throwing forms throw and the nothrow forms give null, in a scope or not.
  static int handlerCalls = 0;
  handlerCalls = 0;
  const std::size_t tooMuch = std::numeric_limits<std::size_t>::max() / 2;
  for (const bool inScope : {false, true}) {
    std::unique_ptr<ScratchArena::Scope> scope;
    if (inScope) scope = std::make_unique<ScratchArena::Scope>();
    std::set_new_handler([] {
      ++handlerCalls;
      std::set_new_handler(nullptr);
    });
    EXPECT_THROW((void)::operator new(tooMuch), std::bad_alloc);
    EXPECT_THROW((void)::operator new(tooMuch, std::align_val_t{64}), std::bad_alloc);
    EXPECT_EQ(::operator new(tooMuch, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](tooMuch, std::align_val_t{64}, std::nothrow), nullptr);
  }
  EXPECT_EQ(handlerCalls, 2) << "once per pass, then no handler is left";
  std::set_new_handler(nullptr);
}

TEST(ScratchArena, AllocationCountersSeeTheHeapOnly) {
  testsupport::AllocationCounter counter;
  std::unique_ptr<int> heap(new int(1));
  EXPECT_EQ(counter.count(), 1u);
  {
    const ScratchArena::Scope scope;
    std::vector<int> scratch(100, 1);
    (void)scratch;
  }
  EXPECT_EQ(counter.count(), ScratchArena::enabled() ? 1u : 2u);
}

}  // namespace
