/*
 * Splits steering in two: Update polls the stick each frame and derives inputDirection,
 * targetVelocity and targetRotation, and FixedUpdate hands the last two to the rigid body. Awake
 * finds the body and the camera they depend on; without a camera the heading counts as 0, and
 * without a body no push is given. The shared data assets are optional, each tested for null
 * before use.
 */
#include "demo/runner/player_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/joystick/transform_data.h"
#include "platform/joystick/vector3_data.h"
#include "platform/joystick/virtual_joystick_data.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

namespace Quenvo {
namespace {

constexpr float kDegreesToMinusRadians = -0.017453292f;
constexpr float kTurnRate = 10.f;
const glm::vec3 kWorldUp{0.f, 1.f, 0.f};

// The heading of the camera's view; read from its forward axis because an
// Euler decomposition may report a half-turned camera as yaw 0 with pitch and
// roll past 90 degrees.
float CameraYawDegrees(const plat::Camera* cam) {
  if (!cam) return 0.f;
  const glm::vec3 f = cam->node().forward();
  // A view straight up or down has no horizontal part to take a heading from, so it counts as 0.
  if (f.x * f.x + f.z * f.z < 1e-12f) return 0.f;
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

void PlayerController::Awake() {
  if (playerTransform) playerTransform->SetValue(&node());
  rb = node().GetComponentInChildren<plat::RigidBody>(true);
  mainCam = plat::Camera::main();
}

void PlayerController::OnEnable() {
  if (joystickData) joystickData->OnValueChanged.Subscribe(this, &PlayerController::JoystickData_OnValueChanged);
}

void PlayerController::OnDisable() {
  if (joystickData) joystickData->OnValueChanged.Unsubscribe(this);
}

void PlayerController::JoystickData_OnValueChanged(glm::vec2) {}

void PlayerController::Update() {
  if (active) {
    glm::vec2 v = joystickData ? joystickData->joystick() : glm::vec2(0.f);
    // The length test keeps a resting stick from being divided by zero; past it, even a slight
    // push counts as a full one.
    if (normalized && glm::dot(v, v) > 1e-10f) v = glm::normalize(v);
    // The minus sign makes the rotation below agree with a yaw measured from +z towards +x: at yaw
    // 90, c is 0 and s is -1, so a stick at (0, 1) becomes (1, 0), which is world +x.
    const float angle = CameraYawDegrees(mainCam) * kDegreesToMinusRadians;
    const float c = std::cos(angle), s = std::sin(angle);
    inputDirection = {c * v.x - s * v.y, s * v.x + c * v.y};
    targetVelocity = glm::vec3(inputDirection.x, 0.f, inputDirection.y) * speed;
  } else {
    inputDirection = glm::vec2(0.f);
    targetVelocity = glm::vec3(0.f);
  }
  // Near zero there is no direction to normalize, so the body keeps its last facing.
  if (glm::length(targetVelocity) > 0.1f) {
    const glm::quat look = glm::quatLookAtLH(glm::normalize(targetVelocity), kWorldUp);
    // The blend grows with frame time, a sixth of the way at 60 frames per second; the cap stops
    // frames longer than 0.1 s from overshooting.
    targetRotation = glm::slerp(targetRotation, look, std::min(1.f, plat::Time::deltaTime() * kTurnRate));
  }
  if (playerPosition) playerPosition->SetValue(node().position());
  if (animator) animator->SetFloat(Velocity, (rb ? glm::length(rb->velocity()) : 0.f) * animationVelocityFactor);
}

void PlayerController::FixedUpdate() {
  if (!active || !rb) return;
  // targetVelocity is applied as an acceleration, so speed sets how hard the body is pushed, not
  // how fast it ends up moving.
  rb->AddForce(targetVelocity, plat::ForceMode::Acceleration);
  rb->MoveRotation(glm::normalize(targetRotation));
}

}  // namespace Quenvo
