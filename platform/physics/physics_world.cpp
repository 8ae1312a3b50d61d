/*
 * A thin shell around detail::WorldState, which it owns and which does the stepping, queries and
 * bookkeeping. Keeping the state behind a pointer lets the public header go without its
 * definition.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/detail/world_state.h"

namespace plat {

PhysicsWorld::PhysicsWorld(Scene& scene) : state_(std::make_unique<detail::WorldState>(scene)) {}

// Defaulted here and not in the header, because unique_ptr needs the complete WorldState to delete
// it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { state_->Step(dt); }

glm::vec3 PhysicsWorld::gravity() const { return state_->gravity(); }
void PhysicsWorld::SetGravity(const glm::vec3& g) { state_->SetGravity(g); }

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  return state_->Raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers, hit);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results, int layerMask,
                                bool hitTriggers) {
  return state_->OverlapSphere(center, radius, layerMask, hitTriggers, results);
}

void PhysicsWorld::SyncTransforms() { state_->Prepare(true); }

// A copy taken at the time of the call; the pair counts come from the state's tracker.
PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  s.colliders = state_->colliderCount();
  s.bodies = state_->bodyCount();
  s.triggerPairs = state_->tracker().enteredCount();
  s.touchingPairs = state_->tracker().touchingCount();
  s.steps = state_->steps();
  return s;
}

}  // namespace plat
