#include "gameplay/combat/damage_popup.h"

#include <algorithm>
#include <array>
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
constexpr float kSettleSeconds = 0.5f;
// An enemy shows at most three numbers at a time.
constexpr std::size_t kMostLines = 3;

// World height of a popup's number at the popup's scale.
float NumberHeight(const DamagePopup& popup, float scale) { return popup.NumberSize(scale).y; }
}  // namespace

glm::vec2 DamagePopup::NumberSize(float scale) const {
  if (!text) return glm::vec2(0.f);
  const float units = scale / FacingCanvas::kUnitsPerWorldUnit;
  // A minus and digits, each about as wide as this share of the font size in
  // a bold face: counted, not laid out, since it is asked at every hit.
  constexpr float kDigitShare = 0.62f;
  const float width = static_cast<float>(text->text.size()) * kDigitShare * text->fontSize + 2.f * text->outlineWidth;
  return {width * units, text->fontSize * kGlyphShare * units};
}

float DamagePopup::ShownScale() const { return poppedIn_ ? node().localScale().y : kPopScale; }

void DamagePopup::MakeRoom(std::span<plat::Node* const> newestFirst, float lowest) {
  // The popups face the camera, so a number's height on the screen is taken
  // along the camera's up; with no camera, along the world's.
  const plat::Camera* camera = plat::Camera::main();
  const glm::vec3 up = camera ? camera->node().up() : glm::vec3(0.f, 1.f, 0.f);
  struct Line {
    plat::Node* node;
    float half;  // half the number's height
  };
  std::array<Line, kMostLines> lines{};
  std::size_t count = 0;
  for (plat::Node* n : newestFirst) {
    const DamagePopup* popup = n ? n->GetComponent<DamagePopup>() : nullptr;
    if (!popup || count == lines.size()) continue;
    // The newest has only just been taken and pops in at its largest, as does
    // one made earlier this frame; the others only settle from the size they
    // have now.
    const float scale = count == 0 || !popup->poppedIn_ ? kPopScale : n->localScale().y;
    lines[count] = {n, 0.5f * NumberHeight(*popup, scale)};
    ++count;
  }
  if (count < 2) return;
  const auto pitch = [&](std::size_t i) { return lines[i].half + lines[i + 1].half + kGap; };
  // The newest goes under the older ones, at most as far down as the whole
  // stack is tall (fast hits do not push the numbers further and further
  // down) and never below the enemy's body: the numbers then stand no higher
  // than where they were put, unless hits come so fast that three large ones
  // need more room (the far end of the pit lies close under the upper HUD on
  // the wider screens).
  plat::Node& newest = *lines[0].node;
  float stack = 0.f;
  for (std::size_t i = 0; i + 1 < count; ++i) stack += pitch(i);
  const float put = glm::dot(newest.position(), up);
  const float under = glm::dot(lines[1].node->position(), up) - pitch(0);
  const float at = std::max({put - std::min(stack, kMostDrop), std::min(put, under), std::min(put, lowest)});
  newest.SetPosition(newest.position() + up * (at - put));
  // Then each older one stands at least a line above the newer one below it,
  // as the camera sees them: at the far end of the pit, high on the screen,
  // a number a little nearer the camera stands lower by more than its height
  // along the camera's up says. Heights and offsets along the up are divided
  // by the depth; with no camera the depth is 1 and the up is the world's.
  const glm::vec3 eye = camera ? camera->node().position() : glm::vec3(0.f);
  const glm::vec3 ahead = camera ? camera->node().forward() : glm::vec3(0.f);
  const auto depthOf = [&](const plat::Node& n) {
    return camera ? std::max(1e-3f, glm::dot(n.position() - eye, ahead)) : 1.f;
  };
  for (std::size_t i = 1; i < count; ++i) {
    plat::Node& n = *lines[i].node;
    const plat::Node& below = *lines[i - 1].node;
    const float depth = depthOf(n), belowDepth = depthOf(below);
    const float apart = glm::dot(n.position() - eye, up) / depth - glm::dot(below.position() - eye, up) / belowDepth;
    const float needed = (lines[i - 1].half + 0.5f * kGap) / belowDepth + (lines[i].half + 0.5f * kGap) / depth;
    // Along the up its depth stays the same.
    if (apart < needed) n.SetPosition(n.position() + up * ((needed - apart) * depth));
  }
}

void DamagePopup::Awake() {
  madeTimeBeforeFade_ = timeBeforeFade;
  madeFadingDuration_ = fadingDuration;
  madeUpwardVelocity_ = upwardVeocity;
  if (text) madeTextColor_ = text->color;
  if (text) madeOutlineAlpha_ = text->outlineColor.a;
}

void DamagePopup::OnEnable() {
  if (enabledBefore_) {
    // Out of its pool again: a new popup, popping in at once as a new one does at its start.
    timeBeforeFade = madeTimeBeforeFade_;
    fadingDuration = madeFadingDuration_;
    upwardVeocity = madeUpwardVelocity_;
    fadingInitiated = false;
    if (text) text->color = madeTextColor_;
    if (text) text->outlineColor.a = madeOutlineAlpha_;
    PopIn();
  }
  enabledBefore_ = true;
}

void DamagePopup::Start() { PopIn(); }

void DamagePopup::PopIn() {
  poppedIn_ = true;
  targetColor = glm::vec4(1.f, 1.f, 1.f, 0.f);
  node().SetLocalScale(glm::vec3(kPopScale));
  plat::Tweens::Scale(node(), 1.f, kSettleSeconds).SetEase(plat::Ease::OutBack);
}

void DamagePopup::Vanish() {
  if (text) text->color.a = 0.f;
  if (text) text->outlineColor.a = 0.f;
  timeBeforeFade = 0.f;
}

void DamagePopup::Update() {
  const float dt = plat::Time::deltaTime();
  if (timeBeforeFade > 0.f) {
    timeBeforeFade -= dt;
  } else if (!fadingInitiated) {
    if (text) {
      plat::Label* label = text;
      // The outline fades with the digits: a faded number leaves no dark ghost.
      const float outline = madeOutlineAlpha_;
      plat::Tweens::ColorTo(
          node(), [label] { return label->color; },
          [label, outline](glm::vec4 c) {
            label->color = c;
            label->outlineColor.a = outline * c.a;
          },
          targetColor, fadingDuration);
    }
    fadingInitiated = true;
    EffectPool::Release(node(), fadingDuration);
  }
  node().Translate(node().up() * (upwardVeocity * dt));
}
