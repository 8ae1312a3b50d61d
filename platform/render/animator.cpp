/*
 * Runs a controller's state machine and poses the node tree from the current state's clip. Rebind
 * takes up a controller, resets parameters to their defaults and resolves transition names to
 * indices and pointers, so ticking needs no name lookups. Each tick tries transitions unless a
 * fade is running, advances the state's time, applies the pose and fires events. Enter is the one
 * place where a new state is set, whether it comes from a transition, Play, CrossFade or Rebind.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace plat {
namespace {
const std::string kNoState;
}

AnimatorController& AnimatorController::Parameter(std::string name, AnimatorParameterType type, float defaultValue) {
  parameters.push_back({std::move(name), type, defaultValue});
  return *this;
}
AnimatorController& AnimatorController::State(std::string name, AnimationClipPtr clip, float stateSpeed) {
  states.push_back({std::move(name), std::move(clip), stateSpeed});
  return *this;
}
AnimatorController& AnimatorController::Transition(AnimatorTransition t) {
  transitions.push_back(std::move(t));
  return *this;
}
// The result points into the states vector, and Animator keeps such pointers while bound; adding a
// state can move the vector's elements and leave those pointers dangling.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Searches the bound controller, not the assigned one, so before the first Rebind each name gives
// -1. The setters then do nothing and the getters return false or zero.
int Animator::ParamIndex(const std::string& name) const {
  if (!bound_) return -1;
  for (std::size_t i = 0; i < bound_->parameters.size(); ++i)
    if (bound_->parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasParameter(const std::string& name) const { return ParamIndex(name) >= 0; }
// Values of every parameter type are stored as floats. A trigger is a 1 that stays set until a
// transition using it fires, ResetTrigger clears it or a Rebind restores the defaults.
void Animator::SetTrigger(const std::string& name) {
  if (int i = ParamIndex(name); i >= 0) values_[static_cast<std::size_t>(i)] = 1.f;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = ParamIndex(name); i >= 0) values_[static_cast<std::size_t>(i)] = 0.f;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int i = ParamIndex(name); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.f : 0.f;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = ParamIndex(name); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = ParamIndex(name); i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
bool Animator::GetBool(const std::string& name) const {
  const int i = ParamIndex(name);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.f;
}
float Animator::GetFloat(const std::string& name) const {
  const int i = ParamIndex(name);
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.f;
}
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(std::lround(GetFloat(name))); }

void Animator::Rebind() {
  bound_ = controller.get();
  values_.clear();
  // Clearing state_ before Enter matters: the old pointer belongs to the previous controller and
  // must not become the state being left.
  state_ = leaving_ = nullptr;
  binding_.Bind(nullptr, node());
  fadeDuration_ = fadeTime_ = 0.f;
  if (!bound_) return;
  for (const auto& p : bound_->parameters) values_.push_back(p.defaultValue);
  ResolveTransitions();
  const AnimatorState* start = bound_->defaultState.empty() ? nullptr : bound_->FindState(bound_->defaultState);
  // An empty or unknown default state falls back to the first one.
  if (!start && !bound_->states.empty()) start = &bound_->states.front();
  Enter(start, 0.f, 0.f);
}

void Animator::OnEnable() {
  // With keepStateOnDisable the state, its time and the parameters survive a disable, unless the
  // controller was swapped meanwhile.
  if (!keepStateOnDisable || bound_ != controller.get()) Rebind();
}

void Animator::Update() {
  const TimeState& t = scene().engine().time();
  Tick(updateMode == UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::Enter(const AnimatorState* state, float normalizedTime, float fadeSeconds) {
  // Must run before state_ is overwritten. Without a previous state there is nothing to leave, so
  // the fade length becomes zero below.
  leaving_ = fadeSeconds > 0.f ? state_ : nullptr;
  state_ = state;
  binding_.Bind(state && state->clip ? state->clip.get() : nullptr, node());
  const float len = state && state->clip ? state->clip->Length() : 0.f;
  stateTime_ = normalizedTime * len;
  fresh_ = true;
  fadeTime_ = 0.f;
  fadeDuration_ = leaving_ ? fadeSeconds : 0.f;
  // Captured after binding, since it reads the nodes the new clip will write. The fade thus starts
  // from the pose as it stands now, and the old clip no longer advances.
  if (fadeDuration_ > 0.f) binding_.CapturePose();
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  if (bound_ != controller.get()) Rebind();
  if (!bound_) return;
  if (const AnimatorState* s = bound_->FindState(stateName)) {
    Enter(s, normalizedTime, 0.f);
    // Shows the new pose at once; CrossFade leaves that to the next Tick.
    binding_.Apply(stateTime_);
  }
}

void Animator::CrossFade(const std::string& stateName, float seconds) {
  if (bound_ != controller.get()) Rebind();
  if (!bound_) return;
  if (const AnimatorState* s = bound_->FindState(stateName)) Enter(s, 0.f, seconds);
}

bool Animator::IsInState(const std::string& stateName) const { return GetCurrentStateName() == stateName; }

const std::string& Animator::GetCurrentStateName() const {
  // During a fade the state being left is still reported, until the fade completes and clears
  // leaving_.
  const AnimatorState* s = leaving_ ? leaving_ : state_;
  return s ? s->name : kNoState;
}

float Animator::GetCurrentNormalizedTime() const {
  if (!state_ || !state_->clip) return 0.f;
  const float len = state_->clip->Length();
  // Looped time keeps growing, so 3 seconds into a 2-second clip gives 1.5, and an exit time above
  // 1 means waiting for further laps.
  return len > 0.f ? stateTime_ / len : 0.f;
}

// Packs the condition indices of all transitions into one array, with a start offset for each
// transition. Condition counts of 2, 0 and 3 give starts 0, 2, 2 and a closing 5. The tables
// mirror the controller as it is now; transitions changed later need another Rebind.
void Animator::ResolveTransitions() {
  conditionParams_.clear();
  conditionsStart_.clear();
  targets_.clear();
  anyState_.clear();
  fromState_.assign(bound_->states.size(), {});
  for (std::uint32_t j = 0; j < bound_->transitions.size(); ++j) {
    const AnimatorTransition& t = bound_->transitions[j];
    conditionsStart_.push_back(static_cast<std::uint32_t>(conditionParams_.size()));
    // An unknown parameter is stored as -1 to keep one entry for each condition; ConditionsHold
    // treats it as failed.
    for (const AnimatorCondition& c : t.conditions) conditionParams_.push_back(ParamIndex(c.parameter));
    targets_.push_back(bound_->FindState(t.to));
    if (t.from.empty()) {
      anyState_.push_back(j);
      continue;
    }
    for (std::size_t k = 0; k < bound_->states.size(); ++k)
      if (bound_->states[k].name == t.from) fromState_[k].push_back(j);
  }
  conditionsStart_.push_back(static_cast<std::uint32_t>(conditionParams_.size()));
}

// The conditions must all hold, and param steps through the packed indices in the same order as
// the conditions. An empty list holds, which lets a transition depend on its exit time alone.
bool Animator::ConditionsHold(std::uint32_t j) const {
  const AnimatorTransition& t = bound_->transitions[j];
  const std::int32_t* param = conditionParams_.data() + conditionsStart_[j];
  for (const AnimatorCondition& c : t.conditions) {
    const int i = *param++;
    if (i < 0) return false;
    const float v = values_[static_cast<std::size_t>(i)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0.f; break;
      case ConditionMode::IfNot: ok = v == 0.f; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(std::uint32_t j) {
  const std::int32_t* param = conditionParams_.data() + conditionsStart_[j];
  for (std::size_t n = bound_->transitions[j].conditions.size(); n > 0; --n) {
    const int i = *param++;
    // Resets triggers only; bools and numbers keep their values after being used in a condition.
    if (i >= 0 && bound_->parameters[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
      values_[static_cast<std::size_t>(i)] = 0.f;
  }
}

// Takes the first transition that passes, so order in the controller is priority, with any-state
// transitions ahead of the state's own. At most one is taken per call.
bool Animator::TryTransitions() {
  const float normalized = GetCurrentNormalizedTime();
  auto attempt = [&](std::uint32_t j) {
    const AnimatorTransition& t = bound_->transitions[j];
    if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame
    if (t.hasExitTime && (!state_ || normalized < t.exitTime)) return false;
    if (!ConditionsHold(j)) return false;
    const AnimatorState* target = targets_[j];
    if (!target) return false;
    // Without this, a bool that stays true would keep restarting the state it leads to.
    if (t.from.empty() && target == state_ && !t.canTransitionToSelf) return false;
    // Comes after every check, so a transition that fails leaves its triggers set for another one
    // or a later tick.
    ConsumeTriggers(j);
    Enter(target, 0.f, t.duration);
    return true;
  };
  for (std::uint32_t j : anyState_)
    if (attempt(j)) return true;
  if (!state_) return false;
  // The state is one of the bound controller's, so its place there names its list.
  for (std::uint32_t j : fromState_[static_cast<std::size_t>(state_ - bound_->states.data())])
    if (attempt(j)) return true;
  return false;
}

void Animator::Tick(float dt) {
  if (bound_ != controller.get()) Rebind();
  if (!bound_) return;
  // Transitions first, so a trigger set this frame shows in this frame's pose.
  if (fadeDuration_ <= 0.f) TryTransitions();
  if (!state_) return;
  const AnimationClip* clip = state_->clip.get();
  const float before = fresh_ ? -1.f : stateTime_;
  stateTime_ += std::max(0.f, dt * speed * state_->speed);
  // A clip that does not loop stops at its end, where its last pose is held.
  if (clip && !clip->loop) stateTime_ = std::min(stateTime_, std::max(clip->Length(), 0.f));
  float weight = 1.f;
  if (fadeDuration_ > 0.f) {
    // The fade follows the animator's speed but not the state's. With a 0.5-second fade at speed
    // 1, two ticks of 0.1 give weight 0.4.
    fadeTime_ += std::max(0.f, dt * speed);
    weight = std::min(1.f, fadeTime_ / fadeDuration_);
    if (weight >= 1.f) {
      // Zero marks the fade as over, so the next Tick tries transitions again.
      fadeDuration_ = 0.f;
      leaving_ = nullptr;
    }
  }
  const bool wasFresh = fresh_;
  // Cleared before events fire, so a state started by an event handler keeps its own fresh mark
  // for the next Tick.
  fresh_ = false;
  if (clip) {
    const float len = clip->Length();
    const float sampleAt = clip->loop && len > 0.f ? std::fmod(stateTime_, len) : stateTime_;
    binding_.Apply(sampleAt, weight);
    if (stateTime_ > before || wasFresh) binding_.FireEvents(before, stateTime_, onEvent);
  }
}

}  // namespace plat
