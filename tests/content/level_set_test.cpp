// The shipped level set: six worlds of five in step mode, each ending on a
// bonus and a boss; ground cells well below the digging disc; every mechanic
// used somewhere; no stone or enemy leaving a slot a body could be caught in;
// levels growing from the first world to the last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "gameplay/terrain/level_description.h"
#include "gameplay/terrain/level_file.h"
#include "gameplay/units/unit_template.h"
#include "platform/core/app_info.h"
#include "platform/core/templates.h"
#include "sdk/levels/level_settings.h"

namespace {

using Quenvo::LevelProgressionType;
using Quenvo::LevelSettings;
using Quenvo::LevelType;

const std::string kAssets = BURROWERS_ASSETS_DIR;

LevelSettings Settings() { return LevelSettings::Load(plat::JoinPath(kAssets, "settings/level_settings.json")); }
LevelDescription Describe(const plat::TemplateRef& level) { return LevelFile::Load(kAssets + "/levels/" + level.name + ".json"); }

// The pit between the standard side walls.
constexpr float kPitLeft = -3.f, kPitRight = 4.f;

TEST(LevelSet, SixWorldsOfFiveInStepsEachWithABonusAndABossLast) {
  const LevelSettings s = Settings();
  EXPECT_EQ(s.levelProgressionTypeOnStartScreen, LevelProgressionType::Step);
  EXPECT_EQ(s.levelProgressionTypeOnGameplay, LevelProgressionType::Step);
  ASSERT_EQ(s.worldLevels.size(), 6u);
  std::set<std::string> seen;
  for (const auto& world : s.worldLevels) {
    ASSERT_EQ(world.subLevels.size(), 5u);
    EXPECT_EQ(world.subLevels[3].levelType, LevelType::Bonus);
    EXPECT_EQ(world.subLevels[4].levelType, LevelType::Boss);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(world.subLevels[static_cast<std::size_t>(i)].levelType, LevelType::Normal);
    for (const auto& sub : world.subLevels) EXPECT_TRUE(seen.insert(sub.level.name).second) << sub.level.name << " twice";
  }
  // The simple list plays the same thirty in the same order.
  ASSERT_EQ(s.simpleLevels.size(), 30u);
  for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(s.simpleLevels[i].level.name, s.worldLevels[i / 5].subLevels[i % 5].level.name);
  EXPECT_EQ(s.worldLevels[0].subLevels[0].level.name, "tutorial_01");
  EXPECT_EQ(s.worldLevels[0].subLevels[1].level.name, "tutorial_02");
}

TEST(LevelSet, CellsStayWellBelowTheDiscAndNothingLeavesASlotABodyIsCaughtIn) {
  const float disc = UnitTemplate::Load(kAssets + "/units/straight_unit.json").diameter;
  const float body = 2.f * UnitTemplate::Load(kAssets + "/units/straight_unit.json").bodyRadius;
  for (const auto& world : Settings().worldLevels)
    for (const auto& sub : world.subLevels) {
      SCOPED_TRACE(sub.level.name);
      const LevelDescription d = Describe(sub.level);
      for (const auto& t : d.terrains) EXPECT_LE(t.blockSize, disc * 0.5f);
      const auto roomy = [&](float centre, float halfWidth) {
        const float left = centre - halfWidth - kPitLeft, right = kPitRight - (centre + halfWidth);
        return (left <= 0.05f || left > body) && (right <= 0.05f || right > body);
      };
      for (const auto& g : d.gemstones) EXPECT_TRUE(roomy(g.position.x, 0.4f)) << "stone at x " << g.position.x;
      for (const auto& e : d.enemies) EXPECT_TRUE(roomy(e.position.x, 0.45f)) << "enemy at x " << e.position.x;
    }
}

struct Mechanics {
  std::set<int> gemTiers;
  bool innerWalls = false, islands = false, gates = false, enemies = false, diagonalRoom = false;
};

TEST(LevelSet, TogetherTheLevelsUseEveryMechanic) {
  Mechanics m;
  for (const auto& world : Settings().worldLevels)
    for (const auto& sub : world.subLevels) {
      const LevelDescription d = Describe(sub.level);
      for (const auto& g : d.gemstones) m.gemTiers.insert(g.Level <= 2 ? 0 : g.Level <= 4 ? 1 : 2);
      m.innerWalls |= d.walls.size() > 3;
      m.gates |= !d.gates.empty();
      m.enemies |= !d.enemies.empty() && !d.shootingBeats.empty();
      m.islands |= d.terrains.size() > 1;
      for (const auto& t : d.terrains) m.diagonalRoom |= t.resolutionX * t.blockSize >= 6.f;  // room for diagonals to bank
    }
  EXPECT_EQ(m.gemTiers, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(m.innerWalls);
  EXPECT_TRUE(m.islands);
  EXPECT_TRUE(m.gates);
  EXPECT_TRUE(m.enemies);
  EXPECT_TRUE(m.diagonalRoom);
  // Exactly one unit type carries bombs: the diagonal-left one.
  EXPECT_TRUE(UnitTemplate::Load(kAssets + "/units/diag_left_unit.json").bomber);
  EXPECT_FALSE(UnitTemplate::Load(kAssets + "/units/straight_unit.json").bomber);
  EXPECT_FALSE(UnitTemplate::Load(kAssets + "/units/diag_right_unit.json").bomber);
}

TEST(LevelSet, LevelsGrowFromTheFirstWorldToTheLast) {
  const LevelSettings s = Settings();
  auto blocks = [](const LevelDescription& d) {
    int n = 0;
    for (const auto& t : d.terrains) n += t.resolutionX * t.resolutionY;
    return n;
  };
  auto mean = [&](std::size_t world) {
    double sum = 0;
    for (const auto& sub : s.worldLevels[world].subLevels) sum += blocks(Describe(sub.level));
    return sum / 5.0;
  };
  for (std::size_t w = 1; w < s.worldLevels.size(); ++w) EXPECT_GT(mean(w), mean(w - 1)) << "world " << w + 1;
  // The stones get harder too: the hardest of each world is at least the one before's.
  int before = 0;
  for (const auto& world : s.worldLevels) {
    int hardest = 0;
    for (const auto& sub : world.subLevels)
      for (const auto& g : Describe(sub.level).gemstones) hardest = std::max(hardest, g.Level);
    EXPECT_GE(hardest, before);
    before = hardest;
  }
}

}  // namespace
