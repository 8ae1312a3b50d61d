#pragma once
// CameraController: jumps or glides the camera rig to a position or an
// orientation, puts it back where it started, and converts between pixel and
// screen-ratio positions.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace plat {
class Camera;
}

namespace Quenvo {

class CameraController : public plat::Component {
 public:
  plat::Camera* cam = nullptr;  // with none set, the first camera on the rig or below it
  glm::vec3 startPosition{0.f};
  plat::RoutineHandle positionLerp;  // the glide started last; kept after it ends
  plat::RoutineHandle rotationLerp;

  // Without `isLerp` the rig jumps. A glide is ignored while an earlier one is
  // recorded, unless `overrideLerp` stops that one first.
  void MoveCamera(const glm::vec3& target, bool isLerp, float duration, bool overrideLerp, bool isIgnoreTimeScale);
  void RotateCamera(const glm::quat& target, bool isLerp, float duration, bool overrideLerp, bool isIgnoreTimeScale);
  // Back to the start position at once; a running glide goes on.
  void ResetCamera();

  glm::vec2 RatioToPixelPosition(const glm::vec2& ratio) const;
  glm::vec2 PixelToRatioPosition(const glm::vec2& pixel) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quenvo
