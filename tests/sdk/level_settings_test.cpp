// Level progression rules: the effective display type, the simple level
// cycle, the world walk, and the settings files that are refused.
#include <gtest/gtest.h>

#include <cmath>

#include <fstream>
#include <memory>
#include <string>

#include "platform/core/templates.h"
#include "sdk/levels/level_settings.h"
#include "sdk/save/save_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quenvo::LevelProgressionType;
using Quenvo::LevelSettings;
using Quenvo::LevelType;
using Quenvo::SubLevel;
using Quenvo::WorldLevel;

// Makes a level entry that needs no template, since these tests compare names and build nothing.
SubLevel Sub(const std::string& name, LevelType type = LevelType::Normal) { return SubLevel{{name}, type}; }

// Names the levels by prefix and position, so World(2, "w0_") holds w0_0 and w0_1 and a name tells
// both world and step. A count of 0 gives an empty world.
WorldLevel World(int count, const std::string& prefix) {
  WorldLevel w;
  for (int i = 0; i < count; ++i) w.subLevels.push_back(Sub(prefix + std::to_string(i)));
  return w;
}

// The saved level number is what everything derives from.
class SavedLevel : public ::testing::Test {
 protected:
  // The settings read the saved number from the static container, so a bare one is put there
  // without a SaveManager component. TearDown clears it for the next test.
  void SetUp() override { Quenvo::SaveManager::saveContainer = std::make_unique<Quenvo::SaveContainer>(); }
  void TearDown() override { Quenvo::SaveManager::ResetStatics(); }
  void SetLevel(int level) { Quenvo::SaveManager::saveContainer->progression.level = level; }
};

// worlds gives the number of levels in each world. The expected number counts worlds from 1 and
// goes on growing when the list repeats; index is the place in the list and step the place in that
// world, both from 0.
struct WalkCase {
  std::vector<int> worlds;
  int saved;
  int number, index, step;
};

class WorldWalk : public SavedLevel, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WorldWalk, FindsTheWorldAndTheStepOfTheSavedLevel) {
  const WalkCase& c = GetParam();
  LevelSettings s;
  s.levelProgressionTypeOnGameplay = LevelProgressionType::Step;
  for (std::size_t i = 0; i < c.worlds.size(); ++i) s.worldLevels.push_back(World(c.worlds[i], "w" + std::to_string(i) + "_"));
  // The check turns the display types into the stored levelProgressionType, Step here, and has to
  // come before the level is asked for.
  s.CheckHasLevels();
  SetLevel(c.saved);
  EXPECT_EQ(s.GetCurrentWorldNumber(), c.number);
  EXPECT_EQ(s.GetCurrentWorldIndex(), c.index);
  EXPECT_EQ(s.GetCurrentStepLevelWorldIndex(), c.step);
  // Without worlds there is no level whose name could be compared.
  if (c.worlds.empty()) return;
  EXPECT_EQ(s.GetLevel().name, "w" + std::to_string(c.index) + "_" + std::to_string(c.step));
}

// Worlds of 5 and 3 levels make a cycle of 8. Saved level 6 is the first of the second world; 9 is
// one past the cycle, so world number 3 is index 0 again. 8006 is 1000 cycles, or 2000 worlds,
// plus 6: number 2002, index 1. An empty world holds no level but still counts, so with 5, 0, 3
// level 6 is in world number 3 at index 2.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldWalk,
    ::testing::Values(WalkCase{{5, 3}, 1, 1, 0, 0}, WalkCase{{5, 3}, 5, 1, 0, 4}, WalkCase{{5, 3}, 6, 2, 1, 0},
                      WalkCase{{5, 3}, 8, 2, 1, 2}, WalkCase{{5, 3}, 9, 3, 0, 0}, WalkCase{{5, 3}, 13, 3, 0, 4},
                      WalkCase{{5, 3}, 14, 4, 1, 0}, WalkCase{{5, 3}, 8 * 1000 + 6, 2002, 1, 0},
                      WalkCase{{5, 0, 3}, 6, 3, 2, 0}, WalkCase{{5, 0, 3}, 9, 4, 0, 0}, WalkCase{{}, 7, 1, 0, 0},
                      // A record edited down to 0 plays the first level instead of reading before the lists.
                      WalkCase{{5, 3}, 0, 1, 0, 0}));

