/*
 * Moves and turns the rig node, either at once or through a routine that takes one step per frame,
 * and scales positions by the camera's pixel size. MoveCamera and RotateCamera each record their
 * own glide, so a move and a turn can run side by side without stopping each other.
 */
#include "sdk/camera/camera_controller.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "sdk/camera/camera_manager.h"

namespace Quenvo {
namespace {

float FrameTime(bool ignoreTimeScale) { return ignoreTimeScale ? plat::Time::unscaledDeltaTime() : plat::Time::deltaTime(); }

// Each step covers the share t of what is left, so the rig travels most of the
// way early and lands exactly on the target when the duration is up.
plat::Routine PositionGlide(plat::Node* rig, glm::vec3 target, float duration, bool ignoreTimeScale) {
  // With a duration of 1 and frames of 0.25, t runs 0.25, 0.5, 0.75, 1 and the share of the way
  // left falls to 0.75, 0.375, 0.094, 0. A duration of zero or less skips the loop, and the last
  // line places the rig.
  float progress = 0.f;
  while (progress < duration) {
    progress += FrameTime(ignoreTimeScale);
    const float t = std::clamp(progress / duration, 0.f, 1.f);
    const glm::vec3 current = rig->position();
    rig->SetPosition(current + (target - current) * t);
    co_await plat::NextFrame();
  }
  rig->SetPosition(target);
}

plat::Routine RotationGlide(plat::Node* rig, glm::quat target, float duration, bool ignoreTimeScale) {
  float progress = 0.f;
  while (progress < duration) {
    progress += FrameTime(ignoreTimeScale);
    const float t = std::min(progress / duration, 1.f);
    glm::quat from = rig->rotation();
    // Normalised linear blend along the shorter way round.
    const glm::quat to = glm::dot(from, target) < 0.f ? -target : target;
    // A blend of two different unit quaternions is shorter than one, so it is scaled back to unit
    // length before it serves as a rotation.
    rig->SetRotation(glm::normalize(from * (1.f - t) + to * t));
    co_await plat::NextFrame();
  }
  rig->SetRotation(target);
}

}  // namespace

void CameraController::Awake() {
  if (!cam) cam = node().GetComponentInChildren<plat::Camera>(true);
  startPosition = node().position();
}

void CameraController::OnDestroy() {
  // A controller that is no longer current must not clear the one that took its place.
  if (CameraManager::CurrentCameraController == this) CameraManager::CurrentCameraController = nullptr;
}

void CameraController::MoveCamera(const glm::vec3& target, bool isLerp, float duration, bool overrideLerp, bool isIgnoreTimeScale) {
  if (!isLerp) {
    node().SetPosition(target);
    return;
  }
  if (overrideLerp) {
    // The old glide stops before the new one starts; otherwise both would write the position every
    // frame.
    if (positionLerp) StopRoutine(positionLerp);
    positionLerp = {};
  } else if (positionLerp) {
    return;
  }
  positionLerp = StartRoutine(PositionGlide(&node(), target, duration, isIgnoreTimeScale));
}

void CameraController::RotateCamera(const glm::quat& target, bool isLerp, float duration, bool overrideLerp, bool isIgnoreTimeScale) {
  if (!isLerp) {
    node().SetRotation(target);
    return;
  }
  if (overrideLerp) {
    if (rotationLerp) StopRoutine(rotationLerp);
    rotationLerp = {};
  } else if (rotationLerp) {
    return;
  }
  rotationLerp = StartRoutine(RotationGlide(&node(), target, duration, isIgnoreTimeScale));
}

void CameraController::ResetCamera() { node().SetPosition(startPosition); }

glm::vec2 CameraController::RatioToPixelPosition(const glm::vec2& ratio) const {
  // Without a camera there is no size to scale by, so the input comes back unchanged.
  if (!cam) return ratio;
  return {ratio.x * static_cast<float>(cam->pixelWidth()), ratio.y * static_cast<float>(cam->pixelHeight())};
}

glm::vec2 CameraController::PixelToRatioPosition(const glm::vec2& pixel) const {
  if (!cam) return pixel;
  return {pixel.x / static_cast<float>(cam->pixelWidth()), pixel.y / static_cast<float>(cam->pixelHeight())};
}

}  // namespace Quenvo
