#include "gameplay/terrain/level_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/physics/layer_mask.h"

std::uint64_t LevelRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double LevelRandom::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

int LevelRandom::Between(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min + 1);
  return min + static_cast<int>(Next() % span);
}

float LevelRandom::Between(float min, float max) {
  if (max <= min) return min;
  // Whole thousandths: a compiler that fuses the multiply and the add (as some
  // phones' do) still lands on the same value.
  const double v = static_cast<double>(min) + Unit() * (static_cast<double>(max) - static_cast<double>(min));
  return static_cast<float>(std::round(v * 1000.0) / 1000.0);
}

namespace {

// The pit every level is laid in (the play field's): x from -3 to 4, z from 2
// to 12, walled left, right and far.
constexpr float kPitMinX = -3.f;
constexpr float kPitMaxX = 4.f;
constexpr float kPitNearZ = 2.f;
constexpr float kPitFarZ = 12.f;
// Enemies stand here in a shooting level; the ground stops short of them.
constexpr float kEnemyRowZ = 10.f;

// Ground and wall colours of the six worlds, as the shipped levels have them:
// meadow, caramel, clay, cocoa, moss, frost.
struct WorldColours {
  glm::vec4 ground;
  glm::vec4 wall;
};
constexpr std::array<WorldColours, 6> kWorldColours{{
    {{0.90f, 0.60f, 0.34f, 1.f}, {0.96f, 0.91f, 0.80f, 1.f}},
    {{0.93f, 0.62f, 0.32f, 1.f}, {0.96f, 0.90f, 0.78f, 1.f}},
    {{0.86f, 0.47f, 0.31f, 1.f}, {0.95f, 0.86f, 0.80f, 1.f}},
    {{0.58f, 0.37f, 0.24f, 1.f}, {0.90f, 0.84f, 0.74f, 1.f}},
    {{0.56f, 0.62f, 0.32f, 1.f}, {0.86f, 0.90f, 0.80f, 1.f}},
    {{0.64f, 0.56f, 0.78f, 1.f}, {0.88f, 0.88f, 0.96f, 1.f}},
}};

// Cell sides, from coarse to fine; all well below the disc's 1.2.
constexpr std::array<float, 6> kCellSizes{0.5f, 0.4375f, 0.4f, 0.35f, 0.3f, 0.25f};

enum class Layout { Slab, TwinColumns, Bands, Islands };

struct Box {
  float minX, maxX, minZ, maxZ;
};

struct Builder {
  LevelDescription& level;
  const WorldColours& colours;
  float cell;
  int blockLayer;

  // Lays a terrain over as many whole cells as fit in `box`.
  void Ground(const Box& box) {
    const int columns = static_cast<int>(std::floor((box.maxX - box.minX) / cell + 1e-4f));
    const int rows = static_cast<int>(std::floor((box.maxZ - box.minZ) / cell + 1e-4f));
    if (columns < 1 || rows < 1) return;
    TerrainDescription t;
    t.position = {box.minX, 0.f, box.minZ};
    t.blockSize = cell;
    t.resolutionX = columns;
    t.resolutionY = rows;
    t.depth = 1.f;
    t.simplifyEpsilonPercent = 2.f;
    t.blockLayer = blockLayer;
    t.color = colours.ground;
    level.terrains.push_back(t);
  }

