#pragma once
// Character: a runner. Once the game starts it runs forward at the speed of
// its body state and sideways by its horizontal direction, through the
// capsule mover, until it reaches the arrival, where it stops and turns to
// face the camera. Its ragdoll bones wait, limp and out of the way, for
// whoever knocks it down.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace plat {
class Animator;
class CharacterController;
class Collider;
class Node;
class RigidBody;
}  // namespace plat

namespace Quenvo {

class Character : public plat::Component {
 public:
  enum class eBodyState : std::int32_t { normal = 0, leftLeg = 1, rightLeg = 2, noLegs = 3, noMembers = 4 };

  struct BodyStateValue {
    eBodyState bodyState = eBodyState::normal;
    float speedFactor = 5.f;
  };

  struct RagdollPart {
    plat::RigidBody* rigidbody = nullptr;
    plat::Collider* collider = nullptr;
  };

  // The physics layer the limp ragdoll bones wait on.
  static constexpr int kRagdollLayer = 13;
  // Arrival triggers on this layer are not for runners.
  static constexpr int kIgnoredArrivalLayer = 11;

  bool isMoving = false;
  plat::CharacterController* controller = nullptr;
  plat::Animator* animator = nullptr;
  plat::Node* groundMark = nullptr;
  eBodyState bodyState = eBodyState::normal;
  float maxHorizontalValue = 0.8f;
  float speedMultiplicator = 10.f;
  float durationInvisibility = 0.6f;
  std::vector<BodyStateValue> bodyStateValues;
  BodyStateValue currentBodyStateValue;
  std::vector<RagdollPart> ragdollParts;
  std::function<void()> DoAction;
  float currentSpeed = 0.f;
  glm::vec3 direction{0.f};
  bool isDefeated = false;
  bool input = false;
  bool isArrived = false;
  float cooldownInvisibility = 0.f;
  bool isInvisibility = false;
  std::int32_t rank = 0;
  bool isSlapped = false;
  std::string animIsWalking = "isWalking";

  virtual void GameManager_OnGameStart();
  virtual void GameManager_OnGameEnd(bool _success);
  virtual void SetModeMove();
  virtual void SetModeVoid();
  virtual void DoActionMove();
  virtual void Move();
  void OnTriggerEnter(plat::Collider& other) override;
  virtual void Arrived();
  void DoDefeated();

 protected:
  void Awake() override {}
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Quenvo
