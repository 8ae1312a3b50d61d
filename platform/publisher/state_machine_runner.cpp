/*
 * Moves a machine from state to state. Touch events and outside callers reach StartTransition,
 * which queues the target; Run then exits the old behaviours, enters the new ones and raises the
 * change event.
 */
#include "platform/publisher/state_machine_runner.h"

#include <utility>

#include "platform/publisher/interface_node.h"

namespace plat {

void StateMachineRunner::Awake() {
  TouchAreaListener::OnTouchAreaEvent.Subscribe(this, &StateMachineRunner::OnTouchArea);
}

// Fields are set after the component is added, so the description learns its runner at Start.
void StateMachineRunner::Start() {
  if (!description) return;
  description->runner_ = this;
  // A transition requested before Start has already set the state, and the initial one must not
  // override it.
  if (!current_) StartTransition(description->initialState);
}

// A machine that stops leaves its state, so behaviours release what they hold (listeners, windows).
void StateMachineRunner::OnDestroy() {
  TouchAreaListener::OnTouchAreaEvent.Unsubscribe(this);
  pending_.clear();
  if (State* last = std::exchange(current_, nullptr))
    for (auto& b : last->Behaviours()) b->OnExitState(last);
  if (description && description->runner_ == this) description->runner_ = nullptr;
}

void StateMachineRunner::StartTransition(State* target) {
  if (!target) return;
  pending_.push_back(target);
  // If A's enter callback asks for B, B is queued and the call returns here; the outer loop runs B
  // once A's behaviours have all entered.
  if (transitioning_) return;
  transitioning_ = true;
  while (!pending_.empty()) {
    State* next = pending_.front();
    pending_.pop_front();
    Run(next);
  }
  transitioning_ = false;
}

void StateMachineRunner::Run(State* target) {
  State* previous = current_;
  if (previous)
    for (auto& b : previous->Behaviours()) b->OnExitState(previous);
  current_ = target;
  for (auto& b : target->Behaviours()) {
    // Set before the enter call, so the callback can already use Runner().
    b->runner_ = this;
    b->OnEnterState(target);
  }
  OnStateChanged.Raise(previous, target);
}

void StateMachineRunner::OnTouchArea(InterfaceNode& area, PointerEventKind kind, const PointerEventData&) {
  if (!description || kind != PointerEventKind::PointerDown) return;
  for (auto& t : description->touchTransitions)
    if (t.from == current_ && t.touchAreaId == area.Id()) {
      StartTransition(t.to);
      // Stops at one match because current_ has changed: with A to B and B to C on one area, going
      // on would reach C in a single press.
      return;
    }
}

}  // namespace plat
