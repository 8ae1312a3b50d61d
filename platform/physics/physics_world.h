#pragma once
// PhysicsWorld: the scene's simulation. Created on demand by the first
// collider or body (scene.System<PhysicsWorld>()); stepped by the engine in
// every fixed step. A step: moved nodes are pushed into the world, the world
// advances by dt, dynamic bodies are written back to their nodes, and the
// step's contacts are collected and then delivered to the components of the
// nodes involved. Delivery checks before each call that both colliders are
// still in the world, so a handler may move, disable or destroy anything.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/physics/collision.h"

namespace plat {

class Collider;
namespace detail {
class WorldState;
}

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& g);

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers);
  int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results, int layerMask,
                    bool hitTriggers);
  void SyncTransforms();

  // Counts for tests and benchmarks.
  struct Stats {
    int colliders = 0;        // colliders in the world
    int bodies = 0;
    int triggerPairs = 0;     // trigger overlaps currently reported as entered
    int touchingPairs = 0;    // solid pairs in contact after the last step
    long steps = 0;
  };
  Stats stats() const;

  detail::WorldState& state() { return *state_; }

 private:
  std::unique_ptr<detail::WorldState> state_;
};

}  // namespace plat
