/*
 * Links a component to its node's scene and to the engine's routine scheduler. The component keeps
 * its own switch, and the scene is told of a change only when the node is active.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace plat {

Scene& Component::scene() const { return node_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a switch made under an inactive node is remembered without
  // calling the scene.
  if (!node_ || !node_->activeInHierarchy() || destroyed_) return;
  if (enabled)
    node_->scene().ActivateComponent(*this);
  else
    node_->scene().DeactivateComponent(*this);
}

void Component::SetHookResting(FrameHook hook, bool resting) {
  if (!node_ || !(frameHooks_ & hook)) return;
  // Turns the hook bit into the scene's index: 1, 2 and 4 become 0, 1 and 2.
  const int index = hook == kFixedUpdateHook ? 0 : hook == kUpdateHook ? 1 : 2;
  node_->scene().SetHookResting(*this, index, resting);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // An inactive component starts nothing, as its routines would be stopped anyway.
  if (!node_ || !node_->activeInHierarchy() || destroyed_) return {};
  return scene().engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { scene().engine().routines().Stop(handle); }
void Component::StopAllRoutines() { scene().engine().routines().StopAll(this); }

}  // namespace plat
