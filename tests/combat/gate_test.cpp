// Gates: how many balls leave a gate, what the split balls carry, and that a
// ball from the pool starts with no gates behind it.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "tests/combat/combat_test.h"

namespace {

using combattest::CombatTest;

class GateTest : public CombatTest {};

struct FactorCase {
  int factor;
  std::size_t ballsAfter;
};

TEST_F(GateTest, AGateSendsFactorBallsOnAndAllCarryItsId) {
  const FactorCase cases[] = {{3, 3}, {1, 1}, {5, 5}};
  int id = 10;
  for (const FactorCase& c : cases) {
    ++id;
    AddGate(id, c.factor, {0.f, 0.f, 2.f});
    Frames(1);
    Shoot({0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f});
    Run(0.5);  // through the gate at 8 units a second
    const std::vector<Ball*> inPlay = BallsInPlay();
    ASSERT_EQ(inPlay.size(), c.ballsAfter) << "factor " << c.factor;
    for (Ball* b : inPlay) EXPECT_TRUE(b->HasEncounteredGate(id)) << "factor " << c.factor;
    // A second gate of the same id lets every one of them through unsplit.
    AddGate(id, c.factor, {0.f, 0.f, 5.f});
    for (Ball* b : inPlay) b->_rigidbody->SetVelocity({0.f, 0.f, 8.f});
    Run(0.6);
    EXPECT_EQ(BallsInPlay().size(), c.ballsAfter) << "factor " << c.factor;
    Quenvo::GameManager::OnGameEnd.Raise(false);  // every ball back to the pool
    Frames(1);
    ASSERT_TRUE(balls().poolUnAvailable.empty());
    for (plat::Node* child : std::vector<plat::Node*>(level().children())) scene().DestroyImmediate(child);
  }
}

TEST_F(GateTest, SplitBallsKeepDamageAreaAndTierLiveTwentySecondsAndHeadForward) {
  Multiplier& gate = AddGate(4, 40, {0.f, 0.f, 30.f});
  Frames(1);
  const struct {
    int tier;
    bool aoe;
    int damage;
  } sources[] = {{0, false, 1}, {1, true, 4}, {2, false, 16}, {3, true, 64}};
  for (const auto& s : sources) {
    Ball& source = Shoot({1.f, 0.5f, 0.f}, {0.f, 0.f, 1.f}, s.damage, s.aoe, s.tier);
    gate.SpawnBalls(source);
    std::vector<Ball*> split = BallsInPlay();
    ASSERT_EQ(split.size(), 40u);
    split.erase(std::find(split.begin(), split.end(), &source));
    for (Ball* b : split) {
      SCOPED_TRACE("tier " + std::to_string(s.tier));
      EXPECT_EQ(b->damage, s.damage);
      EXPECT_EQ(b->isAoE, s.aoe);
      for (int t = 0; t < Ball::kTierCount; ++t) EXPECT_EQ(b->TierShown(t), t == s.tier);
      EXPECT_FLOAT_EQ(b->lifeTimer, 20.f);
      EXPECT_TRUE(b->HasEncounteredGate(4));
      EXPECT_NEAR(glm::length(b->direction), 1.f, 1e-5f);
      EXPECT_EQ(b->direction.y, 0.f);
      const float degrees = glm::degrees(std::atan2(b->direction.z, b->direction.x));
      EXPECT_GE(degrees, 18.f - 1e-3f);
      EXPECT_LE(degrees, 162.f + 1e-3f);
      EXPECT_NEAR(glm::distance(b->node().position(), source.node().position()), 0.f, 1e-5f);
    }
    Frames(1);
    for (Ball* b : split) EXPECT_GT(b->_rigidbody->velocity().z, 0.f) << "flies forward once activated";
    Quenvo::GameManager::OnGameEnd.Raise(false);
    Frames(1);
  }
}

TEST_F(GateTest, ASourceShowingTwoTiersHandsOnTierTwoFirstThenThree) {
  Multiplier& gate = AddGate(1, 2, {0.f, 0.f, 30.f});
  Frames(1);
  Ball& source = Shoot({0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f}, 1, false, 3);
  source.ShowTier(2);
  gate.SpawnBalls(source);
  Ball* split = BallsInPlay().back();
  EXPECT_TRUE(split->TierShown(2));
  EXPECT_FALSE(split->TierShown(3));
  EXPECT_EQ(source.ExplosionTier(), 3) << "an explosion looks at the highest tier first";
}

TEST_F(GateTest, ABallBackFromThePoolIsSplitByAGateItMetInAnEarlierFlight) {
  AddGate(7, 2, {0.f, 0.f, 2.f});
  Frames(1);
  Ball& first = Shoot({0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f});
  Run(0.5);
  ASSERT_EQ(BallsInPlay().size(), 2u);
  Quenvo::GameManager::OnGameEnd.Raise(false);
  Frames(1);
  ASSERT_TRUE(balls().poolUnAvailable.empty());
  EXPECT_FALSE(first.HasEncounteredGate(7));

  // The pool hands balls out oldest first; take them all so the first one comes round again.
  std::vector<Ball*> taken;
  Ball* again = nullptr;
  while (!again) {
    Ball& b = Shoot({0.f, 0.5f, -20.f}, {0.f, 0.f, 0.f});
    if (&b == &first) again = &b;
    else taken.push_back(&b);
  }
  for (Ball* b : taken) b->Retire();
  again->node().SetPosition({0.f, 0.5f, 0.f});
  again->direction = {0.f, 0.f, 1.f};
  again->_rigidbody->SetVelocity(again->direction * again->speed);
  Run(0.5);
  EXPECT_EQ(BallsInPlay().size(), 2u) << "the reused ball split at the gate it met before";
}

TEST_F(GateTest, TheLabelShowsTheFactor) {
  Multiplier& gate = AddGate(2, 3, {0.f, 0.f, 5.f});
  Frames(1);
  ASSERT_NE(gate._text, nullptr);
  EXPECT_EQ(gate._text->text, "x3");
  EXPECT_EQ(gate.Id(), 2);
}

}  // namespace

