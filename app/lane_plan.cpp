/*
 * Predicts which undug blocks a unit's body would dig, and picks tiles from that. FromScene takes
 * a snapshot of the level; TraceLane walks a point over it in small steps, turns it at walls and
 * hard stones, and returns the blocks it came near. Arrange and GainsOfAdding keep one `dug` mark
 * per block, so ground another unit's lane already covers counts for nothing. Flat positions are
 * (x, z) pairs: the `y` of a vec2 here is world z.
 */
#include "app/lane_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/destructible_block.h"
#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider.h"

namespace {

// A body is 0.7 across and a block's trigger 0.25: it marks the blocks whose
// centres pass within about half of both.
constexpr float kDigReach = 0.45f;
// Well below kDigReach, so the circles checked at successive steps overlap. With kMostTravel at
// 80, a lane takes about 800 steps at most.
constexpr float kStep = 0.1f;
// Long enough for a diagonal to cross the pit and back several times.
constexpr float kMostTravel = 80.f;
// A body is home again once it is back over the board.
constexpr float kHomeZ = 1.5f;
// The board's own walls keep a body within the pit's width.
constexpr float kSideMinX = -3.f;
constexpr float kSideMaxX = 4.f;

// Diagonals are normalised so that a step covers the same distance for every type.
glm::vec2 Heading(EnumUnitType type) {
  switch (type) {
    case EnumUnitType::DiagLeft: return glm::normalize(glm::vec2(-1.f, 1.f));
    case EnumUnitType::DiagRight: return glm::normalize(glm::vec2(1.f, 1.f));
    case EnumUnitType::Straight: break;
  }
  return {0.f, 1.f};
}

// Buckets of block centres, so a step of a lane looks only at the blocks near it.
class BlockBuckets {
 public:
  // Must not be smaller than kDigReach: at 0.5 against 0.45, a block within reach is at most one
  // bucket away, which is all that Near searches. The grid spans x from -4 to 6 and z from 0 to
  // 15; centres outside it are left out, so no lane reports them.
  static constexpr float kCell = 0.5f;
  static constexpr float kMinX = -4.f, kMinZ = 0.f;
  static constexpr int kColumns = 20, kRows = 30;

  explicit BlockBuckets(const std::vector<glm::vec2>& centres) : buckets_(kColumns * kRows) {
    for (std::size_t i = 0; i < centres.size(); ++i) {
      const int b = Bucket(centres[i]);
      if (b >= 0) buckets_[static_cast<std::size_t>(b)].push_back(static_cast<int>(i));
    }
  }
  // Visits candidates only, and the caller still checks the distance. For p = (0.2, 2.3) the cell
  // is column 8, row 4, so columns 7 to 9 and rows 3 to 5 are visited.
  template <typename F>
  void Near(glm::vec2 p, F&& visit) const {
    const int cx = static_cast<int>(std::floor((p.x - kMinX) / kCell));
    const int cz = static_cast<int>(std::floor((p.y - kMinZ) / kCell));
    for (int z = cz - 1; z <= cz + 1; ++z)
      for (int x = cx - 1; x <= cx + 1; ++x)
        if (x >= 0 && x < kColumns && z >= 0 && z < kRows)
          for (int i : buckets_[static_cast<std::size_t>(x + kColumns * z)]) visit(i);
  }

 private:
  static int Bucket(glm::vec2 p) {
    // Floor rather than a bare cast, which rounds towards zero: x = -4.1 gives column -1 and is
    // rejected, where a cast would put it in column 0.
    const int x = static_cast<int>(std::floor((p.x - kMinX) / kCell));
    const int z = static_cast<int>(std::floor((p.y - kMinZ) / kCell));
    if (x < 0 || x >= kColumns || z < 0 || z >= kRows) return -1;
    return x + kColumns * z;
  }
  std::vector<std::vector<int>> buckets_;
};

std::vector<int> TraceLane(const LaneGround& ground, const BlockBuckets& buckets, glm::ivec3 tile, EnumUnitType type,
                           int level);

struct Obstacle {
  glm::vec2 centre;
  glm::vec2 half;
};

// Turns `heading` off the obstacle that `next` falls in: the axis of least
// penetration is the side that was hit.
bool Bounce(const Obstacle& o, glm::vec2 next, glm::vec2& heading) {
  const glm::vec2 d = next - o.centre;
  // How far inside the box the point is on each axis. With half sizes (0.4, 0.4) and d = (-0.35,
  // 0.1), depth is (0.05, 0.3): x is the shallower, so heading.x becomes negative, away from the
  // centre. The sign is set, not flipped, so a body still inside on the next step is not turned
  // back in.
  const glm::vec2 depth = o.half - glm::abs(d);
  if (depth.x <= 0.f || depth.y <= 0.f) return false;
  if (depth.x < depth.y)
    heading.x = d.x > 0.f ? std::abs(heading.x) : -std::abs(heading.x);
  else
    heading.y = d.y > 0.f ? std::abs(heading.y) : -std::abs(heading.y);
  return true;
}

}  // namespace

