/*
 * Runs the lane runner through a game with simulated touches: steering, running speed, ragdoll
 * set-up, arrival and ranking. SpawnPlayer configures a runner and gives it a frame, then
 * StartGame sets it going and drags supply the sideways part of its direction. An arrival trigger
 * reads the runner's rank, reports a win or a loss through the game-end event and stops the mover.
 * Ranks are set by hand in the arrival test and computed by the ranking component in the last one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "demo/runner/character_player.h"
#include "demo/runner/race_ranking.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigid_body.h"
#include "tests/demo/demo_test.h"

namespace {

using Quenvo::Character;
using Quenvo::CharacterPlayer;

const glm::vec2 kStart{0.4f, 0.5f};

class RunnerTest : public demotest::DemoTest {
 protected:
  // Runners hear the game start from their first frame on.
  CharacterPlayer& SpawnPlayer(int rank = 1) {
    auto& r = Walker<CharacterPlayer>("Runner", glm::vec3(0.f), [&](CharacterPlayer& c) {
      c.controller = c.node().GetComponent<plat::CharacterController>();
      c.rank = rank;
      c.speedMultiplicator = 1.f;  // 5 units a second
      c.bodyStateValues = {{Character::eBodyState::normal, 5.f}};
    });
    Frames(1);
    return r;
  }
  // Heading in degrees: 0 faces +z, 90 faces +x. A half turn may come out as 180 or -180, so
  // callers compare its absolute value.
  float Yaw(const plat::Node& n) const {
    const glm::vec3 f = n.forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

TEST_F(RunnerTest, SidewaysSpeedFollowsTheFingersSpeedClippedAtTheLimit) {
  struct Case {
    float sensibility;
    float dragX;
    float sideways;
  };
  // Sideways speed is the finger's move in one frame times the sensibility, limited to 0.8 either
  // way: 0.5 * 0.1 = 0.05, while 2 * -0.55 = -1.1 is clipped to -0.8.
  for (const Case c : {Case{0.5f, 0.1f, 0.05f}, Case{0.5f, -0.1f, -0.05f}, Case{2.f, 0.5f, 0.8f}, Case{2.f, -0.55f, -0.8f}}) {
    SCOPED_TRACE(c.dragX);
    CharacterPlayer& r = SpawnPlayer();
    r.inputSensibility = c.sensibility;
    StartGame();
    Down(kStart);
    Drag(kStart + glm::vec2(c.dragX, 0.f));
    EXPECT_NEAR(r.direction.x, c.sideways, 1e-4f);
    EXPECT_FLOAT_EQ(r.direction.z, 1.f);
    // The finger is still away from where it went down. The speed must come from the move since
    // the last frame, not from the distance to the anchor, or the runner would keep drifting.
    Frames(1);
    EXPECT_NEAR(r.direction.x, 0.f, 1e-6f) << "a resting finger has no sideways speed";
    Up(kStart + glm::vec2(c.dragX, 0.f));
    scene().DestroyImmediate(&r.node());
  }
}

TEST_F(RunnerTest, SidewaysSpeedDecaysAfterTheFingerLifts) {
  CharacterPlayer& r = SpawnPlayer();
  StartGame();
  Down(kStart);
  Drag(kStart + glm::vec2(0.1f, 0.f));
  ASSERT_NEAR(r.direction.x, 0.05f, 1e-4f);
  // Lifting at the last drag position adds no movement of its own, so what follows is pure decay:
  // 0.05, then 0.0417, then 0.0347.
  touches().Up(0, Pixel(kStart + glm::vec2(0.1f, 0.f)));
  Frames(1);
  EXPECT_FALSE(r.input);
  EXPECT_NEAR(r.direction.x, 0.05f * (1.f - 10.f / 60.f), 1e-4f);
  Frames(1);
  EXPECT_NEAR(r.direction.x, 0.05f * (1.f - 10.f / 60.f) * (1.f - 10.f / 60.f), 1e-4f);
  Run(1.0);
  EXPECT_LT(std::fabs(r.direction.x), 1e-4f);
}

// Two records share the leftLeg state and the first must win: 1.5 * 2 gives 3 units a second,
// where the later record would give 18.
TEST_F(RunnerTest, RunsForwardAtItsBodyStatesSpeedOnceTheGameStarts) {
  CharacterPlayer& r = Walker<CharacterPlayer>("Runner", glm::vec3(0.f), [](CharacterPlayer& c) {
    c.controller = c.node().GetComponent<plat::CharacterController>();
    c.bodyState = Character::eBodyState::leftLeg;
    c.speedMultiplicator = 2.f;
    c.bodyStateValues = {{Character::eBodyState::normal, 5.f}, {Character::eBodyState::leftLeg, 1.5f},
                         {Character::eBodyState::leftLeg, 9.f}};
  });
  // Besides proving that the runner stands still, this wait gives it the frames it needs to hear
  // the game start.
  Run(0.5);
  EXPECT_NEAR(r.node().position().z, 0.f, 1e-4f) << "still until the start";
  StartGame();
  Run(1.0);
  EXPECT_FLOAT_EQ(r.currentBodyStateValue.speedFactor, 1.5f) << "the first record of its state";
  EXPECT_FLOAT_EQ(r.currentSpeed, 3.f);
  EXPECT_NEAR(r.node().position().z, 3.f, 0.1f);
}

// The parts are listed before the runner wakes, as waking is what prepares them. A kinematic body
// is not pulled down by gravity, and a disabled collider cannot push against the runner's own
// capsule.
TEST_F(RunnerTest, RagdollBonesWaitLimpAndOutOfTheWay) {
  plat::Node& runner = scene().CreateNode("Runner");
  runner.SetActive(false);
  runner.AddComponent<plat::CharacterController>().center = {0.f, 1.f, 0.f};
  plat::Node& bone = scene().CreateNode("Hips", &runner);
  bone.SetLocalPosition({0.f, 1.f, 0.f});
  auto& body = bone.AddComponent<plat::RigidBody>();
  auto& collider = bone.AddComponent<plat::BoxCollider>();
  auto& r = runner.AddComponent<CharacterPlayer>();
  r.bodyStateValues = {{Character::eBodyState::normal, 5.f}};
  r.ragdollParts = {{&body, &collider}};
  runner.SetActive(true);
  Run(0.5);
  EXPECT_TRUE(body.isKinematic());
  EXPECT_FALSE(collider.enabled());
  EXPECT_EQ(bone.layer(), Character::kRagdollLayer);
  EXPECT_NEAR(bone.position().y, 1.f, 1e-4f) << "the bone stays with the runner";
}

// The runner runs into an arrival trigger 3 units ahead, and later into a second one.
TEST_F(RunnerTest, ArrivalEndsTheGameOnceWonOnlyWhenFirst) {
  struct Case {
    int rank;
    int triggerLayer;
    std::vector<bool> ends;
  };
  // Rank 1 wins and any later rank tried here loses. In the last case the first trigger is on the
  // ignored layer, so even the leading runner passes through without an ending.
  for (const Case& c : {Case{1, 0, {true}}, Case{2, 0, {false}}, Case{3, 0, {false}},
                        Case{1, Character::kIgnoredArrivalLayer, {}}}) {
    SCOPED_TRACE(testing::Message() << "rank " << c.rank << " layer " << c.triggerLayer);
    ends.clear();
    plat::Node& first = Box("Arrival", {0.f, 1.f, 3.f}, {6.f, 2.f, 0.5f}, "Arrival");
    plat::Node& second = Box("Arrival2", {0.f, 1.f, 6.f}, {6.f, 2.f, 0.5f}, "Arrival");
    first.SetLayer(c.triggerLayer);
    plat::Node& mark = scene().CreateNode("GroundMark");
    CharacterPlayer& r = SpawnPlayer(c.rank);
    r.groundMark = &mark;
    StartGame();
    // The trigger's near face is at 2.75 and the capsule's radius is 0.4, so contact comes after
    // 2.35 / 5 = 0.47 seconds. A runner that is not stopped covers 4 units in this time, still
    // short of the second trigger.
    Run(0.8);  // arrives after about 0.47 s
    EXPECT_EQ(r.isArrived, c.ends.size() == 1);
    EXPECT_EQ(ends, c.ends);
    if (r.isArrived) {
      EXPECT_FALSE(r.controller->enabled());
      EXPECT_FALSE(mark.activeSelf());
      EXPECT_EQ(Quenvo::Controller::OnTouchDrag.SubscriberCount(), 0u) << "touches are let go";
      // The winner turns to the camera first.
      EXPECT_EQ(std::fabs(Yaw(r.node())) > 1.f, c.rank == 1);
      // The others have not begun to turn at this point. After this further wait all of them face
      // -z, whatever their rank.
      Run(0.8);
      EXPECT_NEAR(std::fabs(Yaw(r.node())), 180.f, 0.5f);
      // Arriving disabled the mover. Switched on again, the runner reaches the second trigger,
      // where being already arrived must keep it from reporting another ending.
      r.controller->SetEnabled(true);  // on to the second arrival
      Run(1.0);
      EXPECT_GT(r.node().position().z, 6.f);
      EXPECT_EQ(ends, c.ends) << "a second arrival does nothing";
    }
    // The runner goes before the next case, so it can neither react to that case's game start nor
    // run into its triggers.
    scene().DestroyImmediate(&r.node());
    for (plat::Node* n : {&first, &second, &mark}) scene().DestroyImmediate(n);
  }
}

TEST_F(RunnerTest, RankingPutsRunnersBehindTheArrivedAndThoseFurtherAlong) {
  std::vector<Character*> runners;
  for (const char* name : {"A", "B", "C"}) {
    plat::Node& n = scene().CreateNode(name);
    runners.push_back(&n.AddComponent<Character>());
  }
  auto& ranking = scene().CreateNode("Race").AddComponent<Quenvo::RaceRanking>();
  ranking.runners = runners;
  struct Case {
    float z[3];
    bool arrived[3];
    int ranks[3];
  };
  // The cases build on each other, because an arrived runner keeps the rank of the frame before.
  // In the third, A holds its 2 from the second case, and C stays behind both arrived runners
  // although 9.5 is further along. In the last, A and B tie at 5 and share rank 1, and C, with two
  // ahead of it, is third.
  for (const Case& c : {Case{{1.f, 3.f, 2.f}, {false, false, false}, {3, 1, 2}},
                        Case{{9.f, 3.f, 4.f}, {false, true, false}, {2, 1, 3}},  // B crossed first and keeps 1
                        Case{{9.f, 3.f, 9.5f}, {true, true, false}, {2, 1, 3}},
                        Case{{5.f, 5.f, 1.f}, {false, false, false}, {1, 1, 3}}}) {
    for (int i = 0; i < 3; ++i) {
      runners[static_cast<std::size_t>(i)]->node().SetPosition({0.f, 0.f, c.z[i]});
      runners[static_cast<std::size_t>(i)]->isArrived = c.arrived[i];
    }
    // One frame is enough to rank everyone again from the new positions.
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(runners[static_cast<std::size_t>(i)]->rank, c.ranks[i]) << "runner " << i << " at " << c.z[0];
  }
}

}  // namespace