namespace {

// Gates that multiply each other stop splitting at the cap on balls in play,
// still marking the balls, and split again once balls have gone back.
TEST_F(GateTest, PastTheCapOnBallsInPlayAGateLetsBallsThroughUnsplit) {
  struct CapCase {
    std::size_t inPlayBefore;  // balls already flying when the source enters
    int factor;
    std::size_t inPlayAfter;
  };
  const CapCase cases[] = {
      {1, 5, 5},                                     // far below: splits in full
      {Ball::kMaxLiveBalls - 2, 5, Ball::kMaxLiveBalls},  // splits only up to the cap
      {Ball::kMaxLiveBalls, 3, Ball::kMaxLiveBalls},      // at the cap: nothing more
  };
  int id = 0;
  for (const CapCase& c : cases) {
    SCOPED_TRACE("before " + std::to_string(c.inPlayBefore) + " factor " + std::to_string(c.factor));
    Multiplier& gate = AddGate(++id, c.factor, {0.f, 0.f, 30.f});
    Frames(1);
    Ball* source = nullptr;
    for (std::size_t i = 0; i < c.inPlayBefore; ++i) source = &Shoot({0.f, 0.5f, -20.f}, {0.f, 0.f, 0.f});
    source->EncounterGate(gate.Id());  // as the gate's trigger does before it splits
    gate.SpawnBalls(*source);
    EXPECT_EQ(BallsInPlay().size(), c.inPlayAfter);
    const std::vector<Ball*> inPlay = BallsInPlay();
    const auto marked = std::count_if(inPlay.begin(), inPlay.end(), [&](Ball* b) { return b->HasEncounteredGate(gate.Id()); });
    EXPECT_EQ(static_cast<std::size_t>(marked), c.inPlayAfter - c.inPlayBefore + 1) << "the source and the balls it split into";
    Frames(1);  // every ball has started, so the game's end retires it
    Quenvo::GameManager::OnGameEnd.Raise(false);
    Frames(1);
    ASSERT_TRUE(balls().poolUnAvailable.empty());
  }
}

}  // namespace
