/*
 * Builds a full set of looks from one sphere, one box and a shared grey material, with separate
 * materials for the two flashes, so code that draws balls, enemies or gates finds every mesh and
 * material pointer filled.
 */
#include "gameplay/combat/combat_looks.h"

#include "platform/render/primitives.h"

std::shared_ptr<const CombatLooks> CombatLooks::Plain() {
  auto l = std::make_shared<CombatLooks>();
  const auto grey = plat::MakeMaterial(glm::vec4(0.7f, 0.7f, 0.7f, 1.f), true, "CombatPlain");
  const auto sphere = plat::Primitives::Sphere(0.5f, 8, 6);
  const auto box = plat::Primitives::Box();
  for (int t = 0; t < Ball::kTierCount; ++t) {
    l->tierColors[static_cast<std::size_t>(t)] = glm::vec4(1.f);
    l->ballMeshes[static_cast<std::size_t>(t)] = sphere;
    l->ballMaterials[static_cast<std::size_t>(t)] = grey;
  }
  l->flashMesh = box;
  // Each flash copies this one as it fades, so it must be its own.
  l->flashMaterial = plat::MakeMaterial(glm::vec4(1.f), false, "CombatPlainFlash");
  // The fade lowers alpha, which shows only on a material that blends.
  l->flashMaterial->transparent = true;
  l->enemyBallMesh = sphere;
  l->enemyBallMaterial = grey;
  // Body scale and accent offset keep their defaults of 1 and 0; only the accent's size is set.
  for (EnemyLook& look : l->enemies) {
    look.body = sphere;
    look.bodyMaterial = grey;
    look.accent = box;
    look.accentScale = glm::vec3(0.2f);
    look.accentMaterial = grey;
  }
  l->hitFlash = plat::MakeMaterial(glm::vec4(1.f), false, "CombatPlainHit");
  l->cubeMesh = box;
  l->cubeMaterial = grey;
  l->gateMesh = box;
  l->gateSplitMaterial = grey;
  l->gatePlainMaterial = grey;
  return l;
}
