/*
 * Adds touch steering and the end of the game to the common runner. Touch handlers write the
 * direction and the input flag, which the base class reads in its next Move. Instance is set in
 * Awake, and the camera waits for it to find its target.
 */
#include "demo/runner/character_player.h"

#include "demo/common/demo_hud.h"
#include "demo/runner/game_camera_controller.h"
#include "sdk/events/controller.h"
#include "sdk/events/game_manager.h"
#include "sdk/services/haptic_manager.h"

namespace Quenvo {

void CharacterPlayer::Awake() {
  Character::Awake();
  Instance = this;
}

void CharacterPlayer::Start() {
  Character::Start();
  Controller::OnTouchEnter.Subscribe(this, &CharacterPlayer::Controller_OnTouchEnter);
  Controller::OnTouchDrag.Subscribe(this, &CharacterPlayer::Controller_OnTouchDrag);
  Controller::OnTouchRelease.Subscribe(this, &CharacterPlayer::Controller_OnTouchRelease);
}

void CharacterPlayer::Update() { Character::Update(); }

void CharacterPlayer::OnDestroy() {
  UnsubscribeTouches();
  Character::OnDestroy();
  // The test leaves Instance alone if another player has already taken it.
  if (Instance == this) Instance = nullptr;
  // Without this the camera would keep a pointer to a destroyed node.
  if (GameCameraController::Instance && GameCameraController::Instance->target == &node())
    GameCameraController::Instance->target = nullptr;
}

void CharacterPlayer::UnsubscribeTouches() {
  Controller::OnTouchEnter.Unsubscribe(this);
  Controller::OnTouchDrag.Unsubscribe(this);
  Controller::OnTouchRelease.Unsubscribe(this);
}

void CharacterPlayer::Controller_OnTouchEnter(glm::vec2 position) {
  inputStartPos = position;
  input = true;
  DemoHud::ActiveVirtualStick(position);
}

void CharacterPlayer::Controller_OnTouchDrag(glm::vec2 position) {
  if (isSlapped) return;
  // A move of 3 to the right gives 1.5 at the default factor, which Move then limits to 0.8.
  direction.x = (position.x - inputStartPos.x) * inputSensibility;
  inputStartPos = position;
  DemoHud::MoveVirtualStick(position);
}

void CharacterPlayer::Controller_OnTouchRelease(glm::vec2) {
  // Clearing the flag lets Move start fading the sideways motion.
  input = false;
  DemoHud::InactiveVirtualStick();
}

// A runner arrives once: a second trigger must not end the game again.
void CharacterPlayer::Arrived() {
  if (isArrived) return;
  // The base call sets isArrived, so the test has to come before it.
  Character::Arrived();
  UnsubscribeTouches();
  if (GameManager::Instance) GameManager::Instance->EndGame(rank == 1);
  HapticManager::CallHaptic(HapticTypes::Success);
}

}  // namespace Quenvo
