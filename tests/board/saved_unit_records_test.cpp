// Which saved unit records the board rebuilds: only those on a tile, one per tile.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "gameplay/board/saved_unit_records.h"

namespace {

TEST(SavedUnitRecordsTest, RecordsOffTheBoardOrOnATakenTileAreDroppedAndTheRestKept) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<glm::vec4> records = {
      {1e30f, -1e30f, 0.f, 1.f},  // far off the board
      {0.f, 0.f, 2.f, 1.f},       // kept
      {0.f, 0.f, 1.f, 0.f},       // same tile again
      {4.f, 0.f, 0.f, 1.f},       // one column past the board
      {-2.f, -2.f, 0.f, 1.f},     // one row past the board
      {0.5f, 1.f, 0.f, 1.f},      // between tiles
      {inf, 0.f, 0.f, 1.f},
      {1.f, nan, 0.f, 1.f},
      {1.f, 1.f, nan, 1.f},
      {2.f, 1.f, 0.f, 3.f},              // unknown type: skipped, kept in the list
      {-2.f, -1.f, 1e30f, 0.f},          // kept, level capped
      {3.0000002f, 1.f, 2.7f, 2.f},      // float noise on a tile: kept on the tile, level truncated
      {-1.f, 0.f, -4.f, 2.f},            // kept, level floored at 0
  };
  const auto placed = SavedUnitRecords::Take(records);
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed[0].tile, glm::vec3(0.f, 0.f, 0.f));
  EXPECT_EQ(placed[0].level, 2);
  EXPECT_EQ(placed[0].type, 1);
  EXPECT_EQ(placed[1].tile, glm::vec3(-2.f, 0.f, -1.f));
  EXPECT_EQ(placed[1].level, 6);
  EXPECT_EQ(placed[2].tile, glm::vec3(3.f, 0.f, 1.f));
  EXPECT_EQ(placed[2].level, 2);
  EXPECT_EQ(placed[3].level, 0);
  const std::vector<glm::vec4> kept = {
      {0.f, 0.f, 2.f, 1.f}, {2.f, 1.f, 0.f, 3.f}, {-2.f, -1.f, 6.f, 0.f}, {3.f, 1.f, 2.f, 2.f}, {-1.f, 0.f, 0.f, 2.f}};
  EXPECT_EQ(records, kept);
}

TEST(SavedUnitRecordsTest, AtMostEveryTileOnceHoweverLongTheList) {
  std::vector<glm::vec4> records;
  for (int i = 0; i < 5000; ++i) records.push_back({static_cast<float>(i % 6 - 2), static_cast<float>(i % 3 - 1), 0.f, 1.f});
  EXPECT_EQ(SavedUnitRecords::Take(records).size(), 6u);  // i % 6 and i % 3 pair up on six tiles only
  EXPECT_EQ(records.size(), 6u);
}

}  // namespace
