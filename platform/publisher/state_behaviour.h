#pragma once
// StateBehaviour: code attached to a screen state. The runner calls
// OnEnterState when the state is entered and OnExitState when it is left.
// Overrides call the base version first: it records which runner and state
// the behaviour is running under, which later transitions rely on.
namespace plat {

class State;
class StateMachineRunner;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;

  virtual void OnEnterState(State* parentState);
  virtual void OnExitState(State* parentState);

  // The runner that entered this behaviour's state (kept after exit, for late callbacks).
  StateMachineRunner* Runner() const { return runner_; }
  State* ParentState() const { return state_; }
  bool IsInState() const { return inState_; }

 private:
  friend class StateMachineRunner;
  StateMachineRunner* runner_ = nullptr;
  State* state_ = nullptr;
  bool inState_ = false;
};

}  // namespace plat
