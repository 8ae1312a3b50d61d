#pragma once
// Billboard: keeps an object tilted towards the main camera, turned half way
// round about the vertical axis whatever the camera's bearing, so labels and
// bars over the level stay readable from the board.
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
};
