#pragma once
// StateMachineRunner: runs a StateMachineDescription. It enters the initial
// state at Start and moves between states on request. A transition asked for
// while another is running (an enter callback that moves on at once) waits
// until the running one has finished, so every exit pairs with its enter.
// When the runner is destroyed it leaves its current state.
#include <deque>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/publisher/state_machine_description.h"
#include "platform/publisher/touch_area_listener.h"

namespace plat {

class StateMachineRunner : public Component {
 public:
  StateMachineDescription* description = nullptr;

  State* CurrentState() const { return current_; }
  // Exits the current state's behaviours, then enters `target`'s. Null is ignored.
  void StartTransition(State* target);

  // (previous state or none, new state), after the new state's behaviours were entered.
  Event<State*, State*> OnStateChanged{"StateMachineRunner.OnStateChanged"};

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Run(State* target);
  void OnTouchArea(InterfaceNode& area, PointerEventKind kind, const PointerEventData& data);

  State* current_ = nullptr;
  std::deque<State*> pending_;
  bool transitioning_ = false;
};

}  // namespace plat
