/*
 * Widens the camera's vertical field of view on narrow screens, recomputing it only when the
 * aspect changes.
 */
#include "app/content/portrait_lens.h"

#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/camera.h"
#include "platform/core/node.h"

float PortraitLens::FieldOfViewFor(float aspect) const {
  // The negated test also catches NaN.
  if (!(aspect > 0.f) || aspect >= referenceAspect) return referenceFieldOfView;
  const float half = glm::radians(referenceFieldOfView) * 0.5f;
  // Horizontal extent goes with tan(half) times aspect, so 68 degrees at 9:16 becomes about 80.3
  // at 9:20.
  return glm::degrees(2.f * std::atan(std::tan(half) * referenceAspect / aspect));
}

void PortraitLens::Awake() { camera_ = node().GetComponent<plat::Camera>(); }

void PortraitLens::LateUpdate() { Apply(); }

void PortraitLens::Apply() {
  if (!camera_) return;
  const float aspect = camera_->aspect();
  if (aspect == appliedAspect_) return;
  appliedAspect_ = aspect;
  camera_->fieldOfView = FieldOfViewFor(aspect);
}
