/*
 * Moves a capsule on request and keeps the outcome of the move. Move leaves the sweeping to the
 * world state, then derives the grounded state and velocity from the result. SimpleMove builds up
 * a fall speed from gravity and goes through Move.
 */
#include "platform/physics/character_controller.h"

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"

namespace plat {

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = 1;
  return s;
}

int CharacterController::Move(const glm::vec3& motion) {
  if (!isActiveAndEnabled()) return CollisionFlags::None;
  const glm::vec3 before = node().position();
  PhysicsWorld& world = scene().System<PhysicsWorld>();
  bool alive = true;
  const int flags = world.state().MoveCharacter(*this, motion, alive);
  if (!alive) return flags;  // a hit handler disabled or destroyed this controller: touch nothing
  flags_ = flags;
  grounded_ = (flags & CollisionFlags::Below) != 0;
  const float dt = Time::deltaTime();
  velocity_ = dt > 0.f ? (node().position() - before) / dt : glm::vec3(0.f);
  return flags;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
  if (!isActiveAndEnabled()) return false;
  const float dt = Time::deltaTime();
  const glm::vec3 g = scene().System<PhysicsWorld>().gravity();
  // On the ground the fall speed restarts at one frame of gravity, so the capsule still presses
  // down and can meet the floor again. With g.y = -10 and dt = 0.02 that is -0.2, then -0.4 on a
  // following airborne frame.
  fallSpeed_ = grounded_ ? g.y * dt : fallSpeed_ + g.y * dt;
  Move(glm::vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  return grounded_;
}

}  // namespace plat
