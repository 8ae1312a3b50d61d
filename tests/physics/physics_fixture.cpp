/*
 * Builds walls, boxes and balls with known materials for the physics tests, and records the
 * contacts they receive. Box and Ball give each node a ContactLog, which stores every callback
 * with the physics step it came in and then runs the test's own handler, if one is set. Steps
 * drives the clock until enough physics steps have run, after which tests read the log through Log
 * and Count. The layer table and the trigger setting for queries are global, so TearDown puts them
 * back after each test.
 */
#include "tests/physics/physics_fixture.h"

#include <cstdio>

#include "platform/core/scene.h"

namespace physicstest {

using namespace plat;

std::string Named(const char* prefix, int i) {
  char buf[64];
  // snprintf cuts off a name longer than 63 characters, so two long prefixes could end up with the
  // same name.
  std::snprintf(buf, sizeof buf, "%s%d", prefix, i);
  return buf;
}

std::string Named(const char* prefix, int i, int j) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%d_%d", prefix, i, j);
  return buf;
}

int ContactLog::Count(const std::string& kind, const std::string& other) const {
  int n = 0;
  for (const auto& e : entries)
    if (e.kind == kind && (other.empty() || e.other == other)) ++n;
  return n;
}

long ContactLog::Step() const { return scene().System<PhysicsWorld>().stats().steps; }

void ContactLog::OnTriggerEnter(Collider& other) {
  // Stored before the handler runs, so a handler that counts entries already sees this event.
  entries.push_back({"enter", other.node().name(), Step()});
  if (onEnter) onEnter(other);
}

void ContactLog::OnTriggerExit(Collider& other) {
  entries.push_back({"exit", other.node().name(), Step()});
  if (onExit) onExit(other);
}

void ContactLog::OnCollisionEnter(const Collision& c) {
  // A collision may come without a node. It is then logged with an empty name and counts only in
  // totals.
  entries.push_back({"collision", c.node() ? c.node()->name() : "", Step()});
  collisions.push_back(c);
  if (onCollision) onCollision(c);
}

void PhysicsTest::TearDown() {
  // Reset before the base class tears down, so that a failed test also leaves the defaults for the
  // next one.
  LayerTable::Instance().ResetToDefaults();
  Physics::queriesHitTriggers = true;
  EngineTest::TearDown();
}

void PhysicsTest::Steps(int n) {
  // Counts steps rather than frames, as a frame of 1/60 s is shorter than a step of 0.02 s and
  // some frames run none. Five steps take about six frames.
  const long target = steps() + n;
  while (steps() < target) Frames(1);
}

Node& PhysicsTest::Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger,
                       const std::string& layer) {
  Node& n = scene().CreateNode(name);
  n.SetPosition(position);
  n.SetLayer(LayerMask::NameToLayer(layer));
  auto& box = n.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  n.AddComponent<ContactLog>();
  return n;
}

Node& PhysicsTest::Wall(const std::string& name, glm::vec3 position, glm::vec3 size) {
  Node& n = Box(name, position, size);
  // Taken by reference, so the changes reach the collider itself. Without friction and with full
  // bounce, a ball should leave the wall as fast as it came.
  auto& m = n.GetComponent<BoxCollider>()->material;
  m.bounciness = 1.f;
  m.dynamicFriction = m.staticFriction = 0.f;
  return n;
}

Node& PhysicsTest::Ball(const std::string& name, glm::vec3 position, float radius, glm::vec3 velocity,
                        CollisionDetectionMode mode, const std::string& layer) {
  Node& n = scene().CreateNode(name);
  n.SetPosition(position);
  n.SetLayer(LayerMask::NameToLayer(layer));
  auto& sphere = n.AddComponent<SphereCollider>();
  sphere.radius = radius;
  sphere.material.bounciness = 1.f;
  sphere.material.dynamicFriction = sphere.material.staticFriction = 0.f;
  auto& rb = n.AddComponent<RigidBody>();
  rb.useGravity = false;
  rb.angularDrag = 0.f;
  // Frozen height and rotation keep a bounce from lifting or spinning the ball, so tests can work
  // out its path in x and z alone.
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb.SetCollisionDetectionMode(mode);
  rb.SetVelocity(velocity);
  n.AddComponent<ContactLog>();
  return n;
}

// The node must carry a ContactLog, as those from Box, Wall and Ball do. The pointer is not
// checked.
ContactLog& PhysicsTest::Log(Node& n) { return *n.GetComponent<ContactLog>(); }

}  // namespace physicstest
