/*
 * Runs an enemy from its first frame to its death. Start picks a look by maximum health and joins
 * the roster's enemyList; a ball's collision leads to TakeDamage, which shows a popup, lowers the
 * health and only marks the death. Update then carries the death out and takes the enemy off the
 * list. AttackUnits schedules one delayed shot for each listed unit.
 */
#include "gameplay/combat/enemy.h"

#include <climits>
#include <glm/geometric.hpp>
#include <string>

#include "gameplay/board/board_roster.h"
#include "gameplay/combat/ball.h"
#include "gameplay/combat/damage_popup.h"
#include "gameplay/combat/damage_popup_layout.h"
#include "gameplay/combat/effect_pool.h"
#include "gameplay/combat/enemy_ball.h"
#include "gameplay/combat/health_bar.h"
#include "gameplay/combat/health_number_layout.h"
#include "gameplay/units/unit.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/physics/collision.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tweens.h"
#include "sdk/services/haptic_manager.h"

namespace {

constexpr float kFlashSeconds = 0.07f;  // real time
constexpr float kHitScale = 0.8f;
constexpr float kSpringSeconds = 0.25f;
const glm::vec3 kPopupOffset{0.f, 1.5f, 0.f};
constexpr float kPopupScatter = 0.3f;
const glm::vec3 kDeathFxOffset{0.f, 0.5f, 0.f};
// glm::quat takes w first, so this is the identity rotation.
const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};

struct LookRow {
  std::int32_t minHealth;
  Enemy::LookField look;
};
// Tougher enemies look meaner; the first row the maximum health reaches wins.
constexpr LookRow kLookRows[] = {
    {600, &Enemy::modelSpiderKing}, {400, &Enemy::modelSting},      {320, &Enemy::modelToadstool},
    {250, &Enemy::modelBatLord},    {200, &Enemy::modelBird},       {160, &Enemy::modelFlowerPot},
    {130, &Enemy::modelSpiderToxin}, {100, &Enemy::modelBumble},     {80, &Enemy::modelFungi},
    {60, &Enemy::modelVampireBat},  {50, &Enemy::modelFledgling},   {40, &Enemy::modelSprout},
    {30, &Enemy::modelSpider},      {25, &Enemy::modelBee},         {20, &Enemy::modelMushroom},
    {15, &Enemy::modelBat},         {10, &Enemy::modelChick},       {INT32_MIN, &Enemy::modelSeed},
};

