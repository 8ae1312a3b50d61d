// The levels past the shipped road: the same number gives the same level on
// every device, and every candidate keeps to the rules the shipped levels keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "gameplay/terrain/level_file.h"
#include "gameplay/terrain/level_generator.h"

namespace {

using Quenvo::LevelType;

// FNV-1a over every field of a description, floats by their bits.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void F(float f) { Bytes(&f, sizeof f); }
  void I(int i) { Bytes(&i, sizeof i); }
  void V(glm::vec3 v) { F(v.x), F(v.y), F(v.z); }
  void V(glm::vec4 v) { F(v.x), F(v.y), F(v.z), F(v.w); }
};

std::uint64_t DigestOf(const LevelDescription& d) {
  Digest g;
  g.Bytes(d.name.data(), d.name.size());
  g.F(d.gainPerBlock), g.F(d.diggingPercentageToWin);
  for (const auto& t : d.terrains)
    g.V(t.position), g.F(t.blockSize), g.I(t.resolutionX), g.I(t.resolutionY), g.F(t.depth), g.V(t.color);
  for (const auto& w : d.walls) g.V(w.position), g.V(w.size), g.V(w.color);
  for (const auto& s : d.gemstones) g.V(s.position), g.I(s.Level), g.F(s.gain);
  for (const auto& gate : d.gates) g.I(gate._id), g.I(gate._multiplicator), g.V(gate.position);
  for (const auto& e : d.enemies) g.I(e._maxHealth), g.V(e.position);
  return g.h;
}

GeneratedLevelKind KindAt(int level) {
  // Worlds of five as the road has them: three normal levels, a bonus, a boss.
  const int step = (level - 1) % 5;
  const LevelType type = step == 3 ? LevelType::Bonus : step == 4 ? LevelType::Boss : LevelType::Normal;
  return {level, type, step, (level - 1) / 5};
}

TEST(LevelRandom, DrawsTheSameNumbersFromTheSameSeed) {
  // Fixed values: a standard library or a platform with other draws would fail here.
  LevelRandom r(42);
  EXPECT_EQ(r.Next(), 13679457532755275413ull);
  LevelRandom a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    const int x = a.Between(-3, 5);
    EXPECT_EQ(x, b.Between(-3, 5));
    EXPECT_GE(x, -3);
    EXPECT_LE(x, 5);
  }
  EXPECT_EQ(LevelRandom(1).Between(4, 4), 4);
  EXPECT_EQ(LevelRandom(1).Between(4, 2), 4);
}

TEST(LevelGenerator, TheSameLevelNumberGivesTheSameLevel) {
  for (int level = 31; level <= 150; ++level)
    for (int candidate = 0; candidate < LevelGenerator::kCandidates; ++candidate)
      ASSERT_EQ(DigestOf(LevelGenerator::Generate(KindAt(level), candidate)),
                DigestOf(LevelGenerator::Generate(KindAt(level), candidate)))
          << "level " << level << " candidate " << candidate;
  // Neighbours and candidates differ.
  EXPECT_NE(DigestOf(LevelGenerator::Generate(KindAt(31), 0)), DigestOf(LevelGenerator::Generate(KindAt(32), 0)));
  EXPECT_NE(DigestOf(LevelGenerator::Generate(KindAt(31), 0)), DigestOf(LevelGenerator::Generate(KindAt(31), 1)));
}

TEST(LevelGenerator, LevelThirtyOneIsTheSameOnEveryDevice) {
  // Recorded once; a change of the generator that moves it changes every player's road.
  EXPECT_EQ(DigestOf(LevelGenerator::Generate(KindAt(31), 0)), 7804315312015747656ull);
  EXPECT_EQ(LevelGenerator::TemplateName(31), "generated_031");
}

