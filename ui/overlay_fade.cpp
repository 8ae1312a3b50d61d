/*
 * Drives a group's opacity from the state of an animator. Controller builds the two-state machine,
 * Awake finds the components left unset, and LateUpdate turns the time in the fade state into
 * opacity.
 */
#include "ui/overlay_fade.h"

#include <algorithm>
#include <map>

#include "platform/core/node.h"
#include "platform/gui/canvas_group.h"
#include "platform/render/animation_clip.h"

namespace Quenvo {

plat::AnimatorControllerPtr OverlayFade::Controller(float seconds) {
  // One controller per duration and thread, kept for the thread's life; animators given the same
  // one share its definition.
  thread_local std::map<float, plat::AnimatorControllerPtr> made;
  auto& entry = made[seconds];
  if (!entry) {
    auto clip = std::make_shared<plat::AnimationClip>("OverlayFade");
    clip->length = seconds;
    auto c = std::make_shared<plat::AnimatorController>();
    c->Parameter(kTrigger, plat::AnimatorParameterType::Trigger);
    c->State(kShownState, nullptr).State(kFadeState, clip);
    c->Transition(plat::AnimatorTransition{kShownState, kFadeState, {{plat::ConditionMode::If, kTrigger, 0.f}}});
    c->defaultState = kShownState;
    entry = c;
  }
  return entry;
}

void OverlayFade::Awake() {
  if (!animator) animator = node().GetComponent<plat::Animator>();
  if (!group) group = node().GetComponent<plat::CanvasGroup>();
}

void OverlayFade::OnEnable() {
  if (group) group->alpha = 1.f;
}

void OverlayFade::LateUpdate() {
  if (!animator || !group) return;
  static const std::string kFade = kFadeState;
  // The clamp keeps opacity at 0 once the clip has run past its end; a quarter of the way in, it
  // is 0.75.
  group->alpha = animator->IsInState(kFade) ? 1.f - std::clamp(animator->GetCurrentNormalizedTime(), 0.f, 1.f) : 1.f;
}

}  // namespace Quenvo
