/*
 * Connects the shooting content to level loading: one call installs the templates, the layer pairs
 * and three level builders, which run later on a level description and its root. The builders meet
 * only in the node named kRigName, which each gets through Rig, so none has to run before the
 * others. The gate and enemy builders keep the looks alive through their own shared pointers.
 */
#include "gameplay/combat/combat_content.h"

#include <memory>
#include <vector>

#include "gameplay/combat/back_wall.h"
#include "gameplay/combat/back_wall_enemy.h"
#include "gameplay/combat/combat_looks.h"
#include "gameplay/combat/combat_templates.h"
#include "gameplay/combat/effect_pool.h"
#include "gameplay/combat/enemy_builder.h"
#include "gameplay/combat/gate_builder.h"
#include "gameplay/combat/shooting_beat.h"
#include "gameplay/terrain/level_content_builders.h"
#include "gameplay/terrain/level_description.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_queries.h"

namespace {

int Layer(const char* name) { return plat::LayerMask::NameToLayer(name); }

// A name without a layer gives a negative index and its pair is skipped, so the remaining pairs
// still take effect.
void Ignore(const char* a, const char* b) {
  const int la = Layer(a), lb = Layer(b);
  if (la >= 0 && lb >= 0) plat::Physics::IgnoreLayerCollision(la, lb);
}

template <typename T>
void TriggerWall(plat::Node& parent, const char* name, glm::vec3 center, glm::vec3 size) {
  plat::Node& n = parent.scene().CreateNode(name, &parent);
  n.SetLayer(Layer("Ignore Raycast"));
  n.SetLocalPosition(center);
  auto& box = n.AddComponent<plat::BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  n.AddComponent<T>();
}

// Keeps the description's order and any duplicates: with beats units 1, enemies 2, units 3, asking
// for "units" gives 1, 3. No match gives an empty list.
std::vector<float> MomentsOf(const LevelDescription& level, const char* shooter) {
  std::vector<float> out;
  for (const ShootingBeatDescription& b : level.shootingBeats)
    if (b.shooter == shooter) out.push_back(b.time);
  return out;
}

}  // namespace

// Only switches pairs off, so a pair that no list names keeps its setting. "Ball" with "Enemy",
// "Wall" or "Ignore Raycast" is such a pair: player balls need those contacts to bounce and to
// reach gates.
void CombatContent::SetLayerPairs() {
  // Player balls fly over the ground and through the board's pieces, one another and the zone.
  for (const char* other : {"Ball", "Unit", "Floor", "Block", "Zone", "Coin", "Bomb"}) Ignore("Ball", other);
  // Enemy balls only look for units (and their back wall).
  for (const char* other : {"Enemy", "Floor", "Block", "Zone", "Coin", "Bomb", "GemStone", "Wall"}) Ignore("Enemy", other);
  // Gates and back walls only wait for balls.
  for (const char* other : {"Ignore Raycast", "Unit", "Floor", "Block", "Zone", "Wall", "GemStone", "Coin", "Bomb"})
    Ignore("Ignore Raycast", other);
}

// Only the call that creates the node reads the level's moments; a later one returns the node as
// it stands.
plat::Node& CombatContent::Rig(const LevelDescription& level, plat::Node& levelRoot) {
  if (plat::Node* rig = levelRoot.Find(kRigName)) return *rig;
  plat::Node& rig = levelRoot.scene().CreateNode(kRigName, &levelRoot);
  rig.AddComponent<EffectPool>();  // wakes first: the beat fills it
  auto& beat = rig.AddComponent<ShootingBeat>();
  beat.SetUnitMoments(MomentsOf(level, "units"));
  beat.SetEnemyMoments(MomentsOf(level, "enemies"));
  TriggerWall<BackWall>(rig, "BackWall", kBackWallCenter, kBackWallSize);
  TriggerWall<BackWallEnemy>(rig, "BackWallEnemy", kEnemyBackWallCenter, kEnemyBackWallSize);
  return rig;
}

void CombatContent::Register(plat::TemplateRegistry& templates, std::shared_ptr<const CombatLooks> looks) {
  // Must come before the lambdas copy the pointer, since they dereference it without a check.
  if (!looks) looks = CombatLooks::Plain();
  CombatTemplates::Register(templates, looks);
  SetLayerPairs();
  LevelContentBuilders::Register(LevelContentBuilders::kGates, [looks](const LevelDescription& level, plat::Node& root) {
    plat::Node& rig = Rig(level, root);
    for (const GateDescription& gate : level.gates) GateBuilder::Build(rig, gate, *looks);
  });
  LevelContentBuilders::Register(LevelContentBuilders::kEnemies, [looks](const LevelDescription& level, plat::Node& root) {
    plat::Node& rig = Rig(level, root);
    for (const EnemyDescription& enemy : level.enemies) EnemyBuilder::Build(rig, enemy, *looks);
  });
  // Gives a level that has beats but no gates or enemies its rig too.
  LevelContentBuilders::Register(LevelContentBuilders::kShootingBeats,
                                 [](const LevelDescription& level, plat::Node& root) { Rig(level, root); });
}

// Leaves the ignored layer pairs in force.
void CombatContent::Unregister() {
  LevelContentBuilders::Unregister(LevelContentBuilders::kGates);
  LevelContentBuilders::Unregister(LevelContentBuilders::kEnemies);
  LevelContentBuilders::Unregister(LevelContentBuilders::kShootingBeats);
}
