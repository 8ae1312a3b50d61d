#pragma once
// Fixture for combat tests: a fresh engine with the SDK statics reset, the
// combat templates registered, a board (for its unit and enemy lists), the
// game manager and a "Ball" pool. Enemies, gates and units are built the way
// level files and the board build them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/board/units_manager.h"
#include "gameplay/combat/ball.h"
#include "gameplay/combat/combat_content.h"
#include "gameplay/combat/combat_looks.h"
#include "gameplay/combat/combat_templates.h"
#include "gameplay/combat/enemy.h"
#include "gameplay/combat/enemy_builder.h"
#include "gameplay/combat/gate_builder.h"
#include "gameplay/combat/multiplier.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_template.h"
#include "platform/core/app_info.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/render/animator.h"
#include "platform/physics/rigid_body.h"
#include "sdk/events/game_manager.h"
#include "sdk/pools/pool_manager.h"
#include "sdk/pools/pool_manager_settings.h"
#include "tests/sdk/sdk_test.h"

namespace combattest {

class CombatTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    CombatContent::Register(engine().templates());
    looks_ = CombatLooks::Plain();
    scene().CreateNode("GameManager").AddComponent<Quenvo::GameManager>();
    board_ = &scene().CreateNode("Board").AddComponent<UnitsManager>();
    plat::Node& pools = scene().CreateNode("PoolManager");
    pools.SetActive(false);
    auto settings = std::make_shared<Quenvo::PoolManagerSettings>();
    Quenvo::PoolManager::Pool entry;
    entry.poolName = Ball::kPoolName;
    entry.poolTemplate.name = CombatTemplates::kBall;
    entry.startPoolQuantity = 4;
    settings->pools = {entry};
    auto& manager = pools.AddComponent<Quenvo::PoolManager>();
    manager.poolSettings = settings;
    pools.SetActive(true);
    level_ = &scene().CreateNode("Level");
    Frames(1);  // the pools are built
  }
  void TearDown() override {
    SdkTest::TearDown();
    CombatContent::Unregister();
  }

  UnitsManager& board() { return *board_; }
  plat::Node& level() { return *level_; }
  Quenvo::PoolManager::Pool& balls() { return *Quenvo::PoolManager::Instance->GetPool(Ball::kPoolName); }
  std::vector<Ball*> BallsInPlay() {
    std::vector<Ball*> out;
    for (Quenvo::PoolObject* o : balls().poolUnAvailable) out.push_back(o->node().GetComponent<Ball>());
    return out;
  }

  // Takes a ball the way a unit's shot does and lets it fly.
  Ball& Shoot(glm::vec3 at, glm::vec3 direction, int damage = 1, bool aoe = false, int tier = 0) {
    plat::Node& n = Quenvo::PoolManager::Instance->GetFromPool(Ball::kPoolName)->node();
    n.SetPosition(at);
    Ball& ball = *n.GetComponent<Ball>();
    ball.direction = direction;
    ball.damage = damage;
    ball.lifeTimer = 20.f;
    ball.isAoE = aoe;
    ball.ShowTier(tier);
    n.SetActive(true);
    return ball;
  }

  Enemy& AddEnemy(int maxHealth, glm::vec3 at) {
    return EnemyBuilder::Build(level(), EnemyDescription{maxHealth, at}, *looks_);
  }
  Multiplier& AddGate(int id, int factor, glm::vec3 at) {
    return GateBuilder::Build(level(), GateDescription{id, factor, at}, *looks_);
  }
  // A unit from the game's own template file of that type, on a tile of the board.
  Unit& AddUnit(const char* file, glm::vec3 tile, int unitLevel = 0) {
    UnitTemplate t = UnitTemplate::Load(plat::JoinPath(BURROWERS_ASSETS_DIR, std::string("units/") + file));
    t.Register(engine().templates());
    plat::Node* n = plat::Instantiate(plat::TemplateRef{t.name}, &board_->node());
    n->SetLocalPosition(tile);
    Unit& unit = *n->GetComponent<Unit>();
    unit.level = unitLevel;
    unit.InitializeUnit();
    board_->unitList.push_back(&unit);
    return unit;
  }

  static bool Alive(const plat::Node* n, const std::weak_ptr<void>& life) {
    return n && !life.expired() && !n->IsDestroyed();
  }

 private:
  std::shared_ptr<const CombatLooks> looks_;
  UnitsManager* board_ = nullptr;
  plat::Node* level_ = nullptr;
};

}  // namespace combattest
