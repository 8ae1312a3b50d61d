/*
 * Describes the collider as a sphere of the current radius.
 */
#include "platform/physics/sphere_collider.h"

namespace plat {

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  return s;
}

}  // namespace plat
