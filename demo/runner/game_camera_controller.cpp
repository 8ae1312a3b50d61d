/*
 * Follows the player's runner with a smoothed position and a fixed tilt. The player may appear
 * later than the camera, so both the routine and LateUpdate look for it, and whichever sees it
 * first takes it. TakePlayer jumps straight to the goal, and later frames ease towards it.
 */
#include "demo/runner/game_camera_controller.h"

#include "demo/common/first_person_rig.h"

#include <algorithm>

#include "demo/runner/character_player.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "sdk/services/game_settings.h"

namespace Quenvo {

void GameCameraController::Awake() {
  Instance = this;
  hor = &node();
  vert = hor->GetChild(0);
  parent = vert ? vert->GetChild(0) : nullptr;
  if (!gameSettings || !gameSettings->forceFpsCamera) return;
  PlaceRigForFirstPerson(*hor, vert, parent);
  positionOffset = glm::vec3(0.f, 2.f, 0.f);
}

void GameCameraController::Start() { StartRoutine(WaitForPlayer()); }

void GameCameraController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

glm::vec3 GameCameraController::Goal(const glm::vec3& t) const {
  // Dividing x softens the sideways follow: with xDiv at 2, a runner at x 3 puts the camera at 1.5
  // plus the offset. xDiv must not be zero.
  return {t.x / xDiv + positionOffset.x, t.y + positionOffset.y, t.z + positionOffset.z};
}

plat::Routine GameCameraController::WaitForPlayer() {
  while (!CharacterPlayer::Instance) co_await plat::NextFrame();
  TakePlayer();
}

void GameCameraController::TakePlayer() {
  target = &CharacterPlayer::Instance->node();
  node().SetPosition(Goal(target->position()));
}

// The live player stands in for a search of the scene, which would walk every
// node each frame for as long as there is no player.
void GameCameraController::LateUpdate() {
  if (!target) {
    if (!CharacterPlayer::Instance) return;
    TakePlayer();
  }
  const glm::vec3 goal = Goal(target->position());
  // The clamp keeps a long frame from carrying the camera past its goal.
  const float t = std::clamp(plat::Time::deltaTime() * lerpSpeed, 0.f, 1.f);
  node().SetPosition(glm::mix(node().position(), goal, t));
  if (vert) vert->SetEulerAngles(eulerAnglesOffset);
}

}  // namespace Quenvo
