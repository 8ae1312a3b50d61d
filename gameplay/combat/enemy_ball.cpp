/*
 * Gives the ball its velocity when it is enabled, started or fired, and ends its flight at the
 * first unit met. The spent flag guards that single hit.
 */
#include "gameplay/combat/enemy_ball.h"

#include "gameplay/combat/effect_pool.h"
#include "gameplay/units/unit.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

void EnemyBall::Launch() {
  if (_rigidbody) _rigidbody->SetVelocity(direction * speed);
}

void EnemyBall::OnEnable() {
  spent_ = false;  // a pooled shot out again is a new shot
  Launch();
}

void EnemyBall::Fire(glm::vec3 d) {
  direction = d;
  Launch();
}

void EnemyBall::OnTriggerEnter(plat::Collider& other) {
  if (spent_) return;
  Unit* unit = other.node().GetComponent<Unit>();
  if (!unit) return;
  // Set before the calls below, so another trigger returns early.
  spent_ = true;
  unit->Die();
  EffectPool::Release(node());
}
