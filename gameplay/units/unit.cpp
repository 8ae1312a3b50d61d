/*
 * Plays a board piece through placing, dragging, merging, shooting and digging. Awake hands
 * direction and speed to the UnitModel below it and subscribes to the game events; a game start
 * then clears the preview dots and sends the body out. The level decides which model shows, what
 * the label says and how often the damage doubles, so InitializeUnit and LevelUp change these
 * together. A drag runs Hover, Move, then Land or CancelMove: Hover stores the position CancelMove
 * restores, and isMoving makes Update redraw the preview. The dots sit in circleList with their
 * life tokens in circleTokens_, two lists that must match index for index.
 */
#include "gameplay/units/unit.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "gameplay/board/label_text.h"
#include "gameplay/combat/ball.h"
#include "gameplay/units/unit_model.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_queries.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/services/analytics.h"
#include "platform/tween/tweens.h"
#include "sdk/events/game_manager.h"
#include "sdk/pools/pool_manager.h"
#include "sdk/save/save_manager.h"
#include "sdk/services/haptic_manager.h"
#include "sdk/services/sound_manager.h"

using Quenvo::GameManager;

namespace {
constexpr float kPreviewRayLength = 20.f;
// LayCircles drops the fraction, so a segment of 2.6 units gets 10 dots.
constexpr float kDotsPerUnit = 4.f;
constexpr float kFadePerDot = 0.1f;
constexpr float kShotLife = 20.f;  // seconds a fired ball stays in play
}  // namespace

void Unit::Awake() {
  _unitModel = node().GetComponentInChildren<UnitModel>(true);
  if (_unitModel) _unitModel->Init(this, direction, speed);
  GameManager::OnGameStart.Subscribe(this, &Unit::GameManager_OnGameStart);
  GameManager::OnGameReset.Subscribe(this, &Unit::GameManager_OnGameReset);
  GameManager::OnGameEnd.Subscribe(this, &Unit::GameManager_OnGameEnd);
  subscribed_ = true;
}

// The dots are not children of this node, so they are removed here even if Awake never ran. The
// flag keeps Unsubscribe paired with an earlier Subscribe.
void Unit::OnDestroy() {
  ClearCircles();
  if (!subscribed_) return;
  GameManager::OnGameStart.Unsubscribe(this);
  GameManager::OnGameReset.Unsubscribe(this);
  GameManager::OnGameEnd.Unsubscribe(this);
  subscribed_ = false;
}

bool Unit::ReturnedInsideZone() const { return _unitModel && _unitModel->ReturnedInsideZone(); }

// Null outside the list, which the callers treat as no model to change.
plat::Node* Unit::ModelAt(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(_modelList.size())) return nullptr;
  return _modelList[static_cast<std::size_t>(index)];
}

void Unit::ShowOnlyModel(std::int32_t index) {
  for (plat::Node* m : _modelList)
    if (m) m->SetActive(false);
  if (plat::Node* m = ModelAt(index)) m->SetActive(true);
}

// Doubles _damage once per level on top of its base value, so it may run only once per unit: base
// 1 at level 2 gives 4, the same as two LevelUp calls from level 0. The model is switched before
// UpdateAnimatorRef, which looks for the animator of the active one.
void Unit::InitializeUnit() {
  ClipPositionToGrid();
  ShowOnlyModel(level);
  SetLabelText(levelText, LevelLabel(level));
  if (_unitModel) _unitModel->UpdateAnimatorRef();
  for (std::int32_t i = 1; i <= level; ++i) _damage *= 2;
}

void Unit::Appear() {
  if (_model) {
    _model->SetLocalScale(glm::vec3(0.f));
    plat::Tweens::Scale(*_model, 1.f, 0.6f).SetEase(plat::Ease::OutBack);
  }
  if (appearParticle) appearParticle->Play();
  RedrawPreview();
}

// Passes the full previewSegments count, by which RecursivePreviewTrajectory recognises the first
// call and clears the old dots.
void Unit::RedrawPreview() {
  const glm::vec3 start = _spawnPoint ? _spawnPoint->position() : node().position();
  RecursivePreviewTrajectory(start, direction, previewSegments);
}

void Unit::Hover() {
  _positionBeforeMove = node().localPosition();
  if (_model) plat::Tweens::MoveY(*_model, 1.f, 0.1f);
  RedrawPreview();
}

void Unit::Move(glm::vec3 newPosition) {
  isMoving = true;
  moveTween_ = plat::Tweens::LocalMove(node(), ClipPositionToGrid(newPosition), 0.2f).SetEase(plat::Ease::OutSine);
}

void Unit::Land() {
  isMoving = false;
  if (_model) plat::Tweens::MoveY(*_model, 0.f, 0.1f).OnComplete([this] { RedrawPreview(); });
  // The slide ends now: snapping mid-slide would leave the unit on one tile
  // while the tween carries it on to another, and the saved list would disagree.
  moveTween_.Kill(true);
  ClipPositionToGrid();
}

