#pragma once
// A collider's geometry in its own node's frame, before the node's scale:
// what the physics world turns into an engine shape.
#include <glm/glm.hpp>

namespace plat {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 size{1.f};  // box: full size along each axis
  float radius = 0.5f;  // sphere and capsule
  float height = 2.f;   // capsule: tip to tip, caps included
  int direction = 1;    // capsule axis: 0 = x, 1 = y, 2 = z
};

}  // namespace plat
