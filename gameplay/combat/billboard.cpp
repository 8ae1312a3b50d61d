#include "gameplay/combat/billboard.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/camera.h"
#include "platform/core/node.h"

void Billboard::Update() {
  if (!camera_ || cameraLife_.expired()) {
    camera_ = plat::Camera::main();
    if (!camera_) return;
    cameraLife_ = camera_->node().LifeToken();
  }
  const glm::vec3 at = node().position();
  const glm::vec3 towards = camera_->node().position();
  if (turned_ && at == turnedAt_ && towards == turnedTowards_ && node().rotation() == turn_) return;
  node().LookAt(towards, glm::vec3(0.f, 1.f, 0.f));
  // The look's angles in turn-tilt-roll order; the turn is replaced, the
  // tilt and the roll are kept.
  float turn = 0.f, tilt = 0.f, roll = 0.f;
  glm::extractEulerAngleYXZ(glm::toMat4(node().rotation()), turn, tilt, roll);
  node().SetRotation(glm::quat_cast(glm::eulerAngleYXZ(glm::pi<float>(), tilt, roll)));
  // From the object's own turn when it stands on the camera (the look is skipped): not cached.
  turned_ = glm::length(towards - at) >= 1e-6f;
  turnedAt_ = at;
  turnedTowards_ = towards;
  turn_ = node().rotation();
}
