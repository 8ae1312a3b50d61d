/*
 * Follows one finger at a time, named by fingerID, where -1 means none. Update handles at most one
 * touch per frame: it stores it in touchInput, and StartTouch, DragTouch and ReleaseTouch take
 * their position from there. They bring the history, the anchor and the flags up to date before
 * raising the matching static event.
 */
#include "sdk/events/controller.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/camera.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "sdk/save/save_manager.h"

namespace Quenvo {

void Controller::Awake() { Instance = this; }

void Controller::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Controller::Start() {
  // Entry 0 is always read, so the history keeps one entry even before a frame rate is set.
  const int entries = std::max(1, plat::Time::targetFrameRate());
  // A target of 60 keeps the last 60 drag positions; an unset target of -1 keeps one.
  currentMousePos.assign(static_cast<std::size_t>(entries), glm::vec2(0.f));
  startMousePos = glm::vec2(0.f);
}

void Controller::OnEnable() { ToggleInput(true); }

void Controller::ToggleInput(bool state) {
  // The finger is forgotten even if it is still down. Update takes up a finger only on touch-down,
  // so this one must lift and land again.
  fingerID = -1;
  isInputEnabled = state;
  if (isInputStarted) ReleaseTouch();
}

float Controller::PixelWidth() const {
  return static_cast<float>(mainCamera ? mainCamera->pixelWidth() : plat::Screen::width());
}
float Controller::PixelHeight() const {
  return static_cast<float>(mainCamera ? mainCamera->pixelHeight() : plat::Screen::height());
}

glm::vec2 Controller::Normalise(const glm::vec2& pixel) const { return {pixel.x / PixelWidth(), pixel.y / PixelHeight()}; }

bool Controller::IsOutsideGameZone(const glm::vec3& pixel) const {
  if (SaveManager::saveContainer && SaveManager::saveContainer->noads) return false;
  // Both heights become shares of their own surface before they are compared. With a banner of 206
  // on a height of 1920 the limit is about 0.107: a touch at y 200 (0.104) is on the strip, one at
  // 206 is not.
  const float screenRatio = pixel.y / static_cast<float>(plat::Screen::height());
  const float bannerRatio = static_cast<float>(bannerHeight) / PixelHeight();
  return screenRatio < bannerRatio;
}

void Controller::Update() {
  const std::vector<plat::Touch>& touches = plat::Engine::Current().input().touches();
  for (const plat::Touch& touch : touches) {
    if (fingerID == -1) {
      if (touch.phase != plat::TouchPhase::Began || !isInputEnabled) continue;
      if (IsOutsideGameZone(glm::vec3(touch.position, 0.f))) return;
      fingerID = touch.fingerId;
      touchInput = touch;
      StartTouch();
      return;
    }
    if (touch.fingerId != fingerID) continue;
    const bool tracking = isInputEnabled && isInputStarted;
    if ((touch.phase == plat::TouchPhase::Moved || touch.phase == plat::TouchPhase::Stationary) && tracking) {
      if (IsOutsideGameZone(glm::vec3(touch.position, 0.f))) return;  // the frame is dropped, tracking goes on
      touchInput = touch;
      DragTouch();
      return;
    }
    if (touch.phase == plat::TouchPhase::Ended && tracking) {
      fingerID = -1;
      ReleaseTouch();
      return;
    }
  }
}

void Controller::StartTouch() {
  if (currentMousePos.empty()) currentMousePos.assign(1, glm::vec2(0.f));
  startMousePos = Normalise(touchInput.position);
  // The whole history starts at the touch-down point, so no position from an earlier touch
  // remains.
  std::fill(currentMousePos.begin(), currentMousePos.end(), startMousePos);
  isInputStarted = true;
  OnTouchEnter.Raise(startMousePos);
}

void Controller::DragTouch() {
  if (currentMousePos.empty()) currentMousePos.assign(1, glm::vec2(0.f));
  // Copies from the oldest end so that no entry is overwritten before it has moved on; with a
  // single entry the loop does not run.
  for (std::size_t i = currentMousePos.size() - 1; i >= 1; --i) currentMousePos[i] = currentMousePos[i - 1];
  currentMousePos[0] = Normalise(touchInput.position);
  // This is how far the finger is beyond the allowed distance. With a limit of 0.1 and the finger
  // 0.3 away it is 0.2, so the anchor moves 0.2 and trails by 0.1 again.
  currentDistanceStartToDrag = glm::distance(startMousePos, currentMousePos[0]) - maxDistanceStartToDrag;
  if (currentDistanceStartToDrag > 0.f) {
    // Moving by the whole distance lands exactly on the finger.
    const glm::vec2 toFinger = currentMousePos[0] - startMousePos;
    const float length = glm::length(toFinger);
    if (currentDistanceStartToDrag >= length)
      startMousePos = currentMousePos[0];
    else
      startMousePos += toFinger / length * currentDistanceStartToDrag;
    OnStartPosChanged.Raise(startMousePos);
  }
  OnTouchDrag.Raise(currentMousePos[0]);
}

void Controller::ReleaseTouch() {
  if (currentMousePos.empty()) currentMousePos.assign(1, glm::vec2(0.f));
  // Lift-off is not copied into touchInput, so the release reports the last touch-down or drag
  // position that Update accepted.
  currentMousePos[0] = Normalise(touchInput.position);
  isInputStarted = false;
  OnTouchRelease.Raise(currentMousePos[0]);
}

}  // namespace Quenvo
