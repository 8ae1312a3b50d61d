/*
 * Keeps a list of instances per template name and hands out a free one before building another.
 * Spawn prunes dead entries, picks or creates an instance, places it and tells its listeners;
 * Despawn, called directly or through the tag's timer, marks it free and hides it. Both go by the
 * tag's inUse_ flag, and an instance stays in its pool's list while lent out.
 */
#include "platform/publisher/pooled_spawner.h"

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace plat {
namespace {

void Notify(Node& node, bool spawned) {
  for (auto& c : node.components())
    if (auto* l = dynamic_cast<PoolListener*>(c.get())) spawned ? l->OnSpawnedFromPool() : l->OnReturnedToPool();
  for (Node* child : node.children()) Notify(*child, spawned);
}

}  // namespace

void Poolable::ReturnToPool() {
  if (inUse_) PooledSpawner::Of(scene()).Despawn(&node());
}

void Poolable::Update() {
  // With a lifetime of 2 and steps of 0.5, the age reaches 2.0 on the fourth update and the
  // instance returns; zero or less turns the timer off.
  if (!inUse_ || lifetime <= 0.f) return;
  age_ += Time::deltaTime();
  if (age_ >= lifetime) ReturnToPool();
}

void PooledSpawner::Prune(std::vector<Pooled>& pool) const {
  std::erase_if(pool, [](const Pooled& p) { return p.life.expired() || p.node->IsDestroyed(); });
}

Node* PooledSpawner::Spawn(const PoolableTemplate& poolable, const glm::vec3& position, const glm::quat& rotation,
                           Node* parent) {
  const std::string& name = poolable.object.name;
  auto& pool = pools_[name];
  Prune(pool);
  Pooled* free = nullptr;
  for (auto& p : pool)
    if (!p.poolable->inUse_) {
      free = &p;
      break;
    }
  if (!free) {
    Node* made = scene_.engine().templates().Instantiate(name, scene_, parent);
    if (!made) return nullptr;
    Poolable* tag = made->GetComponent<Poolable>();
    if (!tag) tag = &made->AddComponent<Poolable>();
    tag->poolName_ = name;
    // Taken while the instance is new, because its user may rescale it before the next spawn
    // restores this value.
    tag->originalScale_ = made->localScale();
    pool.push_back(Pooled{made, tag, made->LifeToken()});
    free = &pool.back();
  }
  Node& n = *free->node;
  Poolable& p = *free->poolable;
  if (n.parent() != parent) n.SetParent(parent, false);
  n.SetPosition(position);
  n.SetRotation(rotation);
  n.SetLocalScale(p.originalScale_);
  // Set before Notify, so a listener that spawns the same template gets another instance.
  p.inUse_ = true;
  p.age_ = 0.f;
  n.SetActive(true);
  Notify(n, true);
  return &n;
}

void PooledSpawner::Despawn(Node* instance) {
  if (!instance) return;
  Poolable* p = instance->GetComponent<Poolable>();
  if (!p || !p->inUse_) return;
  // Cleared first, so a listener that returns the instance again stops at the check above.
  p->inUse_ = false;
  Notify(*instance, false);
  instance->SetActive(false);
}

std::size_t PooledSpawner::FreeCount(const std::string& templateName) const {
  auto it = pools_.find(templateName);
  if (it == pools_.end()) return 0;
  std::size_t n = 0;
  for (auto& p : it->second)
    if (!p.life.expired() && !p.poolable->inUse_) ++n;
  return n;
}

std::size_t PooledSpawner::CreatedCount(const std::string& templateName) const {
  auto it = pools_.find(templateName);
  if (it == pools_.end()) return 0;
  std::size_t n = 0;
  for (auto& p : it->second) n += p.life.expired() ? 0 : 1;
  return n;
}

}  // namespace plat
