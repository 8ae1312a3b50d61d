#include "platform/physics/collider.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/detail/physics_dispatch.h"
#include "platform/physics/detail/shape_builder.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace plat {

void Collider::OnEnable() { scene().System<PhysicsWorld>().state().AddCollider(*this); }

void Collider::OnDisable() {
  if (auto* world = scene().FindSystem<PhysicsWorld>()) world->state().RemoveCollider(*this);
}

void Collider::Refresh() {
  if (!proxy_) return;
  if (auto* world = scene().FindSystem<PhysicsWorld>()) world->state().RefreshCollider(*this);
}

RigidBody* Collider::attachedRigidbody() const {
  // Per node, what GetComponent<RigidBody>() finds (its first RigidBody not
  // marked for destruction), counted when active and enabled. Every trigger
  // and collision delivery asks this of its receiver, walking up to the root
  // for a static one: a type comparison stands in for the dynamic_cast of
  // every component passed, which RigidBody being final makes the same test.
  for (const Node* n = GetNode(); n; n = n->parent())
    for (const auto& c : n->components()) {
      const Component& component = *c;
      if (PhysicsDispatch::Destroyed(component) || typeid(component) != typeid(RigidBody)) continue;
      auto* rb = static_cast<RigidBody*>(c.get());
      if (rb->isActiveAndEnabled()) return rb;
      break;
    }
  return nullptr;
}

Bounds Collider::bounds() const {
  const Node& n = node();
  const ColliderShape s = shape();
  const glm::vec3 scale = n.lossyScale();
  const glm::mat3 rot = glm::mat3_cast(n.rotation());
  Bounds b;
  b.center = n.TransformPoint(center);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 h = detail::HalfExtents(s, scale);
      for (int axis = 0; axis < 3; ++axis) b.extents += glm::abs(rot[axis]) * h[axis];
      break;
    }
    case ColliderShape::Kind::Sphere: b.extents = detail::HalfExtents(s, scale); break;
    case ColliderShape::Kind::Capsule: {
      const glm::vec3 h = detail::HalfExtents(s, scale);
      const int axis = std::clamp(s.direction, 0, 2);
      const float r = h[(axis + 1) % 3];
      b.extents = glm::abs(rot[axis]) * (h[axis] - r) + glm::vec3(r);
      break;
    }
  }
  return b;
}

}  // namespace plat
