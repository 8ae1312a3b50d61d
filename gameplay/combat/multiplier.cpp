/*
 * Splits a ball at its first pass through a gate id. The trigger marks the ball, then takes copies
 * from the shared pool, sets them up and activates them.
 */
#include "gameplay/combat/multiplier.h"

#include <cmath>
#include <string>

#include "gameplay/combat/ball.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/gui/label.h"
#include "platform/physics/collider.h"
#include "sdk/pools/pool_manager.h"

void Multiplier::Start() {
  if (_text) _text->SetText("x" + std::to_string(_multiplicator));
}

void Multiplier::OnTriggerEnter(plat::Collider& other) {
  Ball* ball = other.node().GetComponent<Ball>();
  if (!ball || ball->HasEncounteredGate(_id)) return;
  ball->EncounterGate(_id);
  SpawnBalls(*ball);
}

void Multiplier::SpawnBalls(Ball& source) {
  if (!Quenvo::PoolManager::Instance) return;
  static const std::string kPool = Ball::kPoolName;
  const Quenvo::PoolManager::Pool* pool = Quenvo::PoolManager::Instance->GetPool(kPool);
  // Starts at 1 because the source ball counts as one: a factor of 3 adds two.
  for (std::int32_t i = 1; i < _multiplicator; ++i) {
    // Past the cap the gate lets the ball through unsplit: gates that multiply
    // each other would otherwise fill the level with thousands of balls.
    if (pool && pool->poolUnAvailable.size() >= Ball::kMaxLiveBalls) return;
    const glm::vec3 p = source.node().position();
    const float a = plat::Random::Range(kMinAngle, kMaxAngle);
    // The angle range keeps the sine at about 0.31 or more, so z is always positive.
    const glm::vec3 d(std::cos(a), 0.f, std::sin(a));
    Quenvo::PoolObject* taken = Quenvo::PoolManager::Instance->GetFromPool(kPool);
    if (!taken) return;
    plat::Node& n = taken->node();
    n.SetPosition(p);
    n.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (Ball* ball = n.GetComponent<Ball>()) {
      ball->direction = d;
      ball->damage = source.damage;
      ball->lifeTimer = kSplitBallLife;
      ball->isAoE = source.isAoE;
      ball->ShowTier(source.SplitTier());
      // The new ball starts where the source is, at this gate, so it needs the id before it is
      // activated.
      ball->EncounterGate(_id);
    }
    n.SetActive(true);
  }
}