void Unit::CancelMove() {
  if (_model) _model->SetLocalPosition(glm::vec3(0.f));
  node().SetLocalPosition(_positionBeforeMove);
  ClipPositionToGrid();
}

void Unit::LevelUp() {
  if (plat::Node* m = ModelAt(level)) m->SetActive(false);
  level += 1;
  _damage *= 2;
  if (plat::Node* m = ModelAt(level)) {
    m->SetActive(true);
    m->SetLocalScale(glm::vec3(0.f));
    plat::Tweens::Scale(*m, 1.f, 0.6f).SetEase(plat::Ease::OutBack);
  }
  SetLabelText(levelText, LevelLabel(level));
  if (_unitModel) _unitModel->UpdateAnimatorRef();
  if (levelUpParticle) levelUpParticle->Play();
  Quenvo::SoundManager::PlaySoundEffect("Merge");
  Quenvo::HapticManager::CallHaptic(Quenvo::HapticTypes::MediumImpact);
  // Straight to the platform service: merges are reported on every level.
  const auto& progression = Quenvo::SaveManager::saveContainer->progression;
  plat::Analytics::Backend().DesignEvent("Merge:" + std::to_string(progression.level), progression.timePlayed);
}

// The outline goes in after the renderer's own material, where IsHighlighted finds it as an extra;
// HighlightStop puts the single material back. Both look up the model by the current level, so a
// level change in between would make them touch different models.
void Unit::HighlightStart() {
  if (plat::Node* m = ModelAt(level))
    for (plat::MeshRenderer* r : m->GetComponentsInChildren<plat::MeshRenderer>())
      r->SetMaterials({r->material, outlineMaterial});
  Quenvo::HapticManager::CallHaptic(Quenvo::HapticTypes::LightImpact);
}

void Unit::HighlightStop() {
  if (plat::Node* m = ModelAt(level))
    for (plat::MeshRenderer* r : m->GetComponentsInChildren<plat::MeshRenderer>()) r->SetMaterials({r->material});
}

bool Unit::IsHighlighted() const {
  if (plat::Node* m = ModelAt(level))
    for (plat::MeshRenderer* r : m->GetComponentsInChildren<plat::MeshRenderer>())
      if (!r->extraMaterials.empty()) return true;
  return false;
}

// The trigger starts the shake and the flag picks the way out of it: with "die" set, the animator
// leaves Damage for Die instead of Idle. The input collider stays off until a game reset.
void Unit::Die() {
  if (_unitModel && _unitModel->Animator()) {
    _unitModel->Animator()->SetTrigger("damage");
    _unitModel->Animator()->SetBool("die", true);
  }
  if (inputCollider) inputCollider->SetEnabled(false);
  if (plat::Node* fx = plat::Instantiate(deathParticle, nullptr)) {
    fx->SetPosition(node().position() + glm::vec3(0.f, 0.5f, 0.f));
    fx->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  }
}

void Unit::Shoot() {
  // Real time: the shot keeps its rhythm whatever the game's time scale.
  plat::Tweens::DelayedCall(node(), 0.35f, [this] { FireBall(); }, true);
}

// The shot is dropped when there is no pool or it yields no ball. Position and shot values are
// written before SetActive, since a pooled ball may still hold those of an earlier flight.
void Unit::FireBall() {
  if (!Quenvo::PoolManager::Instance) return;
  Quenvo::PoolObject* ball = Quenvo::PoolManager::Instance->GetFromPool("Ball");
  if (!ball) return;
  plat::Node& n = ball->node();
  n.SetPosition(_spawnPoint ? _spawnPoint->position() : node().position());
  n.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  if (Ball* shot = n.GetComponent<Ball>()) {
    shot->direction = direction;  // as stored: a diagonal shot flies faster
    shot->damage = _damage;
    shot->lifeTimer = kShotLife;
    shot->isAoE = type == EnumUnitType::Straight;
    shot->ShowTier(Ball::TierForUnitLevel(level));
  }
  n.SetActive(true);
}

void Unit::Launch() {
  if (_unitModel) _unitModel->ActivateMovements();
}

void Unit::Update() {
  if (isMoving) RedrawPreview();
}

// --- Shot preview ------------------------------------------------------------

void Unit::ClearCircles() {
  // The token is tested first because it has expired once the dot is freed, and calling
  // IsDestroyed through the old pointer would then read dead memory.
  for (std::size_t i = 0; i < circleList.size(); ++i)
    if (i < circleTokens_.size() && !circleTokens_[i].expired() && !circleList[i]->IsDestroyed())
      scene().Destroy(circleList[i]);
  circleList.clear();
  circleTokens_.clear();
}

