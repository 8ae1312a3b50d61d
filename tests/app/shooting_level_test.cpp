// Shooting levels played through the whole game: the bot plays a run of each
// shipped shooting level; the units fire on their beat, the enemies take
// hits, gates split no more past the cap, and when the run is over every ball
// is back in the "Ball" pool, which was filled before the run and never grew.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/bot.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/combat/ball.h"
#include "gameplay/combat/combat_templates.h"
#include "gameplay/combat/effect_pool.h"
#include "gameplay/combat/enemy.h"
#include "gameplay/combat/shooting_beat.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "platform/core/event.h"
#include "platform/core/scene.h"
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

// Folds what a player sees of the run at the end of every frame into one
// number: each ball in play, the enemies' health, the units' bodies, the dug
// share and which units still stand.
class RunPrint : public plat::Component {
 public:
  std::uint64_t hash = 1469598103934665603ull;
  long frames = 0;

 protected:
  void LateUpdate() override {
    ++frames;
    for (const Quenvo::PoolObject* b : Quenvo::PoolManager::Instance->GetPool(Ball::kPoolName)->poolUnAvailable)
      Mix(b->node().position());
    for (const Enemy* e : UnitsManager::Instance->enemyList) Mix(e->_currentHealth);
    for (const Unit* u : UnitsManager::Instance->unitList) {
      Mix(u->_unitModel ? u->_unitModel->node().position() : u->node().position());
      Mix(ShootingBeat::IsStanding(*u));
    }
  }

 private:
  template <typename T>
  void Mix(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
};

class ShootingLevelTest : public GameTest {
 public:
  // The game's level list reduced to one shooting level, rebuilt at once.
  static void PlayOnly(GameDriver& game, const char* levelName) {
    auto& settings = *game.handles().levelManager->levelSettings;
    settings.simpleLevels = {Quenvo::SubLevel{plat::TemplateRef{levelName}}};
    settings.worldLevels = {Quenvo::WorldLevel{{Quenvo::SubLevel{plat::TemplateRef{levelName}}}}};
    game.handles().levelManager->CreateCurrentLevel(false);
    game.Frames(1);
  }

 protected:
  void Play(const char* levelName) { PlayOnly(game(), levelName); }
  Quenvo::PoolManager::Pool& balls() { return *Quenvo::PoolManager::Instance->GetPool(Ball::kPoolName); }

 public:
  static Quenvo::SaveContainer FullBoardSave() { return PastTutorial(0, FullBoard()); }
  // Every tile taken, units of all three types and four levels.
  static std::vector<glm::vec4> FullBoard() {
    std::vector<glm::vec4> units;
    const EnumUnitType types[] = {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight};
    int i = 0;
    for (int x = UnitsManager::minX; x <= UnitsManager::maxX; ++x)
      for (int z = UnitsManager::minZ; z <= UnitsManager::maxZ; ++z, ++i)
        units.push_back(Record(static_cast<float>(x), static_cast<float>(z), i % 4, types[i % 3]));
    return units;
  }
};

// The pooled explosions, popups, death bursts and enemy shots play a run
// exactly as instances made on the spot do: the same run on a fresh engine,
// frame by frame, with the level's pool and with it taken away (every effect
// instantiated and destroyed, as the templates alone would).
TEST(ShootingLevelPools, PooledEffectsPlayTheRunAsInstancesMadeOnTheSpotDo) {
  struct Outcome {
    std::uint64_t hash = 0;
    long frames = 0;
    int reused = 0, madeOnDemand = 0;
  };
  const auto play = [](bool pooled) {
    Outcome out;
    testsupport::TempDir dir;
    ShootingLevelTest::FullBoardSave().Save(plat::JoinPath(dir.path(), Quenvo::SaveManager::filename));
    plat::EngineConfig config;
    config.fixedFrameSeconds = 1.0 / 60.0;
    config.seed = 1;
    config.app.persistentDataPath = dir.path();
    config.app.assetsPath = BURROWERS_ASSETS_DIR;
    auto engine = std::make_unique<plat::Engine>(config);
    {
      GameDriver game(*engine);
      game.Frames(1);
      ShootingLevelTest::PlayOnly(game, "shooting_002");
      EffectPool* pool = EffectPool::Instance;
      EXPECT_NE(pool, nullptr) << "a shooting level brings its pool";
      if (!pool) return out;
      // Every copy out and back once, in both runs alike: in the run they all
      // come out again, re-armed.
      std::vector<plat::Node*> taken;
      for (const char* name : {CombatTemplates::kEnemyBall, CombatTemplates::kDamagePopup,
                               CombatTemplates::kEnemyDeathFx, CombatTemplates::kBallExplosion[0],
                               CombatTemplates::kBallExplosion[1], CombatTemplates::kBallExplosion[2],
                               CombatTemplates::kBallExplosion[3]})
        for (int i = pool->readyCount(name); i > 0; --i) taken.push_back(EffectPool::Take(plat::TemplateRef{name}, nullptr));
      for (plat::Node* n : taken) EffectPool::Release(*n);
      game.Frames(1);
      EXPECT_EQ(pool->outCount(), 0);
      if (!pooled) {
        engine->scene().DestroyImmediate(pool);
        EXPECT_EQ(EffectPool::Instance, nullptr);
      }
      auto& print = engine->scene().CreateNode("RunPrint").AddComponent<RunPrint>();
      EXPECT_TRUE(game.Start());
      EXPECT_TRUE(game.RunUntilEnded(60.0));
      out = Outcome{print.hash, print.frames, pooled ? pool->reused() : 0, pooled ? pool->madeOnDemand() : 0};
    }
    engine.reset();
    for (auto* e : plat::EventBase::All()) e->Clear();
    return out;
  };
  const Outcome pooled = play(true);
  const Outcome plain = play(false);
  EXPECT_EQ(pooled.madeOnDemand, 0) << "the run instantiated no effect";
  EXPECT_GT(pooled.reused, 100) << "copies came out again, re-armed";
  EXPECT_GT(pooled.frames, 120);
  EXPECT_EQ(pooled.frames, plain.frames);
  EXPECT_EQ(pooled.hash, plain.hash);
}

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
