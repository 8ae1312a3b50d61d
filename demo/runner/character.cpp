/*
 * Moves a runner through a replaceable per-frame action: the game's start event installs the move
 * action, Update runs it, and a defeat clears it. Start picks the speed record for the body state
 * and parks the ragdoll, so both lists must be filled before then. Arriving switches off the
 * capsule mover, which ends the forward motion even though the action stays installed.
 */
#include "demo/runner/character.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/tween/tweens.h"
#include "sdk/events/game_manager.h"

namespace Quenvo {
namespace {

constexpr float kSidewaysDecayRate = 10.f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kWinnerTurnDelay = 0.2f;
constexpr float kOtherTurnDelay = 0.5f;

}  // namespace

void Character::Start() {
  GameManager::OnGameEnd.Subscribe(this, &Character::GameManager_OnGameEnd);
  GameManager::OnGameStart.Subscribe(this, &Character::GameManager_OnGameStart);
  // The template promises a record for the runner's state; without one it keeps the defaults.
  for (const BodyStateValue& v : bodyStateValues)
    if (v.bodyState == bodyState) {
      // The first matching record wins; later duplicates are ignored.
      currentBodyStateValue = v;
      break;
    }
  for (const RagdollPart& part : ragdollParts) {
    if (part.collider) part.collider->SetEnabled(false);
    if (part.rigidbody) {
      // Kinematic bodies are not pushed by forces, so the bones can follow the animation instead
      // of falling.
      part.rigidbody->SetKinematic(true);
      part.rigidbody->node().SetLayer(kRagdollLayer);
    }
  }
}

// Runners that are not the player unsubscribe here too, or they would leave
// handlers pointing at freed memory once the scene is gone.
void Character::OnDestroy() {
  GameManager::OnGameEnd.Unsubscribe(this);
  GameManager::OnGameStart.Unsubscribe(this);
}

void Character::Update() {
  if (DoAction) DoAction();
  // The timer adds up frame times and ends the state after 0.6 seconds by default. It stands still
  // once the runner is defeated.
  if (isInvisibility && !isDefeated) {
    cooldownInvisibility += plat::Time::deltaTime();
    if (cooldownInvisibility >= durationInvisibility) {
      cooldownInvisibility = 0.f;
      isInvisibility = false;
    }
  }
}

void Character::GameManager_OnGameStart() { SetModeMove(); }

void Character::GameManager_OnGameEnd(bool) {}

void Character::SetModeMove() {
  isMoving = true;
  DoAction = [this] { DoActionMove(); };
}

void Character::SetModeVoid() {
  DoAction = nullptr;
  isMoving = false;
}

void Character::DoActionMove() { Move(); }

void Character::Move() {
  direction.z = 1.f;
  const float sign = direction.x < 0.f ? -1.f : 1.f;
  // Limits the size and keeps the sign: -1.4 becomes -0.8 with the default limit.
  direction.x = sign * std::min(maxHorizontalValue, std::fabs(direction.x));
  // With no finger down the sideways motion fades by a share of itself: a frame of 0.02 seconds
  // takes off 20%, so 0.8 becomes 0.64. The clamp makes a long frame stop at zero, not swing to
  // the other side.
  if (!input) direction.x += (0.f - direction.x) * std::clamp(plat::Time::deltaTime() * kSidewaysDecayRate, 0.f, 1.f);

  const float fullSpeed = speedMultiplicator * currentBodyStateValue.speedFactor;
  currentSpeed = currentBodyStateValue.speedFactor * speedMultiplicator;
  if (animator) {
    // The test avoids dividing by zero when the speed factor or the multiplier is zero.
    animator->SetFloat("walkingSpeed", fullSpeed != 0.f ? currentSpeed / fullSpeed : 0.f);
    animator->SetBool(animIsWalking, isMoving);
  }
  // Just the forward part is multiplied by the speed; the sideways part goes in as it is.
  if (controller && controller->enabled()) controller->SimpleMove({direction.x, direction.y, direction.z * currentSpeed});
}

void Character::OnTriggerEnter(plat::Collider& other) {
  if (other.node().CompareTag("Arrival") && other.node().layer() != kIgnoredArrivalLayer) Arrived();
}

void Character::Arrived() {
  if (isArrived) return;
  isArrived = true;
  if (groundMark) groundMark->SetActive(false);
  if (controller) controller->SetEnabled(false);
  // The rank must be set before arrival, because it picks the delay: 0.2 seconds for first place,
  // 0.5 for the others.
  plat::Tweens::Rotate(node(), glm::vec3(0.f, 180.f, 0.f), kTurnSeconds).SetDelay(rank == 1 ? kWinnerTurnDelay : kOtherTurnDelay);
}

void Character::DoDefeated() {
  if (isDefeated) return;
  direction = glm::vec3(0.f);
  isDefeated = true;
  SetModeVoid();
}

}  // namespace Quenvo
