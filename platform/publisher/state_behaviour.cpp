/*
 * Stores the state on exit as well as on enter, so ParentState() still answers afterwards.
 */
#include "platform/publisher/state_behaviour.h"

namespace plat {

void StateBehaviour::OnEnterState(State* parentState) {
  state_ = parentState;
  inState_ = true;
}

void StateBehaviour::OnExitState(State* parentState) {
  state_ = parentState;
  inState_ = false;
}

}  // namespace plat
