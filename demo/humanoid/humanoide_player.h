#pragma once
// HumanoidePlayer: the demo humanoid. During a game it walks where the
// floating stick points (the finger's offset from the controller's anchor),
// or, in first-person mode, by the HUD's twin sticks. Touching an enemy loses
// the game once; entering the finish wins it.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/component.h"

namespace plat {
class CharacterController;
class Collider;
class Node;
struct ControllerColliderHit;
}  // namespace plat

namespace Quenvo {

class HasSkin;

class HumanoidePlayer : public plat::Component {
 public:
  std::function<void()> DoAction;
  HasSkin* skin = nullptr;
  plat::CharacterController* controller = nullptr;  // found when the character wakes
  float rotationSpeed = 1.f;
  float maxSpeed = 3.f;
  float joystickDistance = 0.04f;
  bool hasStickProportionalSpeed = false;
  glm::vec2 inputStartPos{0.f};
  glm::vec2 inputDragPos{0.f};
  glm::vec3 direction{0.f};
  glm::vec2 lastFramePosDirection{0.f};
  float curSpeed = 0.f;
  bool isMoving = false;
  bool isDefeated = false;
  std::string animIsWalking = "isWalking";
  plat::Node* fpsHands = nullptr;

  void SetModeMove();
  void SetModeVoid();
  // Loses the game, the first time only.
  void Defeat();

  void OnTriggerEnter(plat::Collider& other) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void GameManager_OnGameStart();
  void GameManager_OnGameEnd(bool success);
  void Controller_OnTouchEnter(glm::vec2 position);
  void Controller_OnTouchDrag(glm::vec2 position);
  void Controller_OnTouchRelease(glm::vec2 position);
  void Controller_OnStartPosChanged(glm::vec2 position);
  void Controller_OnColliderHit(const plat::ControllerColliderHit& hit);

  void DoActionMove();
  void TurnTowards(const glm::vec3& d);
  void Walk(const glm::vec3& v);
  float StickRatio() const;
  void SetAnimatorWalking(bool walking);
};

}  // namespace Quenvo