// Draws points in a cube until one falls inside the sphere, which spreads them evenly through its
// volume. About half the tries pass (pi/6), so the count of random numbers used varies.
glm::vec3 InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p(plat::Random::Range(-1.f, 1.f), plat::Random::Range(-1.f, 1.f), plat::Random::Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace

// Entry i here and entry i of LookNames belong to the same look, so the two lists must change
// together.
const std::array<Enemy::LookField, Enemy::kLookCount>& Enemy::Looks() {
  static const std::array<LookField, kLookCount> looks = {
      &Enemy::modelSeed,   &Enemy::modelSprout,     &Enemy::modelFlowerPot, &Enemy::modelMushroom,
      &Enemy::modelFungi,  &Enemy::modelToadstool,  &Enemy::modelChick,     &Enemy::modelFledgling,
      &Enemy::modelBird,   &Enemy::modelBat,        &Enemy::modelVampireBat, &Enemy::modelBatLord,
      &Enemy::modelSpider, &Enemy::modelSpiderToxin, &Enemy::modelSpiderKing, &Enemy::modelBee,
      &Enemy::modelBumble, &Enemy::modelSting};
  return looks;
}

const std::array<const char*, Enemy::kLookCount>& Enemy::LookNames() {
  static const std::array<const char*, kLookCount> names = {
      "Seed",   "Sprout",   "FlowerPot",  "Mushroom", "Fungi",       "Toadstool",  "Chick",  "Fledgling", "Bird",
      "Bat",    "VampireBat", "BatLord",  "Spider",   "SpiderToxin", "SpiderKing", "Bee",    "Bumble",    "Sting"};
  return names;
}

// Rows run from the highest threshold down: 120 fails 130 and stops at 100, modelBumble. The
// INT32_MIN row takes whatever is left, so health below 10 gives modelSeed.
Enemy::LookField Enemy::LookFor(std::int32_t maxHealth) {
  for (const LookRow& row : kLookRows)
    if (maxHealth >= row.minHealth) return row.look;
  return &Enemy::modelSeed;
}

void Enemy::Start() {
  if (cube) cube->SetActive(false);
  if (plat::Node* look = this->*LookFor(_maxHealth)) look->SetActive(true);
  animator = node().GetComponentInChildren<plat::Animator>();
  slider = node().GetComponentInChildren<HealthBar>(true);
  _text = _textObject ? _textObject->GetComponent<plat::Label>() : nullptr;
  _currentHealth = _maxHealth;
  ShowHealth();
  if (BoardRoster::Current) {
    auto& enemies = BoardRoster::Current->enemyList;
    enemies.push_back(this);
    // Each enemy of a level starts in the same frame; the last to start lays out all of them.
    HealthNumberLayout::Arrange(enemies);
  }
}

void Enemy::ShowHealth() {
  // The casts keep the fraction: 30 of 40 gives 0.75, where integer division would give 0.
  if (slider) slider->SetValue(static_cast<float>(_currentHealth) / static_cast<float>(_maxHealth));
  if (_text) _text->SetText(std::to_string(_currentHealth));
}

// The death waits for this call because Die erases from enemyList, which the area loop in
// OnCollisionEnter may be walking when TakeDamage runs.
void Enemy::Update() {
  if (isDead) Die();
}

void Enemy::OnDestroy() { Unlist(); }

void Enemy::Unlist() {
  if (BoardRoster::Current) std::erase(BoardRoster::Current->enemyList, this);
}

void Enemy::OnCollisionEnter(const plat::Collision& collision) {
  plat::Node* other = collision.node();
  Ball* ball = other ? other->GetComponent<Ball>() : nullptr;
  if (!ball) return;
  if (!ball->isAoE) {
    TakeDamage(ball->damage);  // the ball bounces off and flies on
    return;
  }
  // The blast is centred on the struck enemy, not on the ball, so that enemy finds itself in the
  // list at distance 0 and takes its damage through the loop.
  const glm::vec3 centre = node().position();
  if (BoardRoster::Current) {
    auto& enemies = BoardRoster::Current->enemyList;
    for (std::size_t i = 0; i < enemies.size(); ++i)
      if (Enemy* e = enemies[i]; e && glm::distance(e->node().position(), centre) <= kAreaRadius) e->TakeDamage(ball->damage);
  } else {
    TakeDamage(ball->damage);
  }
  ball->Explode();
}

// The popup is laid out before ShowHealth runs, so the label still carries the old number at that
// point.
void Enemy::TakeDamage(int damage) {
  HandleDamagePopup(damage);
  if (animator) animator->SetTrigger("damage");
  _currentHealth -= damage;
  ShowHealth();
  if (_mesh) {
    _mesh->material = _whiteframeMaterial;
    plat::Tweens::DelayedCall(
        node(), kFlashSeconds, [this] { _mesh->material = _normalMaterial; }, true);
  }
  if (_model) {
    // A hit during the spring starts it again from the squeeze.
    springTween_.Kill();
    _model->SetLocalScale(glm::vec3(kHitScale));
    springTween_ = plat::Tweens::Scale(*_model, 1.f, kSpringSeconds).SetEase(plat::Ease::OutBack);
  }
  if (_currentHealth <= 0) isDead = true;
  Quenvo::HapticManager::CallHaptic(Quenvo::HapticTypes::LightImpact);
}

// The popups form a ring: `index` is the slot to fill next, so once all slots are used the newest
// popup replaces the oldest.
void Enemy::HandleDamagePopup(int damage) {
  plat::Node* popup = EffectPool::Take(damagePopup, nullptr);
  if (!popup) return;
  popup->SetPosition(node().position() + kPopupOffset + InsideUnitSphere() * kPopupScatter);
  popup->SetRotation(kNoRotation);
  if (auto* p = popup->GetComponent<DamagePopup>(); p && p->text) p->text->SetText("-" + std::to_string(damage));
  const auto slot = static_cast<std::size_t>(index);
  // The popup in a slot may have faded out by itself, and a pooled one may
  // since have been handed to another enemy.
  const auto live = [this](std::size_t s) {
    // The life token is checked before LeaseOf touches the node, which may be gone. A slot that
    // stored lease 3 fails once the pool hands that copy out again as lease 4; unpooled nodes
    // compare 0 with 0.
    return popups[s] && !popupLives_[s].expired() && EffectPool::LeaseOf(popups[s]) == popupLeases_[s];
  };
  if (live(slot)) EffectPool::Release(*popups[slot]);
  popups[slot] = popup;
  popupLives_[slot] = popup->LifeToken();
  popupLeases_[slot] = EffectPool::LeaseOf(popup);
  index = (index + 1) % kPopupCount;
  std::array<plat::Node*, kPopupCount> newestFirst{};
  std::size_t shown = 0;
  // Steps back from the slot just filled: with 3 slots and slot 1 it would visit 1, 0, 2. Adding
  // kPopupCount first keeps the unsigned subtraction from wrapping below zero.
  for (std::size_t back = 0; back < kPopupCount; ++back)
    if (const std::size_t s = (slot + kPopupCount - back) % kPopupCount; live(s)) newestFirst[shown++] = popups[s];
  DamagePopupLayout::Place(std::span<plat::Node* const>(newestFirst.data(), shown), _text);
}

// Nothing here clears isDead, so deathProcessed keeps the burst and the removal to one time.
void Enemy::Die() {
  if (deathProcessed) return;
  if (plat::Node* fx = EffectPool::Take(deathParticle, nullptr)) {
    fx->SetPosition(node().position() + kDeathFxOffset);
    fx->SetRotation(kNoRotation);
  }
  node().SetActive(false);
  Unlist();
  deathProcessed = true;
}

void Enemy::AttackUnits() {
  if (animator) {
    animator->SetTrigger("shoot");
    animator->SetBool("victory", true);
  }
  if (slider) slider->node().SetActive(false);
  if (!BoardRoster::Current) return;
  for (Unit* unit : BoardRoster::Current->unitList)
    if (unit) Attack(*unit);
}

// The aim is fixed now, level with the ground, and does not follow the unit during the delay: an
// offset of 3 in x and 4 in z becomes (0.6, 0, 0.8).
void Enemy::Attack(Unit& unit) {
  const glm::vec3 from = node().position();
  const glm::vec3 to = unit.node().position();
  glm::vec3 d(to.x - from.x, 0.f, to.z - from.z);
  // Normalizing a zero vector would divide by zero, so a unit at the same x and z leaves the
  // direction zero.
  if (glm::dot(d, d) > 0.f) d = glm::normalize(d);
  plat::Tweens::DelayedCall(node(), kAttackDelay, [this, d] { FireAt(d); }, true);
}

void Enemy::FireAt(glm::vec3 direction) {
  // The shot belongs to the level it was fired in, so a rebuilt level takes its strays along.
  plat::Node* shot = EffectPool::Take(enemyBall, node().parent());
  if (!shot) return;
  // Read when the delay ends, so the shot starts from where the enemy stands then, though its
  // direction was set earlier.
  const glm::vec3 p = node().position();
  shot->SetPosition({p.x, kEnemyBallHeight, p.z});
  shot->SetRotation(kNoRotation);
  if (auto* b = shot->GetComponent<EnemyBall>()) b->Fire(direction);
}
