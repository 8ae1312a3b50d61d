#pragma once
// Unit: one piece on the merge board. It shows one model per level, carries
// the digging body that runs out when a game starts, previews its shot with
// bouncing dots on the floor, and plays the board's small animations. The
// board decides; the unit performs and reacts to the game events.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/board/block.h"
#include "platform/core/event.h"
#include "platform/core/templates.h"
#include "platform/render/material.h"
#include "platform/tween/tween.h"
#include "sdk/save/enum_unit_type.h"

namespace plat {
class Node;
class Collider;
class ParticleSystem;
}  // namespace plat

class UnitModel;

class Unit : public Block {
 public:
  EnumUnitType type = EnumUnitType::Straight;
  std::int32_t level = 0;  // counts from 0; shown as level + 1
  std::int32_t _damage = 1;
  glm::vec3 direction{0.f, 0.f, 1.f};
  float speed = 6.f;
  std::vector<plat::Node*> _modelList;  // entry i is shown at level i
  plat::Node* _model = nullptr;         // the visual root that is lifted and scaled
  plat::ParticleSystem* appearParticle = nullptr;
  plat::ParticleSystem* levelUpParticle = nullptr;
  plat::TemplateRef deathParticle;
  plat::MaterialPtr outlineMaterial;
  plat::Node* levelText = nullptr;  // label node
  bool previewTrajectory = true;
  std::int32_t previewSegments = 3;
  plat::Node* _spawnPoint = nullptr;
  plat::Collider* inputCollider = nullptr;
  int layer = 0;  // mask of what the preview rays hit
  plat::TemplateRef circleTemplate;
  std::vector<plat::Node*> circleList;
  bool isMoving = false;
  glm::vec3 _positionBeforeMove{0.f};
  UnitModel* _unitModel = nullptr;

  bool ReturnedInsideZone() const;

  void InitializeUnit();
  void Appear();
  void Hover();
  void Move(glm::vec3 newPosition);
  void Land();
  void CancelMove();
  void LevelUp();
  void HighlightStart();
  void HighlightStop();
  void Die();
  void Shoot();
  void Launch();

  void RecursivePreviewTrajectory(glm::vec3 start, glm::vec3 dir, int numberOfRecursions);
  void PreviewTrajectory();
  void DrawCircles(glm::vec3 start, glm::vec3 end);
  void DrawFadingCircles(glm::vec3 start, glm::vec3 end);

  // The text the level label shows for a level.
  static std::string LevelLabel(std::int32_t level) { return "Lv " + std::to_string(level + 1); }
  bool IsHighlighted() const;

  void GameManager_OnGameStart();
  void GameManager_OnGameEnd(bool success);
  void GameManager_OnGameReset(bool success);

 protected:
  void Awake() override;
  void Start() override {}  // a unit snaps when initialised, landed or cancelled, not when it starts
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowOnlyModel(std::int32_t index);
  plat::Node* ModelAt(std::int32_t index) const;
  void RedrawPreview();
  void ClearCircles();
  void LayCircles(glm::vec3 start, glm::vec3 end, bool fading);
  void FireBall();
  plat::Tween moveTween_;  // the slide to the last tile Move was given
  // The dots are scene roots of their own; a scene being torn down may free them before this unit.
  std::vector<std::weak_ptr<void>> circleTokens_;
  bool subscribed_ = false;
};
