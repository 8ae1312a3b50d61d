/*
 * Turns touch events into walking and reports the game's outcome. Touch handlers only record the
 * anchor, the finger, the direction and isMoving; the movement itself happens in Update() through
 * DoAction, which is set at game start and cleared at game end. DoActionMove() turns the character
 * and then calls Walk(), which works out the speed and moves the controller. A hit on an enemy or
 * a finish trigger ends the game through GameManager.
 */
#include "demo/humanoid/humanoide_player.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "demo/common/demo_hud.h"
#include "demo/humanoid/game_camera.h"
#include "demo/humanoid/has_skin.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/physics/character_controller.h"
#include "platform/render/animator.h"
#include "sdk/events/controller.h"
#include "sdk/events/game_manager.h"

namespace Quenvo {
namespace {

constexpr float kFpsTurnDegreesPerSecond = 120.f;
constexpr float kSpeedDecayRate = 10.f;
const glm::vec3 kWorldUp{0.f, 1.f, 0.f};

void EndGame(bool success) {
  if (GameManager::Instance) GameManager::Instance->EndGame(success);
}

}  // namespace

void HumanoidePlayer::Awake() {
  controller = node().GetComponent<plat::CharacterController>();
  if (controller) controller->onColliderHit = [this](const plat::ControllerColliderHit& hit) { Controller_OnColliderHit(hit); };
  GameManager::OnGameEnd.Subscribe(this, &HumanoidePlayer::GameManager_OnGameEnd);
  GameManager::OnGameStart.Subscribe(this, &HumanoidePlayer::GameManager_OnGameStart);
}

void HumanoidePlayer::Start() {
  Controller::OnTouchEnter.Subscribe(this, &HumanoidePlayer::Controller_OnTouchEnter);
  Controller::OnTouchDrag.Subscribe(this, &HumanoidePlayer::Controller_OnTouchDrag);
  Controller::OnTouchRelease.Subscribe(this, &HumanoidePlayer::Controller_OnTouchRelease);
  Controller::OnStartPosChanged.Subscribe(this, &HumanoidePlayer::Controller_OnStartPosChanged);
  if (GameCamera::Instance) GameCamera::Instance->target = &node();
  if (fpsHands) fpsHands->SetActive(DemoHud::ForceFpsCamera());
}

void HumanoidePlayer::OnDestroy() {
  GameManager::OnGameEnd.Unsubscribe(this);
  GameManager::OnGameStart.Unsubscribe(this);
  Controller::OnTouchEnter.Unsubscribe(this);
  Controller::OnTouchDrag.Unsubscribe(this);
  Controller::OnTouchRelease.Unsubscribe(this);
  Controller::OnStartPosChanged.Unsubscribe(this);
  // The callback captures this, so it must not outlive the character; the camera's target is
  // cleared below for the same reason, but only if it is still this node.
  if (controller) controller->onColliderHit = nullptr;
  if (GameCamera::Instance && GameCamera::Instance->target == &node()) GameCamera::Instance->target = nullptr;
}

void HumanoidePlayer::Update() {
  if (DoAction) DoAction();
}

void HumanoidePlayer::SetModeMove() {
  DoAction = [this] { DoActionMove(); };
}

void HumanoidePlayer::SetModeVoid() { DoAction = nullptr; }

void HumanoidePlayer::GameManager_OnGameStart() { SetModeMove(); }

void HumanoidePlayer::GameManager_OnGameEnd(bool) { SetModeVoid(); }

// Anchor and finger start together, so the stick's offset is zero until the first drag or anchor
// change.
void HumanoidePlayer::Controller_OnTouchEnter(glm::vec2 position) {
  inputStartPos = inputDragPos = position;
  SetAnimatorWalking(true);
  isMoving = true;
  DemoHud::ActiveVirtualStick(position);
}

void HumanoidePlayer::Controller_OnTouchDrag(glm::vec2 position) {
  const glm::vec2 offset = position - inputStartPos;
  lastFramePosDirection = position - inputDragPos;
  inputDragPos = position;
  // A finger back on the anchor points nowhere: the last direction stands.
  if (glm::dot(offset, offset) >= 1e-10f) {
    // Only the angle is kept: an offset of (0.03, 0.04) has length 0.05 and gives x 0.6, z 0.8.
    // Screen up thus becomes world +z.
    const glm::vec2 n = offset / glm::length(offset);
    direction.x = n.x;
    direction.z = n.y;
  }
  DemoHud::MoveVirtualStick(position);
}

void HumanoidePlayer::Controller_OnTouchRelease(glm::vec2) {
  SetAnimatorWalking(false);
  isMoving = false;
  DemoHud::InactiveVirtualStick();
}

// Moves the anchor without touching direction, which is worked out again at the next drag.
void HumanoidePlayer::Controller_OnStartPosChanged(glm::vec2 position) {
  inputStartPos = position;
  DemoHud::ActiveVirtualStick(position);
}

void HumanoidePlayer::Controller_OnColliderHit(const plat::ControllerColliderHit& hit) {
  const plat::Node* other = hit.node();
  if (other && other->name().find("Enemy") != std::string::npos) Defeat();
}

void HumanoidePlayer::OnTriggerEnter(plat::Collider& other) {
  if (!other.node().CompareTag("Finish")) return;
  if (controller) controller->SetEnabled(false);
  EndGame(true);
}

// Contact can be reported again and again, so the flag is raised before EndGame() to let one loss
// through.
void HumanoidePlayer::Defeat() {
  if (isDefeated) return;
  isDefeated = true;
  if (controller) controller->SetEnabled(false);
  EndGame(false);
}

void HumanoidePlayer::DoActionMove() {
  if (DemoHud::ForceFpsCamera()) {
    const glm::vec2 move = DemoHud::LeftStick();
    // Walking uses the facing from before this frame's turn. A right stick at 0.5 with a 0.02 s
    // frame then turns 0.5 * 0.02 * 120 = 1.2 degrees.
    Walk(node().forward() * move.y + node().right() * move.x);
    const float turn = DemoHud::RightStick().x * plat::Time::deltaTime() * kFpsTurnDegreesPerSecond;
    node().SetRotation(node().rotation() * glm::angleAxis(glm::radians(turn), kWorldUp));
    return;
  }
  TurnTowards(direction);
  Walk(node().forward());
}

void HumanoidePlayer::TurnTowards(const glm::vec3& d) {
  const glm::vec3 flat(d.x, 0.f, d.z);
  // No direction yet (before the first drag) leaves the character facing where it does.
  if (glm::dot(flat, flat) < 1e-12f) return;
  const glm::quat look = glm::quatLookAtLH(glm::normalize(flat), node().up());
  // A rotationSpeed of zero or less means turning at once, not standing still.
  if (rotationSpeed <= 0.f) {
    node().SetRotation(look);
    return;
  }
  // Covers a share of the remaining angle: speed 1 with a 0.02 s frame gives 2 percent. The clamp
  // keeps a long frame from turning past the goal.
  const float t = std::clamp(plat::Time::deltaTime() * rotationSpeed, 0.f, 1.f);
  node().SetRotation(glm::slerp(node().rotation(), look, t));
}

// While moving, the speed is set outright; after release it fades, so the character glides to a
// stop. With a 0.02 s frame the factor is 0.2, taking 3 to 2.4, and the cap of 1 stops a long
// frame from making the speed negative.
void HumanoidePlayer::Walk(const glm::vec3& v) {
  if (isMoving) {
    curSpeed = maxSpeed;
    if (hasStickProportionalSpeed && !DemoHud::ForceFpsCamera()) curSpeed *= StickRatio();
    if (skin && skin->animator) skin->animator->SetFloat("walkingSpeed", maxSpeed != 0.f ? curSpeed / maxSpeed : 0.f);
  } else {
    curSpeed += (0.f - curSpeed) * std::min(1.f, plat::Time::deltaTime() * kSpeedDecayRate);
  }
  if (controller) controller->SimpleMove(v * curSpeed);
}

float HumanoidePlayer::StickRatio() const {
  if (joystickDistance <= 0.f) return 1.f;
  return std::clamp(glm::distance(inputStartPos, inputDragPos) / joystickDistance, 0.f, 1.f);
}

void HumanoidePlayer::SetAnimatorWalking(bool walking) {
  if (skin && skin->animator) skin->animator->SetBool(animIsWalking, walking);
}

}  // namespace Quenvo
