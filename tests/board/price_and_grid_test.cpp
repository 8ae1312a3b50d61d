// The board's arithmetic: the price rule and the tile a point belongs to.
#include <gtest/gtest.h>

#include <limits>

#include "gameplay/board/units_manager.h"

// Checks two pure static rules of UnitsManager, with no board or engine built. Each price is
// worked out from the previous rounded one, so lost fractions stay lost: 65 gives 84.5 and becomes
// 84, then 109.2 becomes 109.
TEST(Price, RisesByThirtyPercentRoundedDownInSinglePrecision) {
  const std::int32_t expected[] = {50, 65, 84, 109, 141, 183, 237, 308, 400, 520, 676};
  std::int32_t price = 50;
  for (std::size_t i = 1; i < std::size(expected); ++i) {
    price = UnitsManager::NextPrice(price);
    EXPECT_EQ(price, expected[i]) << "after purchase " << i;
  }
}

TEST(Price, HoldsAtTheLargestPriceInsteadOfTurningNegative) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int32_t price = 50;
  int purchases = 0;
  // The cap of 200 ends the loop if the price never reaches the maximum.
  while (price != kMax && purchases < 200) {
    const std::int32_t next = UnitsManager::NextPrice(price);
    ASSERT_GT(next, price) << "after purchase " << purchases;
    price = next;
    ++purchases;
  }
  EXPECT_EQ(price, kMax);
  EXPECT_EQ(purchases, 68);  // the float product first passes 2^31 there
  EXPECT_EQ(UnitsManager::NextPrice(kMax), kMax);
  // 1.3 times this is 2.21 billion, above the 2147483647 limit, so one step goes straight to the
  // maximum.
  EXPECT_EQ(UnitsManager::NextPrice(1700000000), kMax);
}

TEST(Grid, PointsGoToTheNearestTileHalvesToTheEvenOne) {
  struct Case {
    glm::vec3 point;
    glm::ivec3 tile;
  };
  // Height is dropped, so y is 0 in every result. Halves show the even rule: 1.5 and 2.5 both go
  // to 2, and -0.5 goes to 0.
  const Case cases[] = {
      {{0.4f, 0.3f, -0.4f}, {0, 0, 0}},  {{0.5f, 0.f, 0.5f}, {0, 0, 0}},   {{1.5f, 2.f, -1.5f}, {2, 0, -2}},
      {{2.5f, 0.f, -0.5f}, {2, 0, 0}},   {{-2.6f, 0.f, 0.9f}, {-3, 0, 1}}, {{3.f, 0.f, 1.f}, {3, 0, 1}},
      {{-0.5f, 0.f, 0.51f}, {0, 0, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnitsManager::WorldPointToGridPosition(c.point), c.tile)
        << c.point.x << ", " << c.point.y << ", " << c.point.z;
}
