/*
 * Takes a coin through two stages: an impulse throws it under physics, then a routine carries it
 * frame by frame to a target. On arrival the routine raises the shown count in CoinManager and
 * destroys the node. The saved wallet is not changed here.
 */
#include "ui/coin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "sdk/services/haptic_manager.h"
#include "ui/coin_manager.h"
#include "ui/label_writer.h"
#include "ui/screen_hud_low.h"
#include "ui/ui_manager.h"

namespace Quenvo {

void Coin::Awake() {
  if (!rb) rb = node().GetComponent<plat::RigidBody>();
  if (!coll) coll = node().GetComponent<plat::Collider>();
}

glm::quat Coin::RandomRotation() {
  const float u1 = plat::Random::value();
  const float u2 = plat::Random::value() * 2.f * std::numbers::pi_v<float>;
  const float u3 = plat::Random::value() * 2.f * std::numbers::pi_v<float>;
  // Since a² + b² = 1 the quaternion has unit length, and the square roots make the spread even
  // over all orientations.
  const float a = std::sqrt(1.f - u1);
  const float b = std::sqrt(u1);
  return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

void Coin::AddForce(glm::vec3 force) {
  node().SetRotation(RandomRotation());
  // With the centre of mass at the node's position, the sideways part of the force makes the spin;
  // a purely vertical one would pass through the centre and give none.
  if (rb) rb->AddForceAtPosition(force, node().position() + glm::vec3(0.f, -1.f, 0.f), plat::ForceMode::Impulse);
}

void Coin::LerpToAndDestroy(glm::vec3 position, float time) { StartRoutine(LerpAndDestroy(position, time)); }

plat::Routine Coin::LerpAndDestroy(glm::vec3 position, float time) {
  // The flight owns the coin's placement; a simulated body would pull it back every step.
  if (rb) rb->SetKinematic(true);
  plat::Node& n = node();
  const glm::vec3 start = n.position();
  const glm::quat startRotation = n.rotation();
  const glm::quat endRotation = RandomRotation();
  const glm::vec3 startScale = n.localScale();
  float elapsed = 0.f;
  // A time of zero or less skips the loop, and with it the division, and the coin counts at once.
  while (elapsed < time) {
    elapsed += plat::Time::deltaTime();
    const float f = elapsed / time;
    // The last frame can overshoot: 0.52 s of a 0.5 s flight gives f = 1.04, and the clamp makes
    // the coin land exactly on the target. The scale curve gets the unclamped f.
    const float k = std::clamp(f, 0.f, 1.f);
    n.SetPosition(start + (position - start) * k);
    n.SetRotation(glm::normalize(glm::lerp(startRotation, endRotation, k)));
    n.SetLocalScale(startScale * scaleCurve.Evaluate(f));
    co_await plat::NextFrame();
  }
  CoinManager::totalCoinsNumber += 1;
  if (UIManager::Instance && UIManager::Instance->hudLowScreen)
    UIManager::Instance->hudLowScreen->ShowCoins(CoinManager::totalCoinsNumber);
  HapticManager::CallHaptic(HapticTypes::LightImpact);
  scene().Destroy(&n);
}

}  // namespace Quenvo
