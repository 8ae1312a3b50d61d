/*
 * Reports the box's full size unscaled; Collider::bounds applies the node's scale.
 */
#include "platform/physics/box_collider.h"

namespace plat {

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size;
  return s;
}

}  // namespace plat