  void Wall(glm::vec3 centre, glm::vec3 size) { level.walls.push_back({centre, size, colours.wall}); }
};

// Hardness of the stones by level: tier 4 to 5 just past the shipped road,
// the hardest stone reachable by the last levels of the first band.
int HardestTier(std::int32_t levelNumber) {
  return std::clamp(5 + (levelNumber - 30) / 30, 4, LevelGenerator::kHardestStone);
}

bool FarFrom(const std::vector<GemStoneDescription>& stones, glm::vec3 p, float distance) {
  return std::none_of(stones.begin(), stones.end(),
                      [&](const GemStoneDescription& s) { return glm::length(s.position - p) < distance; });
}

bool ClearOfWalls(const std::vector<WallDescription>& walls, glm::vec3 p, float margin) {
  return std::none_of(walls.begin(), walls.end(), [&](const WallDescription& w) {
    return std::abs(p.x - w.position.x) < w.size.x * 0.5f + margin &&
           std::abs(p.z - w.position.z) < w.size.z * 0.5f + margin;
  });
}

void PlaceStones(LevelDescription& level, LevelRandom& random, int count, int minTier, int maxTier, float farZ,
                 float gainFactor) {
  for (int tries = 0; tries < count * 20 && static_cast<int>(level.gemstones.size()) < count; ++tries) {
    const glm::vec3 p{random.Between(kPitMinX + 0.6f, kPitMaxX - 0.6f), 0.f, random.Between(4.f, farZ - 0.6f)};
    // A stone wider apart than a body (0.7) from walls and stones, so no body wedges between them.
    if (!FarFrom(level.gemstones, p, 1.8f) || !ClearOfWalls(level.walls, p, 0.9f)) continue;
    const int tier = random.Between(minTier, maxTier);
    const float gain = std::round((40.f + 17.f * static_cast<float>(tier)) * gainFactor);
    level.gemstones.push_back({p, tier, gain});
  }
}

}  // namespace

std::string LevelGenerator::TemplateName(std::int32_t levelNumber) {
  char name[32];
  std::snprintf(name, sizeof name, "generated_%03d", static_cast<int>(levelNumber));
  return name;
}

