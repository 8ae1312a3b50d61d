#pragma once
// Internal: engine shapes from collider descriptions, scaled by the node.
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <glm/glm.hpp>

#include "platform/physics/collider_shape.h"

namespace plat::detail {

// The shape with `scale` applied (a sphere takes the largest axis, a capsule's
// radius the larger of its two cross axes). Sizes are kept above a tiny
// minimum so a zero scale still gives a valid shape.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& scale);

// Radius of a sphere that fits inside the scaled shape: the swept sphere of
// continuous detection.
float InscribedRadius(const ColliderShape& shape, const glm::vec3& scale);

// Half size of the scaled shape along its local axes.
glm::vec3 HalfExtents(const ColliderShape& shape, const glm::vec3& scale);

}  // namespace plat::detail
