#pragma once
// CombatTemplates: the named templates of the shooting variant: the pooled
// player ball, its four explosions, the enemy ball, the damage popup and the
// enemy's death effect.
//
// A ball:
//   Ball         PoolObject, Ball, RigidBody (no gravity, height and turn locked,
//                continuous), bouncy sphere collider; layer "Ball"
//     Tier0..Tier3   the four looks, hidden
// An enemy ball: EnemyBall, RigidBody, trigger sphere; layer "Enemy".
// A popup: DamagePopup over a facing canvas with its label.
#include <memory>

namespace plat {
class TemplateRegistry;
}
struct CombatLooks;

struct CombatTemplates {
  static constexpr const char* kBall = "Ball";
  static constexpr const char* kBallExplosion[4] = {"BallExplosion0", "BallExplosion1", "BallExplosion2",
                                                     "BallExplosion3"};
  static constexpr const char* kEnemyBall = "EnemyBall";
  static constexpr const char* kDamagePopup = "DamagePopup";
  static constexpr const char* kEnemyDeathFx = "EnemyDeathFx";

  static constexpr float kBallSpeed = 8.f;
  static constexpr float kBallRadius = 0.2f;
  static constexpr float kEnemyBallSpeed = 5.f;
  static constexpr float kEnemyBallRadius = 0.2f;
  static constexpr float kEffectSeconds = 1.f;  // effects remove themselves after this

  static void Register(plat::TemplateRegistry& registry, const std::shared_ptr<const CombatLooks>& looks);
};
