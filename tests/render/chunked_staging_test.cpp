// The staging a frame's vertices wait in: runs that never move or straddle a
// chunk, runs merged only where memory continues, and no more held than the
// runs and one chunk.
#include "platform/render/chunked_staging.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rendertest {
namespace {

constexpr std::size_t kChunk = 64;

struct StagedRun {
  std::uint32_t* at;
  std::size_t count;
  std::uint32_t first;  // the value its first element holds; the rest count up
};

// Takes runs of the given sizes, writing each as it comes, the way a frame
// stages its meshes, and merges those that continue one another as the
// renderer merges its writes.
struct Staged {
  std::vector<StagedRun> runs;
  std::vector<StagedRun> merged;
};
Staged TakeAll(plat::ChunkedStaging<std::uint32_t>& staging, const std::vector<std::size_t>& sizes) {
  Staged s;
  std::uint32_t value = 1;
  for (std::size_t n : sizes) {
    std::uint32_t* at = staging.Take(n);
    for (std::size_t i = 0; i < n; ++i) at[i] = value + static_cast<std::uint32_t>(i);
    s.runs.push_back({at, n, value});
    if (!s.merged.empty() && staging.Continues(s.merged.back().at + s.merged.back().count, at))
      s.merged.back().count += n;
    else
      s.merged.push_back({at, n, value});
    value += static_cast<std::uint32_t>(n);
  }
  return s;
}

TEST(ChunkedStagingTest, RunsStayPutAndMergedRunsReadBackInOrder) {
  struct Case {
    const char* name;
    std::vector<std::size_t> sizes;
    std::size_t mergedRuns;  // one per chunk used: runs in one chunk continue one another
  };
  const std::vector<Case> cases = {
      {"all in one chunk", {10, 20, 30}, 1},
      {"exactly a chunk, then more", {32, 32, 1}, 2},
      {"a run that does not fit the rest of its chunk", {40, 30, 30}, 2},
      {"a run longer than a chunk between small ones", {5, 200, 5, 60}, 4},
      {"many small runs over many chunks", std::vector<std::size_t>(100, 7), 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ChunkedStaging<std::uint32_t> staging(kChunk);
    const Staged s = TakeAll(staging, c.sizes);
    // Nothing written earlier was moved or overwritten by a later run.
    for (const StagedRun& r : s.runs)
      for (std::size_t i = 0; i < r.count; ++i) ASSERT_EQ(r.at[i], r.first + i);
    // A merged run is one block of memory holding its runs in the order taken.
    std::size_t total = 0;
    for (const StagedRun& m : s.merged) {
      for (std::size_t i = 0; i < m.count; ++i) ASSERT_EQ(m.at[i], m.first + i);
      total += m.count;
    }
    std::size_t sum = 0;
    for (std::size_t n : c.sizes) sum += n;
    EXPECT_EQ(total, sum);
    EXPECT_EQ(s.merged.size(), c.mergedRuns);
  }
}

TEST(ChunkedStagingTest, HoldsLittleBeyondItsRunsAndKeepsOneChunkAfterReset) {
  plat::ChunkedStaging<std::uint32_t> staging(kChunk);
  EXPECT_EQ(staging.capacity(), 0u);
  std::size_t taken = 0;
  for (int i = 0; i < 500; ++i) {
    const std::size_t n = 1 + static_cast<std::size_t>(i * 7 % 23);
    staging.Take(n);
    taken += n;
  }
  // A chunk is left only for a run longer than its rest, so every chunk but
  // the last holds more than kChunk - 23: a chunk per run would hold 500.
  EXPECT_LT(staging.capacity(), (taken / (kChunk - 22) + 1) * kChunk);
  staging.Reset();
  EXPECT_EQ(staging.capacity(), kChunk);
  // A frame after the reset fills the kept chunk from its start.
  const std::uint32_t* kept = staging.Take(kChunk);
  staging.Reset();
  EXPECT_EQ(staging.Take(3), kept);

  // A run longer than a chunk as the first of a frame is not kept past the frame.
  staging.Reset();
  staging.Take(10 * kChunk);
  EXPECT_EQ(staging.capacity(), 10 * kChunk);
  staging.Reset();
  EXPECT_LE(staging.capacity(), kChunk);
}

}  // namespace
}  // namespace rendertest