LevelDescription LevelGenerator::Generate(const GeneratedLevelKind& kind, int candidate) {
  using Quenvo::LevelType;
  // Level and candidate alone seed the draws.
  LevelRandom random(0x5EEDull * 1000003ull + static_cast<std::uint64_t>(static_cast<std::uint32_t>(kind.levelNumber)) *
                                                  131ull +
                     static_cast<std::uint64_t>(candidate));
  const bool plain = candidate >= kCandidates - 1;
  const bool bonus = kind.type == LevelType::Bonus;
  const bool boss = kind.type == LevelType::Boss;
  // Past the road the levels grow finer and harder over the next hundred and twenty.
  const float progress = std::clamp(static_cast<float>(kind.levelNumber - 30) / 120.f, 0.f, 1.f);

  LevelDescription level;
  level.name = TemplateName(kind.levelNumber);
  level.path = "generator:" + level.name + "#" + std::to_string(candidate);
  level.gainPerBlock = bonus ? 6.8f : boss ? 3.8f : 3.3f;
  level.diggingPercentageToWin = bonus ? 0.5f : 0.7f;  // replaced by the check

  const int fineness = static_cast<int>(std::lround(progress * 2.f));
  const int cellIndex = plain ? 1 : std::clamp(random.Between(1, 3) + fineness, 0, static_cast<int>(kCellSizes.size()) - 1);
  const WorldColours& colours = kWorldColours[static_cast<std::size_t>(kind.worldIndex) % kWorldColours.size()];
  Builder build{level, colours, kCellSizes[static_cast<std::size_t>(cellIndex)],
                plat::LayerMask::NameToLayer("Block")};

  // Gates and enemies in about one level in ten: the third of a world, every other time.
  const bool shooting = !plain && kind.type == LevelType::Normal && kind.stepIndex == 2 && random.Chance(0.5);
  const float farZ = shooting ? kEnemyRowZ - 1.f : kPitFarZ;

  // The pit's walls, as every shipped level has them.
  build.Wall({kPitMinX - 0.25f, 0.f, 7.f}, {0.5f, 2.f, 11.f});
  build.Wall({kPitMaxX + 0.25f, 0.f, 7.f}, {0.5f, 2.f, 11.f});
  build.Wall({0.5f, 0.f, kPitFarZ + 0.25f}, {8.f, 2.f, 0.5f});

  Layout layout = Layout::Slab;
  if (!plain && !bonus) layout = static_cast<Layout>(random.Between(0, 3));
  const float nearZ = kPitNearZ + (random.Chance(0.3) ? 0.5f : 0.f);
  switch (layout) {
    case Layout::Slab: build.Ground({kPitMinX, kPitMaxX, nearZ, farZ}); break;
    case Layout::TwinColumns: {
      // Two islands side by side; the bombs of the diagonal bombers land in the gap.
      const float gap = random.Between(0.5f, 1.0f);
      const float split = random.Between(-0.5f, 1.5f);
      build.Ground({kPitMinX, split - gap * 0.5f, nearZ, farZ});
      build.Ground({split + gap * 0.5f, kPitMaxX, nearZ, farZ});
      break;
    }
    case Layout::Bands: {
      const float gap = random.Between(0.5f, 1.5f);
      const float split = random.Between(5.f, farZ - 3.f);
      build.Ground({kPitMinX, kPitMaxX, nearZ, split - gap * 0.5f});
      build.Ground({kPitMinX, kPitMaxX, split + gap * 0.5f, farZ});
      break;
    }
    case Layout::Islands: {
      const float gapX = random.Between(0.5f, 1.0f);
      const float gapZ = random.Between(0.5f, 1.2f);
      const float splitX = random.Between(-0.5f, 1.5f);
      const float splitZ = random.Between(5.5f, farZ - 2.5f);
      build.Ground({kPitMinX, splitX - gapX * 0.5f, nearZ, splitZ - gapZ * 0.5f});
      build.Ground({splitX + gapX * 0.5f, kPitMaxX, nearZ, splitZ - gapZ * 0.5f});
      build.Ground({kPitMinX, splitX - gapX * 0.5f, splitZ + gapZ * 0.5f, farZ});
      build.Ground({splitX + gapX * 0.5f, kPitMaxX, splitZ + gapZ * 0.5f, farZ});
      break;
    }
  }

  // Inner walls: short bars and posts the diagonal diggers bounce off.
  const int innerWalls = plain || bonus ? 0 : random.Between(boss ? 1 : 0, boss ? 3 : 2);
  for (int i = 0; i < innerWalls; ++i) {
    const bool bar = random.Chance(0.5);
    const float length = random.Between(1.f, 2.2f);
    const glm::vec3 size = bar ? glm::vec3(length, 2.f, 0.4f) : glm::vec3(0.4f, 2.f, length);
    const glm::vec3 centre{random.Between(kPitMinX + 1.2f, kPitMaxX - 1.2f), 0.f, random.Between(5.f, farZ - 1.5f)};
    build.Wall(centre, size);
  }

  // Stones by tier: bonuses are rich in soft ones, bosses hold the hardest.
  if (!plain) {
    const int hardest = HardestTier(kind.levelNumber);
    if (bonus)
      PlaceStones(level, random, random.Between(5, 8), 3, std::max(3, hardest - 2), farZ, 1.6f);
    else if (boss)
      PlaceStones(level, random, random.Between(3, 5), std::max(3, hardest - 3), hardest, farZ, 1.2f);
    else
      PlaceStones(level, random, random.Between(1, 3), std::max(3, hardest - 2), hardest - 1, farZ, 1.f);
  }

  if (shooting) {
    // Gates across the lanes near the board, a row of enemies beyond the ground.
    const float health = 150.f * (1.f + static_cast<float>(kind.levelNumber - 28) / 25.f);
    const int gates = random.Between(2, 3);
    for (int i = 0; i < gates; ++i) {
      const float x = i == 0 ? -1.5f : i == 1 ? 2.5f : 0.5f;
      level.gates.push_back({i + 1, random.Between(2, 3), {x, 0.f, random.Between(4.f, 6.5f)}});
    }
    level.enemies.push_back({static_cast<int>(health), {-1.75f, 0.f, kEnemyRowZ - 0.1f}});
    level.enemies.push_back({static_cast<int>(health * 2.f), {0.5f, 0.f, kEnemyRowZ + 0.1f}});
    level.enemies.push_back({static_cast<int>(health), {2.75f, 0.f, kEnemyRowZ - 0.1f}});
    level.shootingBeats.push_back({1.f, "units"});
    level.shootingBeats.push_back({2.f, "enemies"});
  }
  return level;
}
