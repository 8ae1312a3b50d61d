/*
 * Reports the capsule unscaled; direction passes through unchecked, and Collider::bounds clamps it
 * to 0..2.
 */
#include "platform/physics/capsule_collider.h"

namespace plat {

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace plat
