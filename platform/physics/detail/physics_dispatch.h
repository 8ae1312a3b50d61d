#pragma once
// Internal: what the physics layer reads of a component beyond its public
// face, through the friend Component names for it.
#include "platform/core/component.h"

namespace plat {

class PhysicsDispatch {
 public:
  // Marked for destruction: no longer found by a node's component lookups.
  static bool Destroyed(const Component& c) { return c.destroyed_; }
};

}  // namespace plat
