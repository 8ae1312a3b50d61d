#pragma once
// SpawnPool: a pool component that clones one template. Spawned clones are
// scene roots placed at a position and rotation; despawning deactivates a clone
// (after a delay of game time, if asked) and keeps it for the next spawn.
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/templates.h"

namespace plat {

class Node;

class SpawnPool : public Component {
 public:
  TemplateRef prefab;     // the template every clone is built from
  int preloadAmount = 0;  // clones made inactive when the pool wakes

  // Null when the template is unknown.
  Node* Spawn(const glm::vec3& position, const glm::quat& rotation);
  // Deactivates the clone now (delay <= 0) or after `delaySeconds` of game
  // time; a later request for the same clone replaces an earlier one. Nodes the
  // pool did not spawn are left alone.
  void Despawn(Node* instance, float delaySeconds = 0.f);
  bool IsSpawned(const Node* instance) const;

  std::size_t spawnedCount() const;    // live clones out of the pool
  std::size_t availableCount() const;  // inactive clones waiting

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Clone {
    Node* node = nullptr;
    std::weak_ptr<void> alive;  // expires when someone destroys the clone
    bool spawned = false;
    float despawnIn = -1.f;  // < 0: no despawn pending
  };
  Clone* Make();
  Clone* Find(const Node* node);
  const Clone* Find(const Node* node) const;
  void ReturnToPool(Clone& clone);
  void ForgetDestroyed();
  std::vector<Clone> clones_;
};

}  // namespace plat