LaneGround LaneGround::FromScene(const GameDriver& game) {
  LaneGround ground;
  const ::Level* level = game.currentLevel();
  // With no level the ground stays empty, and every lane over it digs nothing.
  if (!level) return ground;
  for (const DestructibleTerrain* terrain : level->destructibleTerrains) {
    const glm::vec2 origin = terrain->GetPositionOffset();
    const auto& blocks = terrain->Blocks();
    for (int y = 0; y < terrain->resolutionY; ++y)
      for (int x = 0; x < terrain->resolutionX; ++x) {
        const auto index = static_cast<std::size_t>(x + terrain->resolutionX * y);
        if (index >= blocks.size() || !blocks[index] || blocks[index]->Digged()) continue;
        // The added 0.5 moves from a block's corner to its centre: at block size 0.25, cell (2, 0)
        // lies at origin + (0.625, 0.125).
        ground.undug.push_back(origin + (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) *
                                            terrain->blockSize);
      }
  }
  const plat::Node& root = level->node();
  for (const plat::BoxCollider* box : root.GetComponentsInChildren<plat::BoxCollider>()) {
    const plat::Node& n = box->node();
    // Walls are recognised by this exact node name; boxes under other names do not turn a lane.
    if (n.name() != "Wall") continue;
    const glm::vec3 p = n.position();
    ground.walls.push_back({{p.x, p.z}, glm::vec2(box->size.x, box->size.z) * 0.5f});
  }
  for (const ::GemStone* stone : root.GetComponentsInChildren<::GemStone>()) {
    const glm::vec3 p = stone->node().position();
    ground.stones.push_back({{p.x, p.z}, stone->Level});
  }
  return ground;
}

// Builds the buckets for a single lane; callers that trace many lanes build them once and use
// TraceLane directly.
std::vector<int> LanePlan::Trace(const LaneGround& ground, glm::ivec3 tile, EnumUnitType type, int level) {
  return TraceLane(ground, BlockBuckets(ground.undug), tile, type, level);
}

namespace {
std::vector<int> TraceLane(const LaneGround& ground, const BlockBuckets& buckets, glm::ivec3 tile, EnumUnitType type,
                           int level) {
  // Levels count from 0 but hardness is compared with the shown level, one higher: a level 2 unit
  // breaks a stone of hardness 3 and bounces off one of hardness 4.
  std::vector<Obstacle> obstacles;
  for (const LaneGround::Wall& w : ground.walls) obstacles.push_back({w.centre, w.half});
  // Stones it cannot break turn a body like walls; a solid box of side 0.8.
  for (const LaneGround::Stone& s : ground.stones)
    if (level + 1 < s.hardness) obstacles.push_back({s.centre, glm::vec2(0.4f)});

  std::vector<char> reached(ground.undug.size(), 0);
  glm::vec2 at{static_cast<float>(tile.x), static_cast<float>(tile.z)};
  glm::vec2 heading = Heading(type);
  bool left = false;
  for (float travelled = 0.f; travelled < kMostTravel; travelled += kStep) {
    // Looks one step ahead on the current heading, so that any turn is made before the body moves.
    // At most one obstacle turns it per step, walls being tried before stones.
    glm::vec2 next = at + heading * kStep;
    if (next.x < kSideMinX) heading.x = std::abs(heading.x);
    if (next.x > kSideMaxX) heading.x = -std::abs(heading.x);
    for (const Obstacle& o : obstacles)
      if (Bounce(o, next, heading)) break;
    at += heading * kStep;
    // A body starting at z = 0 is already below kHomeZ, so coming home only counts once it has
    // been beyond that line; otherwise the lane would end on its first step.
    if (at.y > kHomeZ) left = true;
    if (left && at.y < kHomeZ) break;
    buckets.Near(at, [&](int i) {
      const auto k = static_cast<std::size_t>(i);
      if (!reached[k] && glm::length(ground.undug[k] - at) < kDigReach) reached[k] = 1;
    });
  }
  // Each block appears once, in ascending index order, however often the lane passed it.
  std::vector<int> out;
  for (std::size_t i = 0; i < reached.size(); ++i)
    if (reached[i]) out.push_back(static_cast<int>(i));
  return out;
}
}  // namespace