// A walk that takes each world's size off the saved number would never get below 40 when all sizes
// are 0. It has to notice this and answer world 1 with no level.
TEST_F(SavedLevel, EmptyWorldsNeverHangTheWalk) {
  LevelSettings s;
  s.levelProgressionType = LevelProgressionType::Step;
  s.worldLevels = {World(0, "a"), World(0, "b")};
  SetLevel(40);
  EXPECT_EQ(s.GetCurrentWorldNumber(), 1);
  EXPECT_FALSE(s.GetLevel());
}

struct TypeCase {
  LevelProgressionType startScreen, gameplay, effective;
};

class EffectiveType : public SavedLevel, public ::testing::WithParamInterface<TypeCase> {};

// The gameplay type decides unless it is None, then the start screen type does, and Bar is used if
// both are None. So Bar with Step gives Step, and Step with None gives Step.
TEST_P(EffectiveType, FollowsTheDisplayTypes) {
  LevelSettings s;
  s.levelProgressionTypeOnStartScreen = GetParam().startScreen;
  s.levelProgressionTypeOnGameplay = GetParam().gameplay;
  // Both lists hold a level, so the check passes for either type and the case depends on the
  // chosen type alone.
  s.simpleLevels = {Sub("a")};
  s.worldLevels = {World(1, "w")};
  EXPECT_TRUE(s.CheckHasLevels());
  EXPECT_EQ(s.levelProgressionType, GetParam().effective);
}

using P = LevelProgressionType;
INSTANTIATE_TEST_SUITE_P(Table, EffectiveType,
                         ::testing::Values(TypeCase{P::None, P::None, P::Bar}, TypeCase{P::Bar, P::Step, P::Step},
                                           TypeCase{P::Step, P::None, P::Step}, TypeCase{P::None, P::Bar, P::Bar},
                                           TypeCase{P::Bar, P::None, P::Bar}));

// The level is picked by (saved - 1) modulo the list size: with three levels, saved level 4 gives
// index 0, which is a again.
TEST_F(SavedLevel, BarCyclesThroughTheSimpleLevelsAndAnswersTheirType) {
  LevelSettings s;
  s.simpleLevels = {Sub("a", LevelType::Normal), Sub("b", LevelType::Bonus), Sub("c", LevelType::Boss)};
  ASSERT_TRUE(s.CheckHasLevels());
  const char* expected[] = {"a", "b", "c", "a", "b"};
  for (int level = 1; level <= 5; ++level) {
    SetLevel(level);
    EXPECT_EQ(s.GetLevel().name, expected[level - 1]) << "saved level " << level;
  }
  SetLevel(2);
  // With Bar the step argument has no influence: 0, 3 and even -1 answer the type of the saved
  // level, here b.
  for (int i : {0, 3, -1}) EXPECT_EQ(s.GetLevelTypeOnStepLevel(i), LevelType::Bonus);
  EXPECT_EQ(s.GetCurrentLevelType(), LevelType::Bonus);
}

TEST_F(SavedLevel, NoUsableLevelIsReportedByTheCheck) {
  LevelSettings bar;
  EXPECT_FALSE(bar.CheckHasLevels());
  LevelSettings step;
  step.levelProgressionTypeOnStartScreen = LevelProgressionType::Step;
  // The second world has levels, yet the check fails, because the first one is empty.
  step.worldLevels = {World(0, "a"), World(2, "b")};
  EXPECT_FALSE(step.CheckHasLevels());  // the first world must hold a level
}

// --- Files ---------------------------------------------------------------------------

class SettingsFileTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. A second call in the same test overwrites the first file.
  std::string Write(const std::string& text) {
    const std::string path = dir_.path() + "/level_settings.json";
    std::ofstream(path) << text;
    return path;
  }
  testsupport::TempDir dir_;
};

TEST_F(SettingsFileTest, TheGameSettingsLoadAndNameOnlyKnownLevels) {
  const std::string path = std::string(BURROWERS_ASSETS_DIR) + "/settings/level_settings.json";
  const LevelSettings s = LevelSettings::Load(path);
  EXPECT_FALSE(s.simpleLevels.empty());
  // An empty registry knows no level name, so the call has to throw; this shows that the names
  // from the settings are looked up.
  plat::TemplateRegistry none;
  EXPECT_THROW(s.RequireTemplates(none, path), std::runtime_error);
}

