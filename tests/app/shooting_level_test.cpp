// Shooting levels played through the whole game: the bot plays a run of each
// shipped shooting level; the units fire on their beat, the enemies take
// hits, gates split no more past the cap, and when the run is over every ball
// is back in the "Ball" pool, which was filled before the run and never grew.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/bot.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/combat/ball.h"
#include "gameplay/combat/enemy.h"
#include "gameplay/combat/shooting_beat.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/pools/pool_manager.h"
#include "tests/app/game_fixture.h"

namespace {

using Quenvo::GameManager;

// Keeps the largest number of balls in play seen at any frame.
class BallWatch : public plat::Component {
 public:
  std::size_t most = 0;

 protected:
  void Update() override {
    if (auto* pool = Quenvo::PoolManager::Instance->GetPool(Ball::kPoolName))
      most = std::max(most, pool->poolUnAvailable.size());
  }
};

class ShootingLevelTest : public GameTest {
 protected:
  // The game's level list reduced to one shooting level, rebuilt at once.
  void Play(const char* levelName) {
    auto& settings = *game().handles().levelManager->levelSettings;
    settings.simpleLevels = {Quenvo::SubLevel{plat::TemplateRef{levelName}}};
    settings.worldLevels = {Quenvo::WorldLevel{{Quenvo::SubLevel{plat::TemplateRef{levelName}}}}};
    game().handles().levelManager->CreateCurrentLevel(false);
    game().Frames(1);
  }
  Quenvo::PoolManager::Pool& balls() { return *Quenvo::PoolManager::Instance->GetPool(Ball::kPoolName); }
};

TEST_F(ShootingLevelTest, ABotRunOfAShootingLevelEndsWithEveryBallBackInThePool) {
  for (const char* levelName : {"shooting_001", "shooting_002"}) {
    SCOPED_TRACE(levelName);
    LaunchWith(PastTutorial(200, {Record(0, 0, 2, EnumUnitType::Straight), Record(-1, 0, 1, EnumUnitType::DiagLeft),
                                  Record(1, 0, 3, EnumUnitType::DiagRight), Record(2, -1, 4, EnumUnitType::Straight)}));
    Play(levelName);
    ASSERT_NE(ShootingBeat::Instance, nullptr);
    const std::size_t made = balls().poolAvailable.size() + balls().poolUnAvailable.size() + balls().poolReserve.size();
    EXPECT_GE(made, static_cast<std::size_t>(Ball::kWarmPoolSize)) << "the pool is filled before the run";
    auto& watch = game().engine().scene().CreateNode("BallWatch").AddComponent<BallWatch>();

    int healthAtStart = 0, healthAtEnd = 0, volleys = 0;
    for (Enemy* e : game().board().enemyList) healthAtStart += e->_maxHealth;
    GameManager::OnGameEnd.Subscribe(this, [&](bool) {
      for (Enemy* e : game().board().enemyList) healthAtEnd += std::max(0, e->_currentHealth);
      volleys = ShootingBeat::Instance->unitVolleys();
    });
    Bot bot(game(), 1);
    const BotRunReport report = bot.PlayRun(1);
    GameManager::OnGameEnd.Unsubscribe(this);

    ASSERT_TRUE(report.played);
    EXPECT_GT(volleys, 0) << "the units fired on their beat";
    EXPECT_GT(watch.most, 4u) << "balls were in play, gates split some";
    EXPECT_LT(healthAtEnd, healthAtStart) << "the enemies were hit";
    EXPECT_TRUE(balls().poolUnAvailable.empty()) << "every ball back in the pool";
    EXPECT_EQ(balls().poolAvailable.size() + balls().poolReserve.size(), made) << "the run built no ball of its own";
    EXPECT_LE(watch.most, Ball::kMaxLiveBalls + 18) << "gates stop splitting at the cap";
    EXPECT_FALSE(ShootingBeat::Instance->runInProgress());
  }
}

}  // namespace
