// The shooting beat: when each side fires during a run, and that nothing
// fires outside one.
#include "gameplay/combat/shooting_beat.h"
#include "gameplay/terrain/level_description.h"
#include "tests/combat/combat_test.h"

namespace {

using combattest::CombatTest;
using Quenvo::GameManager;

// Drives the beat through the game's start and end events and counts volleys per side. Beat builds
// a rig from a list of moments, lets one frame pass and returns the beat through its static
// Instance. Time counts only between the start and end events, and each start resets it along with
// the counters.
class BeatTest : public CombatTest {
 protected:
  ShootingBeat& Beat(std::vector<ShootingBeatDescription> beats) {
    LevelDescription d;
    d.shootingBeats = std::move(beats);
    CombatContent::Rig(d, level());
    Frames(1);
    return *ShootingBeat::Instance;
  }
};

struct BeatCase {
  const char* name;
  std::vector<float> moments;
  double seconds;
  int volleys;
};

TEST_F(BeatTest, EachSideFiresOnItsBarOfMomentsForAsLongAsTheRunLasts) {
  // The last moment is also the bar's length. With 0.5 and 0.8 the second bar starts at 0.8, so
  // volleys fall at 0.5, 0.8, 1.3 and 1.6. A bar of length zero cannot repeat, and 30 volleys in
  // 0.5 s is one per frame at 60 frames a second.
  const BeatCase cases[] = {
      {"one moment repeats", {1.5f}, 4.6, 3},      // 1.5 3 4.5
      {"not before its moment", {1.5f}, 1.4, 0},
      {"two moments", {0.5f, 0.8f}, 1.7, 4},      // 0.5 0.8 1.3 1.6
      {"a lone zero fires once", {0.f}, 3.0, 1},
      {"zero starts a bar", {0.f, 1.f}, 2.5, 3},  // 0 1 2
      {"repeats merge", {1.f, 1.f}, 2.5, 2},
      {"no moments: the default", {}, 3.5, 3},    // 1 2 3
      {"shorter than a frame: once a frame", {0.001f}, 0.5, 30},
  };
  for (const BeatCase& c : cases) {
    std::vector<ShootingBeatDescription> beats;
    for (float t : c.moments) beats.push_back({t, "units"});
    ShootingBeat& beat = Beat(beats);
    GameManager::OnGameStart.Raise();
    Run(c.seconds);
    EXPECT_EQ(beat.unitVolleys(), c.volleys) << c.name;
    GameManager::OnGameEnd.Raise(false);
    // The old rig has to go before the next case builds its own under the same level.
    scene().DestroyImmediate(level().Find(CombatContent::kRigName));
  }
}

TEST_F(BeatTest, TheSidesKeepTheirOwnBeatsAndDefaults) {
  ShootingBeat& beat = Beat({{0.7f, "enemies"}, {0.4f, "enemies"}});
  EXPECT_EQ(beat.unitMoments(), std::vector<float>{ShootingBeat::kDefaultUnitBeat});
  // Moments come back sorted, whatever order the level lists them in.
  EXPECT_EQ(beat.enemyMoments(), (std::vector<float>{0.4f, 0.7f}));
  GameManager::OnGameStart.Raise();
  Run(1.5);  // enemies 0.4 0.7 1.1 1.4; units 1.0
  EXPECT_EQ(beat.enemyVolleys(), 4);
  EXPECT_EQ(beat.unitVolleys(), 1);
}

TEST_F(BeatTest, NothingFiresOutsideARunAndEveryRunStartsFromTheTop) {
  Unit& unit = AddUnit("straight_unit.json", {0.f, 0.f, 0.f});
  Enemy& enemy = AddEnemy(1000, {0.f, 0.f, 8.f});
  ShootingBeat& beat = Beat({{1.f, "units"}, {1.f, "enemies"}});
  Run(2.5);
  EXPECT_EQ(beat.unitVolleys(), 0);
  EXPECT_FALSE(beat.runInProgress());
  GameManager::OnGameStart.Raise();
  Run(1.1);
  EXPECT_EQ(beat.unitVolleys(), 1);
  EXPECT_EQ(beat.enemyVolleys(), 1);
  // The volley came at 1.0 s, but a unit's ball follows about a third of a second later, so it is
  // out by 1.4 s.
  Run(0.3);
  EXPECT_EQ(BallsInPlay().size(), 1u) << "the unit fired";
  EXPECT_TRUE(enemy.animator->GetBool("victory")) << "the enemy attacked";
  GameManager::OnGameEnd.Raise(true);
  // Three more beats would fit in this time, yet the count must stay at 1.
  Run(3.0);
  EXPECT_EQ(beat.unitVolleys(), 1);
  GameManager::OnGameStart.Raise();
  EXPECT_EQ(beat.unitVolleys(), 0);
  Run(0.5);
  EXPECT_EQ(beat.unitVolleys(), 0) << "a new run waits for its first moment again";
  (void)unit;
}

}  // namespace
