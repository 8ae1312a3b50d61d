#include "gameplay/combat/damage_popup.h"

#include <glm/geometric.hpp>

#include "gameplay/combat/effect_pool.h"
#include "gameplay/combat/facing_canvas.h"
#include "platform/core/camera.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/tween/tweens.h"

namespace {
constexpr float kPopScale = 2.f;
constexpr float kSettleSeconds = 0.5f;
// A number's height on its canvas, as a share of its font size: digits and the
// minus sign stand about three quarters of it, their outline adds a little.
constexpr float kGlyphShare = 0.8f;
// Kept free between two numbers, in world units.
constexpr float kGap = 0.05f;

// World height of a popup's number at the popup's scale.
float NumberHeight(const DamagePopup& popup, float scale) {
  return popup.text ? popup.text->fontSize * kGlyphShare * scale / FacingCanvas::kUnitsPerWorldUnit : 0.f;
}
}  // namespace

void DamagePopup::MakeRoom(std::span<plat::Node* const> newestFirst) {
  // The popups face the camera, so a number's height on the screen is taken
  // along the camera's up; with no camera, along the world's.
  const plat::Camera* camera = plat::Camera::main();
  const glm::vec3 up = camera ? camera->node().up() : glm::vec3(0.f, 1.f, 0.f);
  const DamagePopup* below = nullptr;
  float belowHalf = 0.f;
  glm::vec3 belowAt{0.f};
  for (plat::Node* n : newestFirst) {
    const DamagePopup* popup = n ? n->GetComponent<DamagePopup>() : nullptr;
    if (!popup) continue;
    // The newest has only just been taken and pops in at its largest; the
    // older ones only settle from the size they have now.
    const float half = 0.5f * NumberHeight(*popup, below ? n->localScale().y : kPopScale);
    if (below) {
      const float needed = belowHalf + half + kGap;
      const float apart = glm::dot(n->position() - belowAt, up);
      if (apart < needed) n->SetPosition(n->position() + up * (needed - apart));
    }
    below = popup;
    belowHalf = half;
    belowAt = n->position();
  }
}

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