// Greedy: each unit takes the free tile that adds the most new ground, and its lane is marked dug
// before the next unit chooses. Earlier choices are not revisited.
std::vector<glm::ivec3> LanePlan::Arrange(const LaneGround& ground, const std::vector<UnitState>& units,
                                          std::size_t keep) {
  std::vector<glm::ivec3> tiles;
  for (int x = UnitsManager::minX; x <= UnitsManager::maxX; ++x)
    for (int z = UnitsManager::minZ; z <= UnitsManager::maxZ; ++z) tiles.emplace_back(x, 0, z);

  // Strongest first; among equals, board order.
  std::vector<std::size_t> order(units.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return units[a].level > units[b].level; });

  // Units of one type and level share their lanes.
  const BlockBuckets buckets(ground.undug);
  // Keyed by tile index, type and level. laneOf returns references into this map, which stay valid
  // as more lanes are added because std::map does not move its elements.
  std::map<std::tuple<int, int, int>, std::vector<int>> lanes;
  auto laneOf = [&](std::size_t t, const UnitState& unit) -> const std::vector<int>& {
    const auto key = std::make_tuple(static_cast<int>(t), static_cast<int>(unit.type), unit.level);
    auto it = lanes.find(key);
    if (it == lanes.end()) it = lanes.emplace(key, TraceLane(ground, buckets, tiles[t], unit.type, unit.level)).first;
    return it->second;
  };

  std::vector<glm::ivec3> plan(units.size());
  std::vector<char> taken(tiles.size(), 0);
  std::vector<char> dug(ground.undug.size(), 0);
  // Kept units go first, so the others see their tiles as taken and their lanes as dug.
  for (std::size_t u = 0; u < keep && u < units.size(); ++u) {
    const auto t = static_cast<std::size_t>(std::find(tiles.begin(), tiles.end(), units[u].tile) - tiles.begin());
    plan[u] = units[u].tile;
    // A kept unit standing off the board keeps its place in the plan but blocks no tile and digs
    // nothing.
    if (t >= tiles.size()) continue;
    taken[t] = 1;
    for (int i : laneOf(t, units[u])) dug[static_cast<std::size_t>(i)] = 1;
  }
  for (std::size_t u : order) {
    if (u < keep) continue;
    const UnitState& unit = units[u];
    int best = -1;
    // Starts below zero so that a free tile with nothing left to dig is still accepted.
    int bestGain = -1;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
      if (taken[t]) continue;
      const std::vector<int>& lane = laneOf(t, unit);
      int gain = 0;
      for (int i : lane) gain += dug[static_cast<std::size_t>(i)] ? 0 : 1;
      // Staying put wins ties: a move that digs no more is not worth making.
      const bool better = gain > bestGain || (gain == bestGain && tiles[t] == unit.tile);
      if (better) {
        best = static_cast<int>(t);
        bestGain = gain;
      }
    }
    // Happens only when every tile is taken.
    if (best < 0) {
      plan[u] = unit.tile;
      continue;
    }
    taken[static_cast<std::size_t>(best)] = 1;
    plan[u] = tiles[static_cast<std::size_t>(best)];
    for (int i : laneOf(static_cast<std::size_t>(best), unit)) dug[static_cast<std::size_t>(i)] = 1;
  }
  return plan;
}

std::vector<int> LanePlan::GainsOfAdding(const LaneGround& ground, const std::vector<UnitState>& units,
                                         std::span<const EnumUnitType> types) {
  const BlockBuckets buckets(ground.undug);
  std::vector<char> dug(ground.undug.size(), 0);
  for (const UnitState& u : units)
    for (int i : TraceLane(ground, buckets, u.tile, u.type, u.level)) dug[static_cast<std::size_t>(i)] = 1;
  std::vector<int> gains;
  for (const EnumUnitType type : types) {
    // Stays 0 when the board is full or the lanes leave nothing new. Each type is judged alone
    // against the same board, so the results do not add up for buying two units.
    int best = 0;
    for (int x = UnitsManager::minX; x <= UnitsManager::maxX; ++x)
      for (int z = UnitsManager::minZ; z <= UnitsManager::maxZ; ++z) {
        const glm::ivec3 tile(x, 0, z);
        if (std::any_of(units.begin(), units.end(), [&](const UnitState& u) { return u.tile == tile; })) continue;
        int gain = 0;
        for (int i : TraceLane(ground, buckets, tile, type, 0)) gain += dug[static_cast<std::size_t>(i)] ? 0 : 1;
        best = std::max(best, gain);
      }
    gains.push_back(best);
  }
  return gains;
}
