#pragma once
// Enemy: a board piece of the shooting variant of a level. It stands where
// the level puts it (it does not snap to the grid), shows one of eighteen
// looks chosen by its maximum health, and carries a health bar and a health
// label. Player balls hurt it: a flash, a shrink that springs back, a
// floating damage number (three at most), and once its health is gone it dies
// at its next frame. When told to attack it fires one enemy ball at every unit.
#include <array>
#include <cstdint>
#include <memory>

#include "gameplay/board/block.h"
#include "platform/core/templates.h"
#include "platform/render/material.h"
#include "platform/tween/tween.h"

namespace plat {
class Animator;
class Label;
class MeshRenderer;
class Node;
struct Collision;
}  // namespace plat

class HealthBar;
class Unit;

class Enemy : public Block {
 public:
  static constexpr int kPopupCount = 3;
  static constexpr int kLookCount = 18;
  // Enemies whose centres are this close to the one an area ball hits share the damage.
  static constexpr float kAreaRadius = 1.01f;
  static constexpr float kAttackDelay = 0.35f;  // seconds of real time
  static constexpr float kEnemyBallHeight = 0.5f;

  std::int32_t _maxHealth = 10;
  std::int32_t _currentHealth = 0;
  plat::Node* _textObject = nullptr;
  plat::Label* _text = nullptr;
  plat::MeshRenderer* _mesh = nullptr;
  plat::MaterialPtr _normalMaterial;
  plat::MaterialPtr _whiteframeMaterial;
  plat::Node* _model = nullptr;
  bool isDead = false;
  plat::TemplateRef damagePopup;
  plat::TemplateRef enemyBall;
  plat::Animator* animator = nullptr;
  HealthBar* slider = nullptr;
  plat::TemplateRef deathParticle;
  std::array<plat::Node*, kPopupCount> popups{};
  std::int32_t index = 0;
  plat::Node* modelSeed = nullptr;
  plat::Node* modelSprout = nullptr;
  plat::Node* modelFlowerPot = nullptr;
  plat::Node* modelMushroom = nullptr;
  plat::Node* modelFungi = nullptr;
  plat::Node* modelToadstool = nullptr;
  plat::Node* modelChick = nullptr;
  plat::Node* modelFledgling = nullptr;
  plat::Node* modelBird = nullptr;
  plat::Node* modelBat = nullptr;
  plat::Node* modelVampireBat = nullptr;
  plat::Node* modelBatLord = nullptr;
  plat::Node* modelSpider = nullptr;
  plat::Node* modelSpiderToxin = nullptr;
  plat::Node* modelSpiderKing = nullptr;
  plat::Node* modelBee = nullptr;
  plat::Node* modelBumble = nullptr;
  plat::Node* modelSting = nullptr;
  bool deathProcessed = false;
  plat::Node* cube = nullptr;

  void TakeDamage(int damage);
  void HandleDamagePopup(int damage);
  void Die();
  void AttackUnits();
  void Attack(Unit& unit);

  using LookField = plat::Node* Enemy::*;
  // The 18 look fields in declaration order.
  static const std::array<LookField, kLookCount>& Looks();
  // Their node names, in the same order.
  static const std::array<const char*, kLookCount>& LookNames();
  // The look a maximum health shows.
  static LookField LookFor(std::int32_t maxHealth);

 protected:
  void Start() override;  // in place of the grid snap of a plain block
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const plat::Collision& collision) override;

 private:
  void ShowHealth();
  void FireAt(glm::vec3 direction);
  void Unlist();
  std::array<std::weak_ptr<void>, kPopupCount> popupLives_;  // a popup may have faded out by itself
  std::array<std::uint32_t, kPopupCount> popupLeases_{};     // or gone back to its pool and out again
  plat::Tween springTween_;
};
