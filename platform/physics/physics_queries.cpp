/*
 * Static entry points that look up the current scene's PhysicsWorld anew on each query, so no
 * world reference is kept between calls. The trigger option is reduced to a plain bool before it
 * reaches the world. The layer pair calls go to the calling thread's LayerTable and need no world.
 */
#include "platform/physics/physics_queries.h"

#include "platform/core/engine.h"
#include "platform/physics/layer_table.h"
#include "platform/physics/physics_world.h"

namespace plat {
namespace {

PhysicsWorld& World() { return Engine::Current().scene().System<PhysicsWorld>(); }

bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

}  // namespace

glm::vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { World().SetGravity(g); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return World().Raycast(ray, hit, maxDistance, layerMask, HitsTriggers(triggers));
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results, int layerMask,
                           QueryTriggerInteraction triggers) {
  return World().OverlapSphere(center, radius, results, layerMask, HitsTriggers(triggers));
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // SetIgnore's result is dropped: an out-of-range layer changes nothing and reports nothing.
  LayerTable::Instance().SetIgnore(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // An out-of-range layer reads as ignored, since Collides answers false for it.
  return !LayerTable::Instance().Collides(layerA, layerB);
}

void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace plat
