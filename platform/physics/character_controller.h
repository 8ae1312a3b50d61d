#pragma once
// CharacterController: a capsule that moves only when told to, sliding along
// what it meets instead of passing through it. It is a collider (other
// bodies collide with it, it sets off triggers) but not a body: gravity is
// applied only by SimpleMove.
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/physics/collider.h"

namespace plat {

struct CollisionFlags {
  enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

struct ControllerColliderHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  glm::vec3 moveDirection{0.f};
  float moveLength = 0.f;  // how far the move still had to go when it hit
  Node* node() const;
};

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;        // tip to tip
  float skinWidth = 0.08f;   // gap kept between the capsule and what it touches
  float slopeLimit = 45.f;   // degrees; steeper ground counts as a wall
  float stepOffset = 0.3f;   // ledges up to this high are climbed while walking
  std::function<void(const ControllerColliderHit&)> onColliderHit;

  // Moves by `motion` (world units), sliding along surfaces; returns CollisionFlags bits.
  int Move(const glm::vec3& motion);
  // Moves at `speed` (units per second, y ignored) for this frame's delta time,
  // with gravity; returns isGrounded().
  bool SimpleMove(const glm::vec3& speed);

  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }
  // Actual displacement of the last move divided by its duration.
  glm::vec3 velocity() const { return velocity_; }

  ColliderShape shape() const override;

 private:
  bool grounded_ = false;
  int flags_ = CollisionFlags::None;
  glm::vec3 velocity_{0.f};
  float fallSpeed_ = 0.f;
};

}  // namespace plat
