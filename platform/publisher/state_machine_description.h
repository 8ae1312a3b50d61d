#pragma once
// StateMachineDescription: the data of a screen-state machine (its states, the
// one it starts in, and transitions fired by touch areas). It owns its states;
// a runner component runs it, and the description knows the runner that is
// currently running it so code holding only the data can move the machine.
#include <memory>
#include <string>
#include <vector>

#include "platform/publisher/state.h"

namespace plat {

class StateMachineRunner;

// While `from` is current, a pointer-down on the touch area `touchAreaId` moves the machine to `to`.
struct TouchTransition {
  State* from = nullptr;
  State* to = nullptr;
  std::string touchAreaId;
};

class StateMachineDescription {
 public:
  explicit StateMachineDescription(std::string name = {}) : name_(std::move(name)) {}
  StateMachineDescription(const StateMachineDescription&) = delete;
  StateMachineDescription& operator=(const StateMachineDescription&) = delete;

  const std::string& name() const { return name_; }

  State& AddState(const std::string& name);
  State* FindState(const std::string& name) const;
  const std::vector<std::unique_ptr<State>>& States() const { return states_; }

  State* initialState = nullptr;
  std::vector<TouchTransition> touchTransitions;

  // The runner running this description, or none.
  StateMachineRunner* CurrentRunner() const { return runner_; }
  // Starts a transition on the current runner; nothing without one.
  void StartTransition(State* target) const;

 private:
  friend class StateMachineRunner;
  std::string name_;
  std::vector<std::unique_ptr<State>> states_;
  StateMachineRunner* runner_ = nullptr;
};

}  // namespace plat
