/*
 * Drives the humanoid player with a simulated finger and checks its direction, speed, facing and
 * the game endings it causes. A test spawns the player, starts the game, presses at the anchor and
 * then drags; the offset from the anchor steers. Game start, touches and endings travel through
 * shared events, so the player has to exist before StartGame is called. Tests that loop over cases
 * destroy their player each round, leaving one listener for the next.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "demo/humanoid/humanoide_player.h"
#include "platform/physics/character_controller.h"
#include "tests/demo/demo_test.h"

namespace {

using Quenvo::HumanoidePlayer;

// The middle of the screen leaves room to drag in any direction.
const glm::vec2 kAnchor{0.5f, 0.5f};

class HumanoidePlayerTest : public demotest::DemoTest {
 protected:
  // The speed mode is set through Walker's fill step, before the component wakes.
  HumanoidePlayer& Spawn(glm::vec3 feet = glm::vec3(0.f), bool proportional = false) {
    return Walker<HumanoidePlayer>("Player", feet, [&](HumanoidePlayer& p) { p.hasStickProportionalSpeed = proportional; });
  }
};

// Start and end take effect inside the calls themselves: no frame runs between either call and its
// check.
TEST_F(HumanoidePlayerTest, IdleUntilTheGameStartsAndStillAgainAfterItEnds) {
  HumanoidePlayer& p = Spawn();
  Frames(1);
  EXPECT_FALSE(p.DoAction);
  StartGame();
  EXPECT_TRUE(p.DoAction);
  Quenvo::GameManager::Instance->EndGame(true);
  EXPECT_FALSE(p.DoAction);
}

// A finger back on the anchor gives a zero offset, which has no direction to normalise. The last
// valid direction must stay, and the player must still count as moving, or it would stop or turn
// to an undefined heading.
TEST_F(HumanoidePlayerTest, DragBackOntoTheAnchorKeepsTheWalkingDirection) {
  HumanoidePlayer& p = Spawn();
  StartGame();
  Down(kAnchor);
  Drag(kAnchor + glm::vec2(0.1f, 0.f));
  EXPECT_NEAR(p.direction.x, 1.f, 1e-5f);
  EXPECT_NEAR(p.direction.z, 0.f, 1e-5f);
  Drag(kAnchor);
  Frames(5);  // the resting finger drags onto the anchor every frame
  EXPECT_NEAR(p.direction.x, 1.f, 1e-5f);
  EXPECT_NEAR(p.direction.z, 0.f, 1e-5f);
  EXPECT_TRUE(p.isMoving);
  Run(1.0);
  EXPECT_GT(p.node().position().x, 1.f) << "it kept walking right";
}

// Full speed is reached at a deflection of 0.04 of the screen: 0.01 / 0.04 gives a quarter, 0.02 a
// half, and 0.08 is held at 1 instead of doubling the speed. The speed applies in the frame of the
// drag, without easing in.
TEST_F(HumanoidePlayerTest, ProportionalSpeedFollowsTheStickDeflectionUpToFull) {
  struct Case {
    float deflection;
    float shareOfMaxSpeed;
  };
  for (const Case c : {Case{0.01f, 0.25f}, Case{0.02f, 0.5f}, Case{0.04f, 1.f}, Case{0.08f, 1.f}}) {
    SCOPED_TRACE(c.deflection);
    HumanoidePlayer& p = Spawn({0.f, 0.f, 0.f}, true);
    StartGame();
    Down(kAnchor);
    Drag(kAnchor + glm::vec2(0.f, c.deflection));
    EXPECT_NEAR(p.curSpeed, p.maxSpeed * c.shareOfMaxSpeed, 1e-3f);
    // Lifting before the player is destroyed lets the next round begin with a fresh press and a
    // new anchor.
    Up(kAnchor + glm::vec2(0.f, c.deflection));
    scene().DestroyImmediate(&p.node());
  }
}

// In proportional mode 0.005 would give only an eighth of the full speed, so this small drag tells
// the two modes apart.
TEST_F(HumanoidePlayerTest, WithoutProportionalSpeedAnyDeflectionWalksAtFullSpeed) {
  HumanoidePlayer& p = Spawn();
  StartGame();
  Down(kAnchor);
  Drag(kAnchor + glm::vec2(0.f, 0.005f));
  EXPECT_FLOAT_EQ(p.curSpeed, p.maxSpeed);
}

TEST_F(HumanoidePlayerTest, SpeedDecaysAfterTheFingerLifts) {
  HumanoidePlayer& p = Spawn();
  StartGame();
  Down(kAnchor);
  Drag(kAnchor + glm::vec2(0.f, 0.1f));
  Frames(10);
  ASSERT_FLOAT_EQ(p.curSpeed, 3.f);
  Up(kAnchor + glm::vec2(0.f, 0.1f));
  EXPECT_FALSE(p.isMoving);
  // Up already runs one frame, so one step of decay has happened: 3 * (1 - 10 / 60) = 2.5.
  EXPECT_NEAR(p.curSpeed, 3.f * (1.f - 10.f / 60.f), 1e-4f) << "one frame eases a sixth of the way to rest";
  const float z = p.node().position().z;
  Frames(1);
  EXPECT_GT(p.node().position().z, z) << "still gliding";
  Run(1.0);
  EXPECT_LT(p.curSpeed, 0.01f);
  // Each step takes a share of what is left, so the speed shrinks towards zero without reaching it
  // in this time.
  EXPECT_GT(p.curSpeed, 0.f);
}

// A rotation speed of zero means turning at once. Before the first drag the direction is still
// zero, and turning towards it would lose the facing set here.
TEST_F(HumanoidePlayerTest, NoDirectionYetLeavesAnInstantTurnerFacingWhereItDoes) {
  HumanoidePlayer& p = Spawn();
  p.rotationSpeed = 0.f;
  const glm::quat facingRight = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
  p.node().SetRotation(facingRight);
  StartGame();
  Down(kAnchor);
  Frames(3);
  EXPECT_NEAR(glm::dot(p.node().forward(), glm::vec3(1.f, 0.f, 0.f)), 1.f, 1e-4f);
  Drag(kAnchor + glm::vec2(0.f, 0.1f));
  EXPECT_NEAR(glm::dot(p.node().forward(), glm::vec3(0.f, 0.f, 1.f)), 1.f, 1e-4f) << "a direction turns it at once";
}

// Two obstacles, met one after the other: the second after the game is
// started again with the mover back on, as a replayed scene would.
TEST_F(HumanoidePlayerTest, EnemiesLoseOnceAndTheFinishWinsEveryTime) {
  struct Case {
    const char* names[2];
    const char* tag;
    std::vector<bool> ends;
  };
  // Solid boxes named as enemies end the game as lost, trigger boxes tagged Finish end it as won,
  // and other solid boxes end nothing. The second enemy adds no entry because the player is
  // already defeated.
  for (const Case& c : {Case{{"SlimeEnemy", "EnemyBoss"}, nullptr, {false}}, Case{{"GoalA", "GoalB"}, "Finish", {true, true}},
                        Case{{"Rock", "Tree"}, nullptr, {}}}) {
    SCOPED_TRACE(c.names[0]);
    ends.clear();
    // The near faces are at z = 2.5, well within the 4.5 units walked in 1.5 seconds at speed 3.
    // Ten units between the centres in x keep the second box out of the first walk.
    plat::Node* obstacles[2] = {&Box(c.names[0], {0.f, 1.f, 3.f}, {4.f, 2.f, 1.f}, c.tag),
                                &Box(c.names[1], {10.f, 1.f, 3.f}, {4.f, 2.f, 1.f}, c.tag)};
    HumanoidePlayer& p = Spawn();
    for (int meeting = 0; meeting < 2; ++meeting) {
      p.node().SetPosition({10.f * static_cast<float>(meeting), 0.f, 0.f});
      // The first ending leaves the mover disabled, so it must be switched on again or the second
      // walk would never reach its box.
      p.controller->SetEnabled(true);
      StartGame();
      Down(kAnchor);
      Drag(kAnchor + glm::vec2(0.f, 0.1f));
      Run(1.5);
      Up(kAnchor + glm::vec2(0.f, 0.1f));
      if (meeting == 0) {
        EXPECT_EQ(p.controller->enabled(), c.ends.empty()) << "ending the game switches the mover off";
      }
    }
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(p.isDefeated, !c.tag && !c.ends.empty());
    scene().DestroyImmediate(&p.node());
    for (plat::Node* n : obstacles) scene().DestroyImmediate(n);
  }
}

}  // namespace
