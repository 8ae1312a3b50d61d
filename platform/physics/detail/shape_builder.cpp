/*
 * Turns a collider description and a node scale into a Bullet shape, and gives its half extents
 * and inscribed radius without building one. Scale signs are dropped, so mirrored nodes get the
 * same shape. BuildShape and HalfExtents repeat the box and sphere formulas and share CapsuleDims,
 * so a sizing change must reach both.
 */
#include "platform/physics/detail/shape_builder.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace plat::detail {
namespace {

constexpr float kMinSize = 1e-4f;

// Out-of-range directions go to the nearest axis: -1 becomes 0 and 7 becomes 2.
int Axis(int direction) { return std::clamp(direction, 0, 2); }

// Radius and half length of the straight part of a scaled capsule.
void CapsuleDims(const ColliderShape& s, const glm::vec3& scale, float& radius, float& halfCylinder) {
  const glm::vec3 a = glm::abs(scale);
  const int axis = Axis(s.direction);
  const float cross = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  radius = std::max(kMinSize, s.radius * cross);
  // The height counts both caps. Radius 0.5, height 2, direction 1 and scale (1, 3, 2) give radius
  // 1, tip to tip 6 and a half cylinder of 2. A height under twice the radius leaves no straight
  // part.
  const float tipToTip = std::max(0.f, s.height * a[axis]);
  halfCylinder = std::max(0.f, tipToTip * 0.5f - radius);
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s, const glm::vec3& scale) {
  const glm::vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 h = glm::max(glm::abs(s.size) * a * 0.5f, glm::vec3(kMinSize));
      // Bullet keeps the outer size exact and shrinks its margin for thin boxes.
      return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
    }
    case ColliderShape::Kind::Sphere: {
      const float r = std::max(kMinSize, s.radius * std::max({a.x, a.y, a.z}));
      return std::make_unique<btSphereShape>(r);
    }
    case ColliderShape::Kind::Capsule: {
      float r = 0.f, half = 0.f;
      CapsuleDims(s, scale, r, half);
      switch (Axis(s.direction)) {
        // Bullet takes the full length between the cap centres, not the tip-to-tip height.
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2.f * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2.f * half);
        default: return std::make_unique<btCapsuleShape>(r, 2.f * half);
      }
    }
  }
  return std::make_unique<btSphereShape>(0.5f);
}

float InscribedRadius(const ColliderShape& s, const glm::vec3& scale) {
  const glm::vec3 h = HalfExtents(s, scale);
  // The smallest half extent is a box's thinnest half side, or the radius of a sphere or capsule.
  return std::max(kMinSize, std::min({h.x, h.y, h.z}));
}

glm::vec3 HalfExtents(const ColliderShape& s, const glm::vec3& scale) {
  const glm::vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: return glm::max(glm::abs(s.size) * a * 0.5f, glm::vec3(kMinSize));
    case ColliderShape::Kind::Sphere: return glm::vec3(std::max(kMinSize, s.radius * std::max({a.x, a.y, a.z})));
    case ColliderShape::Kind::Capsule: {
      float r = 0.f, half = 0.f;
      CapsuleDims(s, scale, r, half);
      glm::vec3 h(r);
      // Only the long axis includes the straight part; the capsule worked out above gives (1, 3,
      // 1).
      h[Axis(s.direction)] = r + half;
      return h;
    }
  }
  return glm::vec3(0.5f);
}

}  // namespace plat::detail
