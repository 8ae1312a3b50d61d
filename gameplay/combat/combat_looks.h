#pragma once
// CombatLooks: the meshes and materials of balls, enemies, gates and their
// effects, handed to the combat content when it is registered, made once per
// scene set-up and shared by every object built from them, so the renderer
// batches each look by its one material.
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "gameplay/combat/ball.h"
#include "gameplay/combat/enemy.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

struct EnemyLook {
  std::shared_ptr<plat::Mesh> body;
  glm::vec3 bodyScale{1.f};
  plat::MaterialPtr bodyMaterial;
  std::shared_ptr<plat::Mesh> accent;  // eyes, a cap, wings: what tells two looks of one family apart
  glm::vec3 accentScale{1.f};
  glm::vec3 accentOffset{0.f};
  plat::MaterialPtr accentMaterial;
};

struct CombatLooks {
  std::array<std::shared_ptr<plat::Mesh>, Ball::kTierCount> ballMeshes;
  std::array<plat::MaterialPtr, Ball::kTierCount> ballMaterials;
  std::array<glm::vec4, Ball::kTierCount> tierColors;
  std::shared_ptr<plat::Mesh> flashMesh;  // the flat disc of an explosion
  plat::MaterialPtr flashMaterial;        // copied by each flash as it fades
  std::shared_ptr<plat::Mesh> enemyBallMesh;
  plat::MaterialPtr enemyBallMaterial;
  std::array<EnemyLook, Enemy::kLookCount> enemies;  // in the order of Enemy::Looks()
  plat::MaterialPtr hitFlash;
  std::shared_ptr<plat::Mesh> cubeMesh;
  plat::MaterialPtr cubeMaterial;
  std::shared_ptr<plat::Mesh> gateMesh;
  plat::MaterialPtr gateSplitMaterial;  // a gate that splits
  plat::MaterialPtr gatePlainMaterial;  // a gate of factor 1

  // Plain shapes in plain colours: what headless tests see. The game's own
  // looks come from app/content (CombatLookContent).
  static std::shared_ptr<const CombatLooks> Plain();
};