TEST(LevelGenerator, EveryCandidateKeepsTheRulesOfTheShippedLevels) {
  int shooting = 0, islands = 0, innerWalls = 0, stones = 0;
  for (int level = 31; level <= 150; ++level) {
    const GeneratedLevelKind kind = KindAt(level);
    for (int candidate = 0; candidate < LevelGenerator::kCandidates; ++candidate) {
      const LevelDescription d = LevelGenerator::Generate(kind, candidate);
      SCOPED_TRACE("level " + std::to_string(level) + " candidate " + std::to_string(candidate));
      ASSERT_FALSE(d.terrains.empty());
      int blocks = 0;
      for (const TerrainDescription& t : d.terrains) {
        EXPECT_GT(t.blockSize, 0.f);
        EXPECT_LT(t.blockSize, LevelFile::kMaxBlockSize / 2.f);  // well below the disc
        EXPECT_GE(t.resolutionX, 1);
        EXPECT_GE(t.resolutionY, 1);
        // Inside the pit: x from -3 to 4, z from 2 to 12.
        EXPECT_GE(t.position.x, -3.f - 1e-4f);
        EXPECT_GE(t.position.z, 2.f - 1e-4f);
        EXPECT_LE(t.position.x + t.blockSize * static_cast<float>(t.resolutionX), 4.f + 1e-4f);
        EXPECT_LE(t.position.z + t.blockSize * static_cast<float>(t.resolutionY), 12.f + 1e-4f);
        blocks += t.resolutionX * t.resolutionY;
      }
      EXPECT_GE(blocks, 60);
      EXPECT_LE(blocks, 1120);  // as fine as the finest shipped level, no finer
      EXPECT_GE(d.walls.size(), 3u);
      for (const GemStoneDescription& s : d.gemstones) {
        EXPECT_GE(s.Level, 1);
        EXPECT_LE(s.Level, LevelGenerator::kHardestStone);
        EXPECT_GT(s.gain, 0.f);
      }
      if (!d.enemies.empty()) {
        EXPECT_EQ(kind.type, LevelType::Normal);
        EXPECT_FALSE(d.gates.empty());
        for (const EnemyDescription& e : d.enemies) EXPECT_GT(e.position.z, 3.f);  // shots come towards the board
      }
      EXPECT_GT(d.gainPerBlock, 0.f);
      if (kind.type == LevelType::Bonus) {
        EXPECT_GT(d.gainPerBlock, LevelGenerator::Generate(KindAt(level - 1), candidate).gainPerBlock);
      }
      if (candidate == LevelGenerator::kCandidates - 1) {
        // The plainest candidate: one slab, the pit's walls, nothing else.
        EXPECT_EQ(d.terrains.size(), 1u);
        EXPECT_EQ(d.walls.size(), 3u);
        EXPECT_TRUE(d.gemstones.empty());
        EXPECT_TRUE(d.enemies.empty());
      } else {
        shooting += d.enemies.empty() ? 0 : 1;
        islands += d.terrains.size() > 1 ? 1 : 0;
        innerWalls += d.walls.size() > 3 ? 1 : 0;
        stones += d.gemstones.empty() ? 0 : 1;
      }
    }
  }
  // Over 120 levels of three first candidates: every kind of content shows up, in its share.
  const int candidates = 120 * (LevelGenerator::kCandidates - 1);
  EXPECT_GT(shooting, candidates / 30);
  EXPECT_LT(shooting, candidates / 5);
  EXPECT_GT(islands, candidates / 4);
  EXPECT_GT(innerWalls, candidates / 4);
  EXPECT_GT(stones, candidates * 3 / 4);
}

TEST(LevelGenerator, WorldsKeepTheirColoursAndStonesHardenWithTheLevel) {
  // Level 31 opens world 7, which wears the first world's colours again.
  const LevelDescription first = LevelGenerator::Generate(KindAt(31), 0);
  const LevelDescription again = LevelGenerator::Generate(KindAt(61), 0);
  EXPECT_EQ(first.terrains[0].color, again.terrains[0].color);
  EXPECT_NE(first.terrains[0].color, LevelGenerator::Generate(KindAt(36), 0).terrains[0].color);
  auto hardest = [](int from, int to) {
    int most = 0;
    for (int level = from; level <= to; ++level)
      for (const auto& s : LevelGenerator::Generate(KindAt(level), 0).gemstones) most = std::max(most, s.Level);
    return most;
  };
  EXPECT_LT(hardest(31, 45), hardest(120, 150));
  EXPECT_EQ(hardest(120, 150), LevelGenerator::kHardestStone);
}

}  // namespace
