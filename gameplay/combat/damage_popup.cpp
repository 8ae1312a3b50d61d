#include "gameplay/combat/damage_popup.h"

#include "gameplay/combat/effect_pool.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/tween/tweens.h"

namespace {
constexpr float kPopScale = 2.f;
constexpr float kSettleSeconds = 0.5f;
}  // namespace

void DamagePopup::Awake() {
  madeTimeBeforeFade_ = timeBeforeFade;
  madeFadingDuration_ = fadingDuration;
  madeUpwardVelocity_ = upwardVeocity;
  if (text) madeTextColor_ = text->color;
}

void DamagePopup::OnEnable() {
  if (enabledBefore_) {
    // Out of its pool again: a new popup, popping in at once as a new one does at its start.
    timeBeforeFade = madeTimeBeforeFade_;
    fadingDuration = madeFadingDuration_;
    upwardVeocity = madeUpwardVelocity_;
    fadingInitiated = false;
    if (text) text->color = madeTextColor_;
    PopIn();
  }
  enabledBefore_ = true;
}

void DamagePopup::Start() { PopIn(); }

void DamagePopup::PopIn() {
  targetColor = glm::vec4(1.f, 1.f, 1.f, 0.f);
  node().SetLocalScale(glm::vec3(kPopScale));
  plat::Tweens::Scale(node(), 1.f, kSettleSeconds).SetEase(plat::Ease::OutBack);
}

void DamagePopup::Update() {
  const float dt = plat::Time::deltaTime();
  if (timeBeforeFade > 0.f) {
    timeBeforeFade -= dt;
  } else if (!fadingInitiated) {
    if (text) {
      plat::Label* label = text;
      plat::Tweens::ColorTo(
          node(), [label] { return label->color; }, [label](glm::vec4 c) { label->color = c; }, targetColor,
          fadingDuration);
    }
    fadingInitiated = true;
    EffectPool::Release(node(), fadingDuration);
  }
  node().Translate(node().up() * (upwardVeocity * dt));
}
