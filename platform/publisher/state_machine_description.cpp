/*
 * Stores states and finds them by name for the runner and the loader. AddState accepts a repeated
 * name, of which FindState returns the first, and State references survive later adds.
 */
#include "platform/publisher/state_machine_description.h"

#include "platform/publisher/state_machine_runner.h"

namespace plat {

State& StateMachineDescription::AddState(const std::string& name) {
  states_.push_back(std::make_unique<State>(name));
  return *states_.back();
}

State* StateMachineDescription::FindState(const std::string& name) const {
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void StateMachineDescription::StartTransition(State* target) const {
  if (runner_) runner_->StartTransition(target);
}

}  // namespace plat
