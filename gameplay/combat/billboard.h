#pragma once
// Billboard: keeps an object tilted towards the main camera, turned half way
// round about the vertical axis whatever the camera's bearing, so labels and
// bars over the level stay readable from the board.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/core/component.h"

namespace plat {
class Camera;
}

class Billboard : public plat::Component {
 protected:
  void Update() override;

 private:
  plat::Camera* camera_ = nullptr;
  std::weak_ptr<void> cameraLife_;
  // The turn depends only on where the object and the camera stand: while
  // neither moves and nothing else turned the object, it is already right.
  bool turned_ = false;
  glm::vec3 turnedAt_{0.f}, turnedTowards_{0.f};
  glm::quat turn_{1.f, 0.f, 0.f, 0.f};
};
