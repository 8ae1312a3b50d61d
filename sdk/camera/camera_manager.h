#pragma once
// CameraManager: names the controller that is current, so that any part can
// reach the live camera without a scene reference.
#include <vector>

#include "platform/core/component.h"

namespace Quenvo {

class CameraController;

class CameraManager : public plat::Component {
 public:
  std::vector<CameraController*> cameraControllers;
  CameraController* defaultCameraController = nullptr;  // made current when the manager wakes
  // Cleared when the controller it names is destroyed.
  static inline thread_local CameraController* CurrentCameraController = nullptr;

 protected:
  void Awake() override { CurrentCameraController = defaultCameraController; }
};

}  // namespace Quenvo
