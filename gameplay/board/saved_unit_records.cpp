/*
 * Sorts saved records in one pass into units to rebuild and records to keep, using a table of
 * taken tiles so that the first record on a tile wins. Append is the writing side and keeps new
 * units within what the reader will take.
 */
#include "gameplay/board/saved_unit_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "gameplay/board/board_grid.h"

namespace {

// Both bounds are tiles, hence the + 1: 3 - (-2) + 1 = 6 columns and 3 rows, 18 tiles.
constexpr int kColumns = BoardGrid::maxX - BoardGrid::minX + 1;
constexpr int kRows = BoardGrid::maxZ - BoardGrid::minZ + 1;

// The whole number `v` stands for, when it is one within the tolerance and inside [lo, hi].
std::optional<int> TileCoordinate(float v, int lo, int hi) {
  if (!std::isfinite(v)) return std::nullopt;
  const float nearest = std::round(v);
  if (std::fabs(v - nearest) > SavedUnitRecords::kTileTolerance) return std::nullopt;
  // Tested as floats before the cast, because converting something like 1e30 to int is undefined.
  if (nearest < static_cast<float>(lo) || nearest > static_cast<float>(hi)) return std::nullopt;
  return static_cast<int>(nearest);
}

}  // namespace

std::vector<SavedUnitRecords::Placement> SavedUnitRecords::Take(std::vector<glm::vec4>& records) {
  std::array<bool, kColumns * kRows> taken{};
  std::vector<Placement> placements;
  std::vector<glm::vec4> kept;
  kept.reserve(std::min<std::size_t>(records.size(), taken.size()));
  for (const glm::vec4& r : records) {
    // Kept exactly as read, and takes no tile.
    if (!SavedUnitRecords::KnownType(r.w)) {
      kept.push_back(r);
      continue;
    }
    const auto x = TileCoordinate(r.x, BoardGrid::minX, BoardGrid::maxX);
    // A record packs tile x, tile z, level and type into x, y, z and w, so its y is the board's z.
    const auto z = TileCoordinate(r.y, BoardGrid::minZ, BoardGrid::maxZ);
    if (!x || !z || !std::isfinite(r.z)) continue;
    // Numbers the tiles column by column: (3, 1) gives 5 * 3 + 2 = 17, the last slot.
    bool& slot = taken[static_cast<std::size_t>((*x - BoardGrid::minX) * kRows + (*z - BoardGrid::minZ))];
    if (slot) continue;
    slot = true;
    // Levels past the cap have no model to show; the clamp before the cast keeps it defined.
    const auto level = static_cast<std::int32_t>(std::clamp(r.z, 0.f, static_cast<float>(BoardGrid::levelMax)));
    placements.push_back({glm::vec3(static_cast<float>(*x), 0.f, static_cast<float>(*z)), level,
                          static_cast<std::int32_t>(r.w)});
    // Stored in cleaned form, so a level of 2.7 is kept as 2, matching the unit placed.
    kept.push_back({static_cast<float>(*x), static_cast<float>(*z), static_cast<float>(level), r.w});
  }
  records = std::move(kept);
  return placements;
}

void SavedUnitRecords::Append(std::vector<glm::vec4>& records, glm::vec4 record, std::size_t readLimit) {
  if (records.size() >= readLimit) {
    // If every record is of a known type nothing is dropped, and the list grows past the limit.
    const auto unknown = std::find_if(records.begin(), records.end(), [](const glm::vec4& r) { return !KnownType(r.w); });
    if (unknown != records.end()) records.erase(unknown);
  }
  records.push_back(record);
}
