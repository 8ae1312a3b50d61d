#pragma once
// Proving a generated level: before the game serves a generated level it plays
// it headless, in an engine of its own, with the player's own board arranged
// as the player bot would arrange it, for two seeds when it has gates. The least share dug,
// less a margin, becomes the level's win threshold; a candidate whose
// threshold would fall below the road's floor is dropped for the next one.
// The last candidate is the plainest and is kept with what it dug, so proving
// always ends with a level that was won in its check.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/terrain/level_description.h"
#include "gameplay/terrain/level_generator.h"
#include "sdk/save/save_container.h"

struct LevelProof {
  LevelDescription level;  // the candidate kept, its threshold set
  int candidate = 0;
  std::vector<float> dug;  // share dug by each seed's run of the kept candidate
  bool won = false;        // every seed's run beat the threshold
  bool cancelled = false;
};

struct LevelProver {
  // Engine seeds of the proving runs. Only gates and enemies draw random
  // numbers (split balls' directions, hit sparks), so a level without them is played once.
  static constexpr std::uint32_t kSeeds[] = {1, 2};
  static std::size_t SeedsFor(const LevelDescription& level) {
    return level.gates.empty() && level.enemies.empty() ? 1 : 2;
  }
  // Thresholds never go below this (but for the plainest candidate)...
  static constexpr float kFloor = 0.5f;
  // ... nor above this.
  static constexpr float kCeiling = 0.95f;
  // Simulated seconds a proving run may take: a candidate whose bodies are not
  // all home by then (trapped between walls and stones, say) is dropped.
  static constexpr double kLongestRun = 60.0;
  // Work a proving run may take, counted in the run itself and not on the
  // clock, so that a level comes out the same on a busy machine as on a quiet
  // one: the rigid bodies in the world, summed over the run's frames (read
  // every half second). A level whose physics grows heavy (balls split
  // through gate after gate) is not worth the wait. The proofs of levels 31
  // to 285 take at most about 215,000; at the slowest pace seen (10 us a
  // body-frame, a release build on a loaded machine) this is about 10 s.
  static constexpr std::int64_t kMostBodyFrames = 1'000'000;
  // What a threshold keeps below the dug share, as for the shipped levels.
  static float Margin(Quenvo::LevelType type);

  // Proves level `kind` with `board` (the player's record: units, prices).
  // `cancel`, when set, stops the proof between frames.
  // `budget` is each run's kMostBodyFrames.
  static LevelProof Prove(const GeneratedLevelKind& kind, const Quenvo::SaveContainer& board,
                          const std::string& assetsPath, const std::atomic<bool>* cancel = nullptr,
                          std::int64_t budget = kMostBodyFrames);
  // One headless run of `level` as level number `levelNumber` with `board`:
  // the share dug, or a negative value when cancelled, when the run never
  // ended or when it took more than `budget` body-frames. `spent`, when
  // set, receives the body-frames the run took.
  static float Dig(const LevelDescription& level, std::int32_t levelNumber, const Quenvo::SaveContainer& board,
                   std::uint32_t seed, const std::string& assetsPath, const std::atomic<bool>* cancel = nullptr,
                   std::int64_t budget = kMostBodyFrames, std::int64_t* spent = nullptr);
};
