#include "gameplay/combat/fade_away.h"

#include <memory>

#include "platform/core/clock.h"
#include "platform/render/mesh_renderer.h"

void FadeAway::Awake() { madeTimeBeforeFade_ = timeBeforeFade; }

void FadeAway::OnEnable() {
  if (!armed_) return;
  // Out of its pool again: the wait and the colour start over.
  timeBeforeFade = madeTimeBeforeFade_;
  if (sprite && sprite->material) sprite->material->color = madeColor_;
}

void FadeAway::Start() {
  // Its own copy: the look is shared by every sprite made from the template.
  if (sprite && sprite->material) {
    sprite->material = std::make_shared<plat::Material>(*sprite->material);
    sprite->material->transparent = true;
    madeColor_ = sprite->material->color;
  }
  armed_ = true;
}

void FadeAway::Update() {
  const float dt = plat::Time::deltaTime();
  if (timeBeforeFade > 0.f) {
    timeBeforeFade -= dt;
    return;
  }
  if (sprite && sprite->material) sprite->material->color.w -= fadeSpeed * dt;
}
