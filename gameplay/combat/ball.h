#pragma once
// Ball: one player ball, lent by the "Ball" pool. Whoever takes it sets its
// flight (direction, damage, life, area flag, tier look) and activates it; it
// flies with the velocity it was given, bounces as the physics engine makes
// it, and goes back to the pool when its life runs out, when it explodes on
// an enemy, when a back wall takes it or when the game ends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/templates.h"

namespace plat {
class Node;
class RigidBody;
}  // namespace plat
namespace Quenvo {
class PoolObject;
}

class Ball : public plat::Component {
 public:
  static constexpr const char* kPoolName = "Ball";
  static constexpr int kTierCount = 4;
  // Gates stop splitting once this many balls are in play (see assets/levels/README.md).
  static constexpr std::size_t kMaxLiveBalls = 100;
  // The pool is filled to this before a shooting level runs: the cap, plus two
  // volleys of a full board, so a run takes every ball it fires from the pool.
  static constexpr int kWarmPoolSize = static_cast<int>(kMaxLiveBalls) + 36;

  plat::RigidBody* _rigidbody = nullptr;
  glm::vec3 direction{0.f};  // not normalised: the flight speed is speed x its length
  float speed = 8.f;
  std::int32_t damage = 0;
  float lifeTimer = 10.f;  // seconds left in play
  bool isAoE = false;
  plat::TemplateRef tier0explosionTemplate;
  plat::TemplateRef tier1explosionTemplate;
  plat::TemplateRef tier2explosionTemplate;
  plat::TemplateRef tier3explosionTemplate;
  plat::Node* tier0Model = nullptr;
  plat::Node* tier1Model = nullptr;
  plat::Node* tier2Model = nullptr;
  plat::Node* tier3Model = nullptr;
  std::vector<std::int32_t> _encouteredGates;

  bool HasEncounteredGate(int id) const;
  void EncounterGate(int id);
  // The explosion of the ball's highest shown tier, then back to the pool.
  void Explode();
  void GameManager_OnGameEnd(bool obj);
  // Hides the four tier models and sends the ball back to its pool: the one
  // way a ball leaves play.
  void Retire();

  plat::Node* TierModel(int tier) const;
  // Switches one tier model on; the others are left as they are.
  void ShowTier(int tier);
  bool TierShown(int tier) const;
  // The highest tier whose model is shown (3, then 2, then 1, else 0): the
  // look of the explosion.
  int ExplosionTier() const;
  // The tier a ball split from this one shows: the first shown of 2, 3, 1, else 0.
  int SplitTier() const;
  // The ball tier of a unit's shot: levels 0-1 tier 0, 2-3 tier 1, 4 tier 2, 5 and above tier 3.
  static int TierForUnitLevel(int level);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  const plat::TemplateRef& ExplosionTemplate(int tier) const;
  void Launch();
  Quenvo::PoolObject* poolObject_ = nullptr;
  bool subscribed_ = false;
};
