#pragma once
// Physics: world queries and settings in the spelling game code uses. Every
// call acts on the current engine's scene (its PhysicsWorld is made on demand).
// Queries see plain colliders where the last physics step left them, and
// bodies and character controllers where they are now.
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/camera.h"
#include "platform/physics/collision.h"

namespace plat {

class Collider;

struct Physics {
  // Whether queries asked with UseGlobal see trigger colliders.
  static inline thread_local bool queriesHitTriggers = true;

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);

  // The closest collider along the ray within maxDistance on a layer in layerMask.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY, int layerMask = ~0,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Clears and fills `results` with every collider touching the sphere; returns the count.
  static int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results, int layerMask = ~0,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Pushes every moved node's placement into the world now instead of at the next step.
  static void SyncTransforms();
};

}  // namespace plat
