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
  node().LookAt(camera_->node().position(), glm::vec3(0.f, 1.f, 0.f));
  // The look's angles in turn-tilt-roll order; the turn is replaced, the
  // tilt and the roll are kept.
  float turn = 0.f, tilt = 0.f, roll = 0.f;
  glm::extractEulerAngleYXZ(glm::toMat4(node().rotation()), turn, tilt, roll);
  node().SetRotation(glm::quat_cast(glm::eulerAngleYXZ(glm::pi<float>(), tilt, roll)));
}
