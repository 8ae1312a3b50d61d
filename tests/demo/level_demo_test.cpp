/*
 * Moves a player node relative to an arrival node and checks the progress that the level component
 * reports. The starting distance is taken when the component wakes; after that the progress eases,
 * frame by frame, towards the share of that distance already covered.
 */
#include <gtest/gtest.h>

#include "demo/humanoid/level_demo.h"
#include "platform/core/node.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quenvo::LevelDemo;

class LevelDemoTest : public testsupport::EngineTest {
 protected:
  // Both transforms are assigned while the node is inactive, because waking measures the distance
  // between them, here 10.
  void SetUp() override {
    EngineTest::SetUp();
    arrival_ = &scene().CreateNode("Arrival");
    arrival_->SetPosition({0.f, 0.f, 10.f});
    player_ = &scene().CreateNode("Player");
    plat::Node& n = scene().CreateNode("LevelDemo");
    n.SetActive(false);
    level_ = &n.AddComponent<LevelDemo>();
    level_->arrivalTransform = arrival_;
    level_->playerTransform = player_;
    n.SetActive(true);
  }
  plat::Node* arrival_ = nullptr;
  plat::Node* player_ = nullptr;
  LevelDemo* level_ = nullptr;
};

TEST_F(LevelDemoTest, StartsAtZeroAndSettlesOnTheShareOfTheWayCovered) {
  EXPECT_EQ(LevelDemo::Instance, level_);
  EXPECT_FLOAT_EQ(level_->startArrivalDistance, 10.f);
  Frames(3);
  EXPECT_FLOAT_EQ(level_->progression, 0.f);
  struct Case {
    float z;
    float settled;
  };
  // The share is 1 - remaining / 10. At z = 5 that is 0.5; at z = -5 the remaining 15 give -0.5,
  // so walking backwards is not clamped to zero.
  for (const Case c : {Case{5.f, 0.5f}, Case{9.f, 0.9f}, Case{10.f, 1.f}, Case{-5.f, -0.5f}, Case{0.f, 0.f}}) {
    SCOPED_TRACE(c.z);
    player_->SetPosition({0.f, 0.f, c.z});
    Run(3.0);
    EXPECT_NEAR(level_->progression, c.settled, 1e-4f);
  }
}

TEST_F(LevelDemoTest, EasesTowardsTheShareRatherThanJumping) {
  player_->SetPosition({0.f, 0.f, 5.f});
  Frames(1);
  // One frame closes 10 / 60 of the gap: 0.5 / 6 is about 0.083. The second frame adds a sixth of
  // what remains, reaching about 0.153.
  EXPECT_NEAR(level_->progression, 0.5f * 10.f / 60.f, 1e-5f);
  Frames(1);
  EXPECT_GT(level_->progression, 0.5f * 10.f / 60.f);
  EXPECT_LT(level_->progression, 0.5f);
}

// The starting distance is zero here, so the share cannot come from a plain division; the expected
// result is full progress.
TEST_F(LevelDemoTest, APlayerStartingOnTheArrivalHasArrived) {
  player_->SetPosition(arrival_->position());
  // The first level gives up the shared Instance before another one wakes.
  scene().DestroyImmediate(&level_->node());
  EXPECT_EQ(LevelDemo::Instance, nullptr);
  plat::Node& n = scene().CreateNode("LevelDemo2");
  n.SetActive(false);
  auto& level = n.AddComponent<LevelDemo>();
  level.arrivalTransform = arrival_;
  level.playerTransform = player_;
  n.SetActive(true);
  Run(3.0);
  EXPECT_NEAR(level.progression, 1.f, 1e-4f);
}

}  // namespace
