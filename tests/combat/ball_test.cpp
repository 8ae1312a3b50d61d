// Balls: the unit's shot, life, game end, the back wall, and shots that come
// out after their run ended.
#include "gameplay/combat/back_wall.h"
#include "gameplay/combat/shooting_beat.h"
#include "gameplay/terrain/level_description.h"
#include "platform/physics/box_collider.h"
#include "tests/combat/combat_test.h"

namespace {

using combattest::CombatTest;
using Quenvo::GameManager;

// Follows balls from the pool into play and back again. A ball enters play through a unit's
// delayed shot or straight from the fixture's Shoot, then simulated time is run and the pool's two
// lists show where it went. Running out of life, the game end, the back wall and a shot outside a
// run all return it. The pool is shared within a test, so cases in a loop clear up their balls
// before the next one.
class BallTest : public CombatTest {
 protected:
  static float BallSpeed() { return CombatTemplates::kBallSpeed; }
};

// One unit set-up and the ball expected from it. Damage doubles per level from 1, so level 4 gives
// 16 and level 6 gives 64.
struct ShotCase {
  const char* file;
  int level;
  int tier;
  bool aoe;
  int damage;
};

TEST_F(BallTest, AUnitShotCarriesItsDirectionDamageAreaFlagAndTierAfterAThirdOfASecond) {
  const ShotCase cases[] = {
      {"straight_unit.json", 4, 2, true, 16},   {"diag_left_unit.json", 1, 0, false, 2},
      {"diag_right_unit.json", 0, 0, false, 1}, {"straight_unit.json", 3, 1, true, 8},
      {"diag_left_unit.json", 2, 1, false, 4},  {"diag_right_unit.json", 5, 3, false, 32},
      {"straight_unit.json", 6, 3, true, 64},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " level " + std::to_string(c.level));
    Unit& unit = AddUnit(c.file, {0.f, 0.f, -1.f}, c.level);
    Frames(1);
    unit.Shoot();
    // The two runs bracket the delay: nothing is out at 0.3 s, and the ball is there by 0.4 s.
    Run(0.3);
    EXPECT_TRUE(balls().poolUnAvailable.empty()) << "not yet";
    Run(0.1);
    const std::vector<Ball*> shot = BallsInPlay();
    ASSERT_EQ(shot.size(), 1u);
    Ball& b = *shot[0];
    EXPECT_EQ(b.direction, unit.direction);
    EXPECT_EQ(b.damage, c.damage);
    EXPECT_EQ(b.isAoE, c.aoe);
    for (int t = 0; t < Ball::kTierCount; ++t) EXPECT_EQ(b.TierShown(t), t == c.tier) << "tier " << t;
    // Life starts at 20 s when the ball comes out, which is less than 0.1 s before this check.
    EXPECT_GT(b.lifeTimer, 19.9f);
    EXPECT_LE(b.lifeTimer, 20.f);
    // Direction is not normalised: its length scales the speed, so a longer vector makes a faster
    // ball.
    EXPECT_NEAR(glm::length(b._rigidbody->velocity()), glm::length(unit.direction) * b.speed, 1e-3f);
    b.Retire();
    scene().DestroyImmediate(&unit.node());
    // The list holds plain pointers, so the destroyed unit must be dropped from it.
    board().unitList.clear();
  }
}

TEST_F(BallTest, ABallGoesBackWhenItsLifeRunsOutWithItsLooksHidden) {
  // A zero direction keeps the ball in place, so only its timer can end it.
  Ball& b = Shoot({0.f, 0.5f, 0.f}, {0.f, 0.f, 0.f}, 1, false, 2);
  b.lifeTimer = 0.5f;
  Run(0.45);
  EXPECT_TRUE(b.node().activeSelf());
  Run(0.1);
  EXPECT_FALSE(b.node().activeSelf());
  EXPECT_TRUE(balls().poolUnAvailable.empty());
  for (int t = 0; t < Ball::kTierCount; ++t) EXPECT_FALSE(b.TierShown(t));
}

TEST_F(BallTest, TheGameEndTakesBackEveryBallInPlayAndLeavesThePoolAlone) {
  Shoot({0.f, 0.5f, 0.f}, {0.f, 0.f, 0.f});
  Shoot({1.f, 0.5f, 0.f}, {0.f, 0.f, 0.f});
  Frames(1);
  // Counted with two balls already out, so the game end must raise it by exactly those two.
  const std::size_t waiting = balls().poolAvailable.size();
  GameManager::OnGameEnd.Raise(true);
  EXPECT_TRUE(balls().poolUnAvailable.empty());
  EXPECT_EQ(balls().poolAvailable.size(), waiting + 2);
}

struct WallCase {
  const char* name;
  glm::vec3 start;
  glm::vec3 velocity;
  bool recycled;
};

// The sign of the ball's z velocity decides: above zero it passes, while zero or below sends it
// back to the pool.
TEST_F(BallTest, TheBackWallTakesBallsComingHomeOrSidewaysAndLetsOutgoingOnesPass) {
  // The wall spans z 1.5 to 2.5.
  const WallCase cases[] = {
      {"outgoing", {0.f, 0.5f, 1.f}, {0.f, 0.f, 6.f}, false},
      {"homing", {0.f, 0.5f, 3.f}, {0.f, 0.f, -6.f}, true},
      {"sideways, z exactly 0", {-3.f, 0.5f, 2.f}, {6.f, 0.f, 0.f}, true},
      {"outgoing slant", {3.f, 0.5f, 1.f}, {-6.f, 0.f, 1.f}, false},
  };
  plat::Node& wall = scene().CreateNode("BackWall", &level());
  wall.SetPosition({0.f, 0.5f, 2.f});
  auto& box = wall.AddComponent<plat::BoxCollider>();
  box.isTrigger = true;
  box.size = {40.f, 1.f, 1.f};
  wall.AddComponent<BackWall>();
  for (const WallCase& c : cases) {
    // A ball multiplies its direction by its speed, so dividing here makes it fly at the velocity
    // in the table.
    Ball& b = Shoot(c.start, c.velocity / BallSpeed());
    Run(0.3);
    EXPECT_EQ(!b.node().activeSelf(), c.recycled) << c.name;
    if (b.node().activeSelf()) b.Retire();
  }
}

TEST_F(BallTest, AShotThatComesOutAfterItsRunEndedNeverFlies) {
  // The rig supplies the shooting beat that knows whether a run is on. Its default unit beat is 1
  // s, so these 0.4 s stretches hold only the shots asked for by hand.
  CombatContent::Rig(LevelDescription{}, level());
  Unit& unit = AddUnit("straight_unit.json", {0.f, 0.f, 0.f});
  Frames(1);
  GameManager::OnGameStart.Raise();
  unit.Shoot();
  Run(0.4);
  ASSERT_EQ(BallsInPlay().size(), 1u) << "during the run";
  unit.Shoot();
  // The run ends while the second shot is still waiting out its delay. The first ball is taken
  // back at once; the second comes due during the next 0.4 s.
  GameManager::OnGameEnd.Raise(false);
  EXPECT_TRUE(balls().poolUnAvailable.empty());
  Run(0.4);
  EXPECT_TRUE(balls().poolUnAvailable.empty()) << "the late shot went straight back";
  GameManager::OnGameStart.Raise();
  unit.Shoot();
  Run(0.4);
  EXPECT_EQ(BallsInPlay().size(), 1u) << "the next run shoots again";
}

}  // namespace
