/*
 * Releases an entering enemy ball's node through EffectPool; a collider whose own node lacks the
 * EnemyBall component is ignored.
 */
#include "gameplay/combat/back_wall_enemy.h"

#include "gameplay/combat/effect_pool.h"
#include "gameplay/combat/enemy_ball.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

void BackWallEnemy::OnTriggerEnter(plat::Collider& other) {
  if (other.node().GetComponent<EnemyBall>()) EffectPool::Release(other.node());
}
