// The heap policy keeps large blocks in their own mappings even after larger
// ones were freed, which the C library's own adjustment would stop doing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/heap_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void* volatile gKept = nullptr;  // so that the compiler keeps every allocation

#if defined(__GLIBC__)
std::size_t OwnMappings() { return mallinfo2().hblks; }
#endif

TEST(HeapPolicy, ALargeBlockAfterALargerOneWasFreedStillGetsItsOwnMapping) {
#if defined(__GLIBC__)
  if (!plat::HeapPolicy::ReturnLargeBlocksWhenFreed()) GTEST_SKIP() << "the allocator in use ignores the setting";
  // Unpolicied, freeing the 4 MB block would lift the threshold over 1 MB,
  // and the 1 MB blocks after it would stay in the heap once freed.
  for (const std::size_t bytes : {std::size_t{4} << 20, std::size_t{1} << 20, std::size_t{256} << 10}) {
    const std::size_t before = OwnMappings();
    gKept = std::malloc(bytes);
    ASSERT_NE(gKept, nullptr);
    EXPECT_EQ(OwnMappings(), before + 1) << bytes << " bytes";
    std::free(gKept);
    EXPECT_EQ(OwnMappings(), before) << bytes << " bytes given back";
  }
#else
  EXPECT_FALSE(plat::HeapPolicy::ReturnLargeBlocksWhenFreed());
#endif
}

}  // namespace
