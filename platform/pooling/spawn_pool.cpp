#include "platform/pooling/spawn_pool.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace plat {

void SpawnPool::Awake() {
  for (int i = 0; i < preloadAmount; ++i) {
    Clone* c = Make();
    if (!c) break;
    c->node->SetActive(false);
  }
}

SpawnPool::Clone* SpawnPool::Make() {
  Engine& e = Engine::Current();
  Node* n = e.templates().Instantiate(prefab.name, e.scene(), nullptr);
  if (!n) return nullptr;
  clones_.push_back(Clone{n, n->LifeToken(), false, -1.f});
  return &clones_.back();
}

void SpawnPool::ForgetDestroyed() {
  std::erase_if(clones_, [](const Clone& c) { return c.alive.expired() || c.node->IsDestroyed(); });
}

Node* SpawnPool::Spawn(const glm::vec3& position, const glm::quat& rotation) {
  ForgetDestroyed();
  auto it = std::find_if(clones_.begin(), clones_.end(), [](const Clone& c) { return !c.spawned; });
  Clone* c = it != clones_.end() ? &*it : Make();
  if (!c) return nullptr;
  c->spawned = true;
  c->despawnIn = -1.f;
  if (c->node->parent()) c->node->SetParent(nullptr, false);
  c->node->SetPosition(position);
  c->node->SetRotation(rotation);
  c->node->SetActive(true);
  return c->node;
}

SpawnPool::Clone* SpawnPool::Find(const Node* node) {
  for (auto& c : clones_)
    if (c.node == node && !c.alive.expired()) return &c;
  return nullptr;
}
const SpawnPool::Clone* SpawnPool::Find(const Node* node) const {
  for (auto& c : clones_)
    if (c.node == node && !c.alive.expired()) return &c;
  return nullptr;
}

bool SpawnPool::IsSpawned(const Node* instance) const {
  const Clone* c = Find(instance);
  return c && c->spawned;
}

void SpawnPool::Despawn(Node* instance, float delaySeconds) {
  Clone* c = Find(instance);
  if (!c || !c->spawned) return;
  if (delaySeconds <= 0.f)
    ReturnToPool(*c);
  else
    c->despawnIn = delaySeconds;
}

void SpawnPool::ReturnToPool(Clone& clone) {
  clone.spawned = false;
  clone.despawnIn = -1.f;
  clone.node->SetActive(false);
}

void SpawnPool::Update() {
  ForgetDestroyed();
  const float dt = Time::deltaTime();
  for (auto& c : clones_) {
    if (!c.spawned || c.despawnIn < 0.f) continue;
    c.despawnIn -= dt;
    if (c.despawnIn <= 0.f) ReturnToPool(c);
  }
}

std::size_t SpawnPool::spawnedCount() const {
  return static_cast<std::size_t>(std::count_if(clones_.begin(), clones_.end(), [](const Clone& c) { return c.spawned && !c.alive.expired(); }));
}
std::size_t SpawnPool::availableCount() const {
  return static_cast<std::size_t>(std::count_if(clones_.begin(), clones_.end(), [](const Clone& c) { return !c.spawned && !c.alive.expired(); }));
}

}  // namespace plat
