#pragma once
// Shared set-up for the physics tests: an engine on the driven clock, helpers
// that build the shapes a level is made of, and a component that records the
// contact callbacks it receives with the physics step they arrived in.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/physics/physics.h"
#include "tests/support/engine_fixture.h"

namespace physicstest {

struct ContactEntry {
  std::string kind;   // "enter", "exit", "collision"
  std::string other;  // the other collider's node name
  long step = 0;
};

// Records every contact callback of its node.
class ContactLog : public plat::Component {
 public:
  std::vector<ContactEntry> entries;
  std::function<void(plat::Collider&)> onEnter;
  std::function<void(plat::Collider&)> onExit;
  std::function<void(const plat::Collision&)> onCollision;
  std::vector<plat::Collision> collisions;

  int Count(const std::string& kind, const std::string& other = "") const;

  void OnTriggerEnter(plat::Collider& other) override;
  void OnTriggerExit(plat::Collider& other) override;
  void OnCollisionEnter(const plat::Collision& c) override;

 private:
  long Step() const;
};

// "prefix" followed by the numbers, e.g. Named("b", 1, 2) == "b1_2".
std::string Named(const char* prefix, int i);
std::string Named(const char* prefix, int i, int j);

class PhysicsTest : public testsupport::EngineTest {
 protected:
  void TearDown() override;

  plat::PhysicsWorld& world() { return scene().System<plat::PhysicsWorld>(); }
  long steps() { return world().stats().steps; }
  // Runs whole physics steps (0.02 s each on the 1/60 s driven clock).
  void Steps(int n);

  plat::Node& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false,
                  const std::string& layer = "Default");
  plat::Node& Wall(const std::string& name, glm::vec3 position, glm::vec3 size);  // bounciness 1, friction 0
  // A sphere body with gravity off, kept in the horizontal plane.
  plat::Node& Ball(const std::string& name, glm::vec3 position, float radius, glm::vec3 velocity,
                   plat::CollisionDetectionMode mode = plat::CollisionDetectionMode::ContinuousDynamic,
                   const std::string& layer = "Default");
  static plat::RigidBody& Body(plat::Node& n) { return *n.GetComponent<plat::RigidBody>(); }
  static ContactLog& Log(plat::Node& n);
};

}  // namespace physicstest