// Counts down one per bounce. With previewSegments 3 the first two segments are solid and the last
// one fades; with 1 the single segment is solid. Old dots go before the previewTrajectory test, so
// a switched-off preview also clears the floor at the next redraw. A ray that hits nothing within
// kPreviewRayLength ends the path and leaves that segment without dots.
void Unit::RecursivePreviewTrajectory(glm::vec3 start, glm::vec3 dir, int numberOfRecursions) {
  if (numberOfRecursions == 0) return;
  if (numberOfRecursions == previewSegments) ClearCircles();
  if (!previewTrajectory) return;
  if (glm::dot(dir, dir) == 0.f) return;
  plat::RaycastHit hit;
  if (!plat::Physics::Raycast(plat::Ray{start, glm::normalize(dir)}, hit, kPreviewRayLength, layer)) return;
  if (numberOfRecursions == 1) {
    if (previewSegments == 1)
      DrawCircles(start, hit.point);
    else
      DrawFadingCircles(start, hit.point);
    return;
  }
  DrawCircles(start, hit.point);
  // Mirrors dir at the surface: (1, 0, 1) against normal (-1, 0, 0) has a dot product of -1 and
  // becomes (-1, 0, 1). A unit normal keeps the length.
  const glm::vec3 reflected = dir - 2.f * glm::dot(dir, hit.normal) * hit.normal;
  RecursivePreviewTrajectory(hit.point, reflected, numberOfRecursions - 1);
}

// Takes its segment count from the type, not from previewSegments, ignores previewTrajectory and
// draws each segment solid.
void Unit::PreviewTrajectory() {
  ClearCircles();
  glm::vec3 start = _spawnPoint ? _spawnPoint->position() : node().position();
  glm::vec3 dir = direction;
  const int segments = type == EnumUnitType::Straight ? 1 : 3;
  for (int i = 0; i < segments; ++i) {
    if (glm::dot(dir, dir) == 0.f) return;
    plat::RaycastHit hit;
    if (!plat::Physics::Raycast(plat::Ray{start, glm::normalize(dir)}, hit, kPreviewRayLength, layer)) return;
    DrawCircles(start, hit.point);
    dir = dir - 2.f * glm::dot(dir, hit.normal) * hit.normal;
    start = hit.point;
  }
}

void Unit::DrawCircles(glm::vec3 start, glm::vec3 end) { LayCircles(start, end, false); }
void Unit::DrawFadingCircles(glm::vec3 start, glm::vec3 end) { LayCircles(start, end, true); }

// The first dot lies on start and the last stops one step short of end, so the next segment's
// first dot has the hit point to itself: with 10 dots, t runs from 0 to 0.9. A segment shorter
// than 0.25 units gets none.
void Unit::LayCircles(glm::vec3 start, glm::vec3 end, bool fading) {
  const glm::vec3 v = end - start;
  const int count = static_cast<int>(glm::length(v) * kDotsPerUnit);
  for (int i = 0; i < count; ++i) {
    plat::Node* dot = plat::Instantiate(circleTemplate, nullptr);
    if (!dot) return;
    const float t = static_cast<float>(i) / static_cast<float>(count);
    dot->SetPosition({start.x + v.x * t, 0.f, start.z + v.z * t});
    dot->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (fading)
      if (auto* sprite = dot->GetComponentInChildren<plat::MeshRenderer>(); sprite && sprite->material) {
        // Dots from the template share one material, so each fading dot needs its own copy;
        // changing the shared one would dim the others too. From alpha 1, dot 3 ends at 0.7 and
        // dot 10 at 0.
        auto faded = std::make_shared<plat::Material>(*sprite->material);
        faded->color.w = std::max(0.f, faded->color.w - kFadePerDot * static_cast<float>(i));
        faded->transparent = true;
        sprite->material = faded;
      }
    circleList.push_back(dot);
    circleTokens_.push_back(dot->LifeToken());
  }
}

// --- Game events ---------------------------------------------------------------

void Unit::GameManager_OnGameStart() {
  ClearCircles();
  Launch();
}

void Unit::GameManager_OnGameEnd(bool success) {
  if (_unitModel && _unitModel->Animator()) _unitModel->Animator()->SetTrigger(success ? "victory" : "defeat");
  // UnitModel does not subscribe to the event itself; its flags for the finished run are cleared
  // through this call.
  if (_unitModel) _unitModel->GameManager_OnGameEnd(success);
}

void Unit::GameManager_OnGameReset(bool) {
  if (inputCollider) inputCollider->SetEnabled(true);
  if (_unitModel && _unitModel->Animator()) {
    // A unit knocked out last run stands up again: without clearing "die" its
    // animator would fall straight back into the death state.
    _unitModel->Animator()->SetBool("die", false);
    _unitModel->Animator()->Play("Idle");
  }
}
