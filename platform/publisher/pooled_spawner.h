#pragma once
// PooledSpawner: lends out instances of templates instead of building a new
// one each time (effects spawned on every tap). An instance goes back to its
// pool when despawned, or by itself after its Poolable lifetime; the next
// spawn hands it out again re-placed, re-scaled and re-activated, and every
// PoolListener in it hears about it. One spawner per scene.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"

namespace plat {

// A template the spawner can pool.
struct PoolableTemplate {
  TemplateRef object;
};

// Components of a pooled instance that must reset themselves between uses.
class PoolListener {
 public:
  virtual ~PoolListener() = default;
  virtual void OnSpawnedFromPool() {}
  virtual void OnReturnedToPool() {}
};

// Put on the root of a pooled instance by the spawner.
class Poolable : public Component {
 public:
  float lifetime = 0.f;  // > 0: seconds of game time before it returns to its pool
  void ReturnToPool();
  bool InUse() const { return inUse_; }

 protected:
  void Update() override;

 private:
  friend class PooledSpawner;
  std::string poolName_;
  float age_ = 0.f;
  bool inUse_ = false;
  glm::vec3 originalScale_{1.f};
};

class PooledSpawner final : public SceneSystem {
 public:
  explicit PooledSpawner(Scene& scene) : scene_(scene) {}
  static PooledSpawner& Of(Scene& scene) { return scene.System<PooledSpawner>(); }

  // An instance at the world position and rotation, under `parent`; none when the template is unknown.
  Node* Spawn(const PoolableTemplate& poolable, const glm::vec3& position, const glm::quat& rotation, Node* parent);
  void Despawn(Node* instance);

  std::size_t FreeCount(const std::string& templateName) const;
  std::size_t CreatedCount(const std::string& templateName) const;

 private:
  struct Pooled {
    Node* node;
    Poolable* poolable;
    std::weak_ptr<void> life;
  };
  void Prune(std::vector<Pooled>& pool) const;

  Scene& scene_;
  std::map<std::string, std::vector<Pooled>> pools_;
};

}  // namespace plat