// The factor is the growth raised to the levels past payGrowthFromLevel: 1 up to level 30, 1.1 at
// 31, and 1.1 to the 10th, about 2.59, at 40. The cap of 1500 is met after 77 such levels; without
// it, level 100000 would overflow a float to infinity.
TEST(PayFactor, GrowsPastItsLevelAndStopsAtItsCap) {
  LevelSettings s;
  s.payGrowthPerLevel = 1.1f;
  s.payGrowthFromLevel = 30;
  EXPECT_EQ(s.PayFactor(1), 1.f);
  EXPECT_EQ(s.PayFactor(30), 1.f);
  EXPECT_FLOAT_EQ(s.PayFactor(31), 1.1f);
  EXPECT_FLOAT_EQ(s.PayFactor(40), std::pow(1.1f, 10.f));
  EXPECT_EQ(s.PayFactor(100000), 1500.f);  // a level number from a hand-edited save stays in range
  s.payGrowthPerLevel = 1.f;
  EXPECT_EQ(s.PayFactor(500), 1.f);
}

// One settings text that Load must refuse. The name becomes part of the test's name, where
// GoogleTest accepts letters and digits but no spaces.
struct RefusedCase {
  const char* name;
  const char* text;
  const char* field;  // the message names it
};

class RefusedSettings : public SettingsFileTest, public ::testing::WithParamInterface<RefusedCase> {};

// The message must be a single line that starts with the path and names the faulty field, so
// whoever edits the settings can find the place.
TEST_P(RefusedSettings, StopWithOneLineNamingFileAndField) {
  const std::string path = Write(GetParam().text);
  try {
    LevelSettings::Load(path);
    // Reached when Load accepts the text. FAIL returns from the test and throws nothing that the
    // handler below would catch.
    FAIL() << "loaded";
  } catch (const std::runtime_error& e) {
    const std::string line = e.what();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // rfind with start 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(line.rfind(path + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().field), std::string::npos) << line;
  }
}

// The texts are kept close to valid, so that the named field is what gets them refused. A stored
// Step without worlds is refused although simple levels are there, and an empty first world is
// reported with its index. The number cases show values outside the accepted ranges: a growth of
// 0.9 or 1.5, a growth start of 0, and generation from level 1. A misspelt key is an error too and
// is not skipped.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSettings,
    ::testing::Values(
        RefusedCase{"StepWithOnlyEmptyWorlds",
                    R"({"levelProgressionTypeOnGameplay": "Step", "worldLevels": [{"subLevels": []}, {"subLevels": []}]})",
                    "worldLevels"},
        RefusedCase{"StoredStepWithNoWorld", R"({"levelProgressionType": "Step", "simpleLevels": [{"level": "a"}]})",
                    "worldLevels"},
        RefusedCase{"StepWithAnEmptyFirstWorld",
                    R"({"levelProgressionTypeOnStartScreen": "Step", "worldLevels": [{"subLevels": []}, {"subLevels": [{"level": "a"}]}]})",
                    "worldLevels[0].subLevels"},
        RefusedCase{"BarWithNoLevel", R"({"levelProgressionTypeOnGameplay": "Bar"})", "simpleLevels"},
        RefusedCase{"UnknownType", R"({"levelProgressionTypeOnGameplay": "Ring", "simpleLevels": [{"level": "a"}]})",
                    "levelProgressionTypeOnGameplay"},
        RefusedCase{"UnknownLevelType", R"({"simpleLevels": [{"level": "a", "levelType": "Secret"}]})",
                    "simpleLevels[0].levelType"},
        RefusedCase{"MissingLevel", R"({"simpleLevels": [{"levelType": "Boss"}]})", "simpleLevels[0].level"},
        RefusedCase{"MisspeltField", R"({"simpleLevel": [{"level": "a"}]})", "simpleLevel"},
        RefusedCase{"GenerationFromTheFirstLevel", R"({"simpleLevels": [{"level": "a"}], "generatedFromLevel": 1})",
                    "generatedFromLevel"},
        RefusedCase{"PayShrinking", R"({"simpleLevels": [{"level": "a"}], "payGrowthPerLevel": 0.9})",
                    "payGrowthPerLevel"},
        RefusedCase{"PayRunningAway", R"({"simpleLevels": [{"level": "a"}], "payGrowthPerLevel": 1.5})",
                    "payGrowthPerLevel"},
        RefusedCase{"PayGrowthFromNowhere", R"({"simpleLevels": [{"level": "a"}], "payGrowthFromLevel": 0})",
                    "payGrowthFromLevel"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
