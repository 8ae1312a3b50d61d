#pragma once
// Collider: the base of every shape component. A collider with a RigidBody on
// its node or on a parent is part of that body; without one it is static and
// follows its node whenever the node moves (tweens, SetPosition), checked at
// each physics step. A trigger has no contact response: it only reports
// OnTriggerEnter / OnTriggerExit.
//
// The shape is read when the collider enters the world (at the next physics
// step or query after it is enabled), so fields set right after AddComponent
// apply; after that, call Refresh() when shape fields change. The layer is
// read live from the node.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physic_material.h"

namespace plat {

class RigidBody;
class PhysicsWorld;
namespace detail {
struct ColliderProxy;
class WorldState;
}  // namespace detail

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.f};
  PhysicMaterial material;

  // The body this collider moves with, or null for a static collider.
  RigidBody* attachedRigidbody() const;
  // World-space box around the collider.
  Bounds bounds() const;
  // Re-reads shape, trigger flag, material and parent body while enabled.
  void Refresh();

  virtual ColliderShape shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::WorldState;
  detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace plat
