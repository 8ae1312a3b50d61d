/*
 * Measures the starting distance once in Awake(), so both nodes must be set by then, and compares
 * each frame's distance with it.
 */
#include "demo/humanoid/level_demo.h"

#include <algorithm>

#include "demo/common/demo_hud.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"

namespace Quenvo {

void LevelDemo::Awake() {
  Instance = this;
  if (arrivalTransform && playerTransform)
    startArrivalDistance = glm::distance(playerTransform->position(), arrivalTransform->position());
}

void LevelDemo::Update() {
  if (!arrivalTransform || !playerTransform) return;
  const float distance = glm::distance(playerTransform->position(), arrivalTransform->position());
  // A player that starts on the arrival point has nothing left to cover.
  const float reached = startArrivalDistance > 0.f ? 1.f - distance / startArrivalDistance : 1.f;
  // Starting 10 away and now 5 away gives reached 0.5; a 0.02 s frame closes 0.2 of the gap, so
  // progression goes from 0 to 0.1.
  progression += (reached - progression) * std::min(1.f, plat::Time::deltaTime() * 10.f);
  DemoHud::SetProgression(progression);
}

void LevelDemo::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace Quenvo
