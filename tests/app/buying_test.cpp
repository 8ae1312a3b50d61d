// Buying units: exact coins, the price rule per type, the first free tile,
// a full board, the price that holds at its largest value, and the save.
#include <gtest/gtest.h>

#include <limits>

#include "gameplay/board/label_text.h"
#include "gameplay/board/units_manager.h"
#include "platform/services/analytics.h"
#include "tests/app/game_fixture.h"

namespace {

// One unit type with the analytics name its buy button reports.
struct TypeCase {
  EnumUnitType type;
  const char* eventName;
};

class Buying : public GameTest, public ::testing::WithParamInterface<TypeCase> {
 protected:
  plat::Node* Label(EnumUnitType t) {
    UnitsManager& b = game().board();
    return t == EnumUnitType::DiagLeft ? b._textDiagLeft : t == EnumUnitType::Straight ? b._textStraight : b._textDiagRight;
  }
};

TEST_P(Buying, ExactCoinsSufficeAndEachPurchaseRaisesThatTypesPrice) {
  const EnumUnitType type = GetParam().type;
  LaunchWith(PastTutorial(50, {Record(0, 0, 0, EnumUnitType::Straight)}));
  // Keeps events in memory so the test can read them; set after the launch, so it records only
  // what follows.
  auto analytics = std::make_shared<plat::MemoryAnalytics>();
  plat::Analytics::SetBackend(analytics);

  ASSERT_TRUE(game().Buy(type));
  EXPECT_EQ(game().coins(), 0);
  EXPECT_EQ(game().price(type), 65);
  EXPECT_EQ(LabelText(Label(type)), "65");
  ASSERT_EQ(game().units().size(), 2u);
  // The restored unit stays at index 0 and the bought one is added after it. The search starts at
  // the lowest x and z.
  EXPECT_EQ(game().units()[1], (UnitState{{-2, 0, -1}, type, 0}));  // the first free tile
  for (EnumUnitType other : {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight}) {
    // The other two types must still cost 50, as each type keeps its own price.
    if (other == type) continue;
    EXPECT_EQ(game().price(other), 50);
  }
  ASSERT_FALSE(analytics->events().empty());
  EXPECT_EQ(analytics->events().back().name, std::string(GetParam().eventName) + ":3");

  // Outside the tutorial a purchase is written at once, coins and price with it.
  std::unique_ptr<Quenvo::SaveContainer> file;
  // OnDisk fills file with the container it loads, and the next checks read from it.
  EXPECT_EQ(OnDisk(file).progression.coins, 0);
  EXPECT_EQ(file->progression.unitList.size(), 2u);
  EXPECT_EQ(file->progression.unitList[1], Record(-2, -1, 0, type));

  // The second purchase costs 65, so 64 and then 65 coins test both sides of the limit.
  saved().coins = 64;
  game().Buy(type);
  EXPECT_EQ(game().coins(), 64);  // one coin short buys nothing
  EXPECT_EQ(game().units().size(), 2u);
  saved().coins = 65;
  game().Buy(type);
  EXPECT_EQ(game().coins(), 0);
  EXPECT_EQ(game().price(type), 84);
  // The next free tile is one step along z with x unchanged, so z is searched before x moves on.
  EXPECT_EQ(game().units()[2].tile, (glm::ivec3{-2, 0, 0}));
}

// substr(9) drops "ButtonBuy", so "ButtonBuyStraightUnit" names its test "StraightUnit".
INSTANTIATE_TEST_SUITE_P(Types, Buying,
                         ::testing::Values(TypeCase{EnumUnitType::DiagLeft, "ButtonBuyDiagLeftUnit"},
                                           TypeCase{EnumUnitType::Straight, "ButtonBuyStraightUnit"},
                                           TypeCase{EnumUnitType::DiagRight, "ButtonBuyDiagRightUnit"}),
                         [](const auto& info) { return std::string(info.param.eventName).substr(9); });

TEST_F(GameTest, AFullBoardSpendsNothing) {
  std::vector<glm::vec4> all;
  // Built from the board's own limits, so it still fills every tile if they change; the 18
  // expected below would then need changing too.
  for (int x = UnitsManager::minX; x <= UnitsManager::maxX; ++x)
    for (int z = UnitsManager::minZ; z <= UnitsManager::maxZ; ++z)
      all.push_back(Record(static_cast<float>(x), static_cast<float>(z), 0, EnumUnitType::DiagRight));
  // 1000 coins cover the price of 50 many times over, so only the full board can stop the
  // purchase.
  LaunchWith(PastTutorial(1000, all));
  ASSERT_EQ(game().units().size(), 18u);
  EXPECT_EQ(game().board().FirstAvailableTile(), UnitsManager::kNoTile);
  game().BuyStraight();
  EXPECT_EQ(game().coins(), 1000);
  EXPECT_EQ(game().price(EnumUnitType::Straight), 50);
  EXPECT_EQ(game().units().size(), 18u);
}

TEST_F(GameTest, ThePriceHoldsAtItsLargestValueAndNeverGoesNegative) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Five billion is more than 32 bits can hold, so this also checks that the wallet is counted in
  // 64 bits.
  Quenvo::SaveContainer save = PastTutorial(5'000'000'000, {Record(0, 0, 0, EnumUnitType::Straight)});
  // Only 147,483,647 below the 32-bit maximum, so the next rise would pass it and must stop there.
  save.progression.diagLeftPrice = 2'000'000'000;
  LaunchWith(save);
  ASSERT_TRUE(game().BuyDiagLeft());
  EXPECT_EQ(game().coins(), 3'000'000'000);
  EXPECT_EQ(game().price(EnumUnitType::DiagLeft), kMax);
  EXPECT_EQ(LabelText(game().board()._textDiagLeft), "2147483647");
  ASSERT_TRUE(game().BuyDiagLeft());
  // The second purchase pays the capped price in full: 3,000,000,000 - 2,147,483,647 =
  // 852,516,353.
  EXPECT_EQ(game().coins(), 3'000'000'000 - kMax);
  EXPECT_EQ(game().price(EnumUnitType::DiagLeft), kMax);
  // The restored unit and two bought ones: a price at its cap still buys.
  EXPECT_EQ(game().units().size(), 3u);
}

}  // namespace
