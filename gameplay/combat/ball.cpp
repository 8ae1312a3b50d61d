#include "gameplay/combat/ball.h"

#include <algorithm>

#include "gameplay/combat/effect_pool.h"
#include "gameplay/combat/shooting_beat.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/physics/rigid_body.h"
#include "sdk/events/game_manager.h"
#include "sdk/pools/pool_manager.h"

using Quenvo::GameManager;

namespace {
// Room for the gates of a busy level, so recording one never allocates in flight.
constexpr std::size_t kGateRoom = 16;
}  // namespace

void Ball::Awake() {
  poolObject_ = node().GetComponent<Quenvo::PoolObject>();
  _encouteredGates.reserve(kGateRoom);
}

void Ball::OnEnable() {
  // A shot still winding up when its run ended comes out after the end: it
  // never flies, and goes back at its first frame.
  if (ShootingBeat::Instance && !ShootingBeat::Instance->runInProgress()) {
    lifeTimer = 0.f;
    direction = glm::vec3(0.f);
    for (int tier = 0; tier < kTierCount; ++tier)
      if (plat::Node* m = TierModel(tier)) m->SetActive(false);
  }
  Launch();
}

void Ball::Start() {
  if (!subscribed_) {
    GameManager::OnGameEnd.Subscribe(this, &Ball::GameManager_OnGameEnd);
    subscribed_ = true;
  }
  Launch();
}

void Ball::OnDisable() {
  // A ball out of the pool is a new ball to the player: the gates of its last
  // flight must not keep it from splitting in the next one.
  _encouteredGates.clear();
}

void Ball::OnDestroy() {
  if (!subscribed_) return;
  GameManager::OnGameEnd.Unsubscribe(this);
  subscribed_ = false;
}

void Ball::Launch() {
  if (_rigidbody) _rigidbody->SetVelocity(direction * speed);
}

void Ball::Update() {
  lifeTimer -= plat::Time::deltaTime();
  if (lifeTimer <= 0.f) Retire();
}

bool Ball::HasEncounteredGate(int id) const {
  return std::find(_encouteredGates.begin(), _encouteredGates.end(), id) != _encouteredGates.end();
}

void Ball::EncounterGate(int id) { _encouteredGates.push_back(id); }

plat::Node* Ball::TierModel(int tier) const {
  switch (tier) {
    case 0: return tier0Model;
    case 1: return tier1Model;
    case 2: return tier2Model;
    case 3: return tier3Model;
    default: return nullptr;
  }
}

const plat::TemplateRef& Ball::ExplosionTemplate(int tier) const {
  switch (tier) {
    case 1: return tier1explosionTemplate;
    case 2: return tier2explosionTemplate;
    case 3: return tier3explosionTemplate;
    default: return tier0explosionTemplate;
  }
}

void Ball::ShowTier(int tier) {
  if (plat::Node* m = TierModel(tier)) m->SetActive(true);
}

bool Ball::TierShown(int tier) const {
  const plat::Node* m = TierModel(tier);
  return m && m->activeSelf();
}

int Ball::ExplosionTier() const {
  for (int tier : {3, 2, 1})
    if (TierShown(tier)) return tier;
  return 0;
}

int Ball::SplitTier() const {
  for (int tier : {2, 3, 1})
    if (TierShown(tier)) return tier;
  return 0;
}

int Ball::TierForUnitLevel(int level) {
  if (level <= 1) return 0;
  if (level <= 3) return 1;
  if (level == 4) return 2;
  return 3;
}

void Ball::Explode() {
  if (plat::Node* fx = EffectPool::Take(ExplosionTemplate(ExplosionTier()), nullptr)) {
    fx->SetPosition(node().position());
    fx->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  }
  Retire();
}

void Ball::Retire() {
  for (int tier = 0; tier < kTierCount; ++tier)
    if (plat::Node* m = TierModel(tier)) m->SetActive(false);
  if (Quenvo::PoolManager::Instance && poolObject_) Quenvo::PoolManager::Instance->SendBackToPool(poolObject_);
}

void Ball::GameManager_OnGameEnd(bool) { Retire(); }
