#include "gameplay/combat/billboard.h"

#include "platform/core/camera.h"
#include "platform/core/node.h"

namespace {
constexpr float kFixedTurnDegrees = 180.f;
}

void Billboard::Update() {
  if (!camera_ || cameraLife_.expired()) {
    camera_ = plat::Camera::main();
    if (!camera_) return;
    cameraLife_ = camera_->node().LifeToken();
  }
  node().LookAt(camera_->node().position(), glm::vec3(0.f, 1.f, 0.f));
  const glm::vec3 angles = node().eulerAngles();
  node().SetEulerAngles({angles.x, kFixedTurnDegrees, angles.z});
}
