#pragma once
// PlayerController: a rigid body steered by an on-screen joystick it only
// knows through shared data assets. The stick's vector is turned to the
// camera's heading, so pushing up always moves away from the viewer; the body
// accelerates that way and turns to face where it goes. It publishes its
// transform and position for whoever follows it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace plat {
class Animator;
class Camera;
class RigidBody;
class TransformData;
class Vector3Data;
class VirtualJoystickData;
}  // namespace plat

namespace Quenvo {

class PlayerController : public plat::Component {
 public:
  std::shared_ptr<plat::VirtualJoystickData> joystickData;
  std::shared_ptr<plat::Vector3Data> playerPosition;
  std::shared_ptr<plat::TransformData> playerTransform;
  plat::Animator* animator = nullptr;
  bool normalized = false;
  float speed = 100.f;
  float animationVelocityFactor = 1.f;
  static inline const std::string Velocity = "Velocity";
  plat::RigidBody* rb = nullptr;  // found when it wakes
  glm::vec3 targetVelocity{0.f};
  glm::quat targetRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec2 inputDirection{0.f};
  plat::Camera* mainCam = nullptr;  // found when it wakes

  bool Active() const { return active; }
  void SetActive(bool value) { active = value; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void JoystickData_OnValueChanged(glm::vec2 value);
  bool active = true;
};

}  // namespace Quenvo
