#pragma once
// Animator: a state machine of clips driven by named parameters. A shared
// AnimatorController describes states, parameters and transitions; each
// Animator holds its own parameter values and playback. Works headless: it
// advances in Update with scaled (or unscaled) time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animation_clip.h"

namespace plat {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0.f;  // for bools: non-zero is true
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;  // If / IfNot for bools and triggers
  std::string parameter;
  float threshold = 0.f;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // may be null: an empty state that holds the pose
  float speed = 1.f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.f;   // normalised time of the source state
  float duration = 0.f;   // seconds of cross-fade
  bool canTransitionToSelf = false;  // for any-state transitions
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones are checked first, then in order
  std::string defaultState;  // empty: the first state

  AnimatorController& Parameter(std::string name, AnimatorParameterType type, float defaultValue = 0.f);
  AnimatorController& State(std::string name, AnimationClipPtr clip, float speed = 1.f);
  AnimatorController& Transition(AnimatorTransition t);
  const AnimatorState* FindState(const std::string& name) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  AnimatorControllerPtr controller;  // set before the node is active, or call Rebind()
  float speed = 1.f;
  UpdateMode updateMode = UpdateMode::Normal;
  bool keepStateOnDisable = false;  // otherwise re-enabling starts again from the default state
  // Hears every animation event of the clips it plays.
  std::function<void(const AnimationEvent&)> onEvent;

  // Parameters; unknown names are ignored.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Switches to a state at once (no blend); unknown names are ignored.
  void Play(const std::string& stateName, float normalizedTime = 0.f);
  void CrossFade(const std::string& stateName, float seconds);
  // The state playing; during a cross-fade, the state being left.
  bool IsInState(const std::string& stateName) const;
  const std::string& GetCurrentStateName() const;
  float GetCurrentNormalizedTime() const;
  bool IsInTransition() const { return fadeDuration_ > 0.f; }
  // Back to the default state and parameters, paths resolved again.
  void Rebind();
  // Advances playback by dt seconds (Update does this).
  void Tick(float dt);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int ParamIndex(const std::string& name) const;
  // Of transition j of the bound controller, with the names resolved at binding.
  bool ConditionsHold(std::uint32_t j) const;
  void ConsumeTriggers(std::uint32_t j);
  void ResolveTransitions();
  void Enter(const AnimatorState* state, float normalizedTime, float fadeSeconds);
  bool TryTransitions();

  std::vector<float> values_;
  const AnimatorController* bound_ = nullptr;
  const AnimatorState* state_ = nullptr;
  const AnimatorState* leaving_ = nullptr;  // source of the cross-fade
  ClipBinding binding_;
  float stateTime_ = 0.f;  // seconds into the state (scaled by state speed)
  float fadeTime_ = 0.f;
  float fadeDuration_ = 0.f;
  bool fresh_ = true;  // the state has not been sampled yet (events at time 0 are due)
  // The bound controller's names, resolved once (it is const once shared, and
  // the state pointers above already rely on it staying as bound): checking
  // transitions every frame then compares no strings.
  std::vector<std::int32_t> conditionParams_;  // each transition's conditions in turn: parameter index, -1 unknown
  std::vector<std::uint32_t> conditionsStart_;  // per transition, its first entry above; one more at the end
  std::vector<const AnimatorState*> targets_;   // per transition, the state it goes to, or null
  std::vector<std::uint32_t> anyState_;         // the transitions from any state, in order
  std::vector<std::vector<std::uint32_t>> fromState_;  // per state of the controller, the transitions from its name, in order
};

}  // namespace plat
