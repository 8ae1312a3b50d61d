/*
 * Finds a result's node or body through its collider, giving null when there is none.
 */
#include "platform/physics/collision.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"

namespace plat {

Node* Collision::node() const { return collider ? collider->GetNode() : nullptr; }
Node* RaycastHit::node() const { return collider ? collider->GetNode() : nullptr; }
// Also null for a static collider, where attachedRigidbody finds no body.
RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Node* ControllerColliderHit::node() const { return collider ? collider->GetNode() : nullptr; }

}  // namespace plat
