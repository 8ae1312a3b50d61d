// Enemy attacks: an enemy ball kills the unit it touches and goes with it; one
// that misses flies through everything to the enemy back wall; a knocked-out
// unit stays silent and comes back at the reset.
#include "gameplay/combat/back_wall_enemy.h"
#include "gameplay/combat/enemy_ball.h"
#include "gameplay/combat/health_bar.h"
#include "gameplay/combat/shooting_beat.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_queries.h"
#include "platform/render/animator.h"
#include "tests/combat/combat_test.h"

namespace {

using combattest::CombatTest;
using Quenvo::GameManager;

class EnemyBallTest : public CombatTest {
 protected:
  int EnemyBallsInScene() {
    int n = 0;
    // Looks only at the level's direct children, and skips a ball already marked destroyed that is
    // still in the list.
    for (plat::Node* node : level().children())
      if (node->GetComponent<EnemyBall>() && !node->IsDestroyed()) ++n;
    return n;
  }
  // Whether the board's touch ray straight down onto the tile finds the unit.
  static bool Pickable(const Unit& unit) {
    // The ray starts 5 above the unit and is 10 long, so it ends 5 below. The mask leaves out
    // everything outside the Unit layer, and the node comparison rejects a hit on some other unit.
    plat::RaycastHit hit;
    const glm::vec3 above = unit.node().position() + glm::vec3(0.f, 5.f, 0.f);
    return plat::Physics::Raycast(plat::Ray{above, {0.f, -1.f, 0.f}}, hit, 10.f, plat::LayerMask::GetMask({"Unit"})) &&
           hit.node() == &unit.node();
  }
  // As a trigger the box reports what enters it without pushing it back, which is what a wall that
  // removes balls needs.
  plat::Node& TriggerBox(const char* name, glm::vec3 at, glm::vec3 size) {
    plat::Node& n = scene().CreateNode(name, &level());
    n.SetPosition(at);
    auto& box = n.AddComponent<plat::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return n;
  }
};

TEST_F(EnemyBallTest, AnEnemyBallKillsTheUnitItTouchesAndGoesWithIt) {
  Unit& left = AddUnit("straight_unit.json", {-2.f, 0.f, 0.f});
  Unit& right = AddUnit("diag_left_unit.json", {2.f, 0.f, 0.f});
  Enemy& enemy = AddEnemy(30, {0.f, 0.f, 6.f});
  Frames(1);
  ASSERT_TRUE(Pickable(left));
  // One call sends a ball at each unit on the board, hence the two balls counted once the delay
  // has passed.
  enemy.AttackUnits();
  EXPECT_FALSE(enemy.slider->node().activeSelf()) << "the bar is put away for the attack";
  EXPECT_TRUE(enemy.animator->GetBool("victory"));
  // 0.3 s is just short of the 0.35 s delay; the 0.1 s after it ends at 0.4 s, just past it.
  Run(0.3);
  EXPECT_EQ(EnemyBallsInScene(), 0) << "fired 0.35 s after the attack";
  Run(0.1);
  EXPECT_EQ(EnemyBallsInScene(), 2);
  Run(1.5);
  EXPECT_FALSE(Pickable(left));
  EXPECT_FALSE(Pickable(right));
  // The ray test above could fail for other reasons, so the collider is checked directly: death
  // switches it off.
  EXPECT_FALSE(left.inputCollider->enabled());
  EXPECT_FALSE(right.inputCollider->enabled());
  EXPECT_EQ(EnemyBallsInScene(), 0);
  EXPECT_EQ(board().unitList.size(), 2u) << "dead units stay on the board";
}

TEST_F(EnemyBallTest, AnEnemyBallThatMissesFliesThroughEverythingToTheEnemyBackWall) {
  Unit& unit = AddUnit("straight_unit.json", {0.f, 0.f, 0.f});
  Enemy& enemy = AddEnemy(30, {0.f, 0.f, 8.f});
  AddEnemy(30, {0.f, 0.f, 4.f});  // another enemy in the way
  plat::Node& wall = scene().CreateNode("Wall", &level());
  wall.SetLayer(plat::LayerMask::NameToLayer("Wall"));
  wall.SetPosition({0.f, 0.5f, 2.f});
  // The wall covers x from -2 to 2 and z from 1.75 to 2.25, squarely across the line from the
  // enemy at z = 8 to the unit at z = 0.
  wall.AddComponent<plat::BoxCollider>().size = {4.f, 1.f, 0.5f};
  // Its near face is at z = -3.75, so the ball has 11.75 to fly from the enemy. The first wait
  // must end before it arrives and the second after.
  TriggerBox("BackWallEnemy", {0.f, 0.5f, -4.f}, {20.f, 1.f, 0.5f}).AddComponent<BackWallEnemy>();
  Frames(1);
  enemy.Attack(unit);
  unit.node().SetPosition({3.f, 0.f, 0.f});  // the aim was taken: the ball will miss
  Run(1.5);
  ASSERT_EQ(EnemyBallsInScene(), 1) << "through the enemy and the wall";
  Run(1.5);
  EXPECT_EQ(EnemyBallsInScene(), 0) << "removed behind the board";
  EXPECT_TRUE(unit.inputCollider->enabled());
}

TEST_F(EnemyBallTest, AKnockedOutUnitStaysSilentAndALostGameAndAResetMakeItPickableAgain) {
  CombatContent::Rig(LevelDescription{}, level());
  Unit& unit = AddUnit("straight_unit.json", {0.f, 0.f, 0.f});
  Frames(1);
  GameManager::OnGameStart.Raise();
  // Kills the unit directly, without a ball, and the standing check right after needs no frame to
  // see it.
  unit.Die();
  EXPECT_FALSE(ShootingBeat::IsStanding(unit));
  ShootingBeat::Instance->UnitsShoot();
  // The same 0.5 s wait at the end of the test yields one ball from the revived unit, so an empty
  // list here means silence and not a wait cut too short.
  Run(0.5);
  EXPECT_TRUE(balls().poolUnAvailable.empty()) << "a knocked-out unit does not fire";
  // Losing the game does not revive the unit; it stays out of the ray's reach until the reset is
  // raised.
  GameManager::OnGameEnd.Raise(false);
  EXPECT_FALSE(Pickable(unit));
  GameManager::OnGameReset.Raise(false);
  Frames(1);
  EXPECT_TRUE(Pickable(unit));
  EXPECT_TRUE(ShootingBeat::IsStanding(unit));
  auto* animator = unit.node().GetComponentInChildren<plat::Animator>(true);
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->GetBool("die")) << "stands up again instead of falling back into the death state";
  // The reset alone does not resume play in this test: the game is started again before the beat
  // is asked to shoot.
  GameManager::OnGameStart.Raise();
  ShootingBeat::Instance->UnitsShoot();
  Run(0.5);
  EXPECT_EQ(BallsInPlay().size(), 1u) << "back in the fight";
}

}  // namespace
