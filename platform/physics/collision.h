#pragma once
// What contact callbacks and queries hand to game code. Pointers are valid
// during the callback or until the next change to the scene.
#include <glm/glm.hpp>

namespace plat {

class Collider;
class RigidBody;
class Node;

struct ContactPoint {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};  // points from the other collider towards the receiver
};

// Handed to OnCollisionEnter; `collider` is the OTHER collider.
struct Collision {
  static constexpr int kMaxContacts = 4;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;     // the other collider's body, if any
  glm::vec3 relativeVelocity{0.f};    // other's velocity minus the receiver's, after the step
  ContactPoint contacts[kMaxContacts];
  int contactCount = 0;
  // The other collider's node.
  Node* node() const;
};

struct RaycastHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  Node* node() const;
  RigidBody* rigidbody() const;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace plat
