#pragma once
// RigidBody: puts its node under the physics simulation. Its shape is made of
// the solid colliders on its node and below it (down to another body). A
// dynamic body writes its placement back to its node after every step; a
// kinematic body follows its node (a tween that moves the node moves the body,
// pushing dynamic bodies it meets).
//
// The public fields are read at every physics step, so plain assignments apply.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"

namespace plat {

namespace detail {
struct BodyProxy;
class WorldState;
}  // namespace detail

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags for RigidBody::constraints.
struct RigidbodyConstraints {
  enum : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
  };
};

// Final: a component is a RigidBody exactly when its dynamic type is, which
// the lookup of a collider's body counts on.
class RigidBody final : public Component {
 public:
  float mass = 1.f;
  bool useGravity = true;
  float drag = 0.f;           // share of the linear speed lost per second, 0..1
  float angularDrag = 0.05f;  // share of the angular speed lost per second, 0..1
  int constraints = RigidbodyConstraints::None;

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  CollisionDetectionMode collisionDetectionMode() const { return mode_; }
  // Continuous modes sweep the body along each step, so it stops at thin walls
  // and reports every trigger it passes through.
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  glm::vec3 velocity() const;
  // Frozen position axes stay at zero speed.
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const glm::vec3& w);

  // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // A kinematic body moves there during the next step (pushing what it meets);
  // a dynamic body is placed there at once.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // Placement of the body in the simulation (its node's after each step).
  glm::vec3 position() const;
  glm::quat rotation() const;

  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::WorldState;
  detail::BodyProxy* proxy_ = nullptr;
  // Kept while the body is outside the world, handed over when it enters.
  bool kinematic_ = false;
  CollisionDetectionMode mode_ = CollisionDetectionMode::Discrete;
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
};

}  // namespace plat
