/*
 * Launches the confetti pieces on each spawn, then moves, spins and fades them every frame. The
 * spawn callback resets all that the previous flight changed, since pooled pieces are reused.
 */
#include "shell/confetti_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/ui_image.h"

void ConfettiBurst::OnSpawnedFromPool() {
  auto& random = scene().engine().random();
  velocities_.clear();
  for (auto* piece : pieces) {
    // Radians, about 9 to 171 degrees, so the sine stays positive and each piece starts upwards.
    const float angle = random.Range(0.15f, 2.99f);  // upwards, fanned out
    const float power = speed * random.Range(0.45f, 1.f);
    velocities_.push_back({std::cos(angle) * power, std::sin(angle) * power});
    piece->node().SetLocalPosition(glm::vec3(0.f));
    piece->node().SetLocalEulerAngles({0.f, 0.f, random.Range(0.f, 360.f)});
    piece->color.a = 1.f;
  }
  age_ = 0.f;
}

void ConfettiBurst::Update() {
  const float dt = plat::Time::deltaTime();
  age_ += dt;
  // With a duration of 1.2 the pieces stay opaque until 0.72, are at half alpha at 0.96 and gone
  // at 1.2.
  const float fade = std::clamp(1.f - (age_ - duration * 0.6f) / (duration * 0.4f), 0.f, 1.f);
  // Before the first spawn there are no velocities, so no piece moves.
  for (std::size_t i = 0; i < pieces.size() && i < velocities_.size(); ++i) {
    velocities_[i].y -= gravity * dt;
    plat::Node& n = pieces[i]->node();
    n.SetLocalPosition(n.localPosition() + glm::vec3(velocities_[i] * dt, 0.f));
    n.SetLocalEulerAngles(n.localEulerAngles() + glm::vec3(0.f, 0.f, 360.f * dt));
    pieces[i]->color.a = fade;
  }
}
