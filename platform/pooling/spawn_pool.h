#pragma once
// SpawnPool: a pool component that clones one template. Spawned clones are
// scene roots placed at a position and rotation; despawning deactivates a clone
// (after a delay of game time, if asked) and keeps it for the next spawn.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <unordered_map>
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
    bool timed = false;      // listed in timed_
  };
  static bool Alive(const Clone& c);
  Clone* Make();
  Clone* Find(const Node* node);
  const Clone* Find(const Node* node) const;
  void ReturnToPool(std::uint32_t index);
  void SetFree(std::uint32_t index, bool free);
  void ForgetDestroyed();

  // Clones in the order they were made; a spawn takes the first one resting.
  // A pool holds hundreds of clones and hands out a few a frame, so what a
  // frame needs is kept apart: which clones rest (a bit each), which wait for
  // a timed despawn, and where each node is.
  std::vector<Clone> clones_;
  std::vector<std::uint64_t> freeBits_;
  std::vector<std::uint32_t> timed_;
  std::vector<std::uint32_t> due_;  // scratch: the timed ones whose time is up this frame
  std::unordered_map<const Node*, std::uint32_t> indexOf_;
  std::size_t dead_ = 0;  // clones found destroyed and not yet dropped
};

}  // namespace plat
