/*
 * Reuses clones of one prefab: Spawn takes the lowest free clone or makes a new one, and Despawn
 * deactivates it for the next use, at once or after a delay counted down in Update. The free
 * bitmap, the node map and the timed list all refer to clones by their index in clones_. Those
 * indices change just in ForgetDestroyed, which rebuilds all three. Pointers to clones do not
 * survive growth of clones_, so indices are what is stored.
 */
#include "platform/pooling/spawn_pool.h"

#include <algorithm>
#include <bit>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace plat {

// The token is tested first: once it has expired, the node pointer must not be followed.
bool SpawnPool::Alive(const Clone& c) { return !c.alive.expired() && !c.node->IsDestroyed(); }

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
  const auto index = static_cast<std::uint32_t>(clones_.size());
  // A new clone starts out free, with -1 meaning no despawn is pending.
  clones_.push_back(Clone{n, n->LifeToken(), false, -1.f, false});
  // Rounds up to whole 64-bit words: 64 clones need one word, 65 need two.
  freeBits_.resize((clones_.size() + 63) / 64, 0);
  SetFree(index, true);
  indexOf_[n] = index;
  return &clones_.back();
}

void SpawnPool::SetFree(std::uint32_t index, bool free) {
  // Index 70 is bit 6 of word 1.
  const std::uint64_t bit = std::uint64_t{1} << (index % 64);
  if (free)
    freeBits_[index / 64] |= bit;
  else
    freeBits_[index / 64] &= ~bit;
}

// Drops the clones someone destroyed, keeping the order of the others. Found
// one at a time as the pool meets them; dropped together once they are many.
void SpawnPool::ForgetDestroyed() {
  // Waits for 64 known dead that make up at least half the list, so the cost of a rebuild is
  // spread out: 100 of 300 stay, 150 of 300 go.
  if (dead_ < 64 || dead_ * 2 < clones_.size()) return;
  std::erase_if(clones_, [](const Clone& c) { return !Alive(c); });
  dead_ = 0;
  indexOf_.clear();
  timed_.clear();
  freeBits_.assign((clones_.size() + 63) / 64, 0);
  for (std::uint32_t i = 0; i < clones_.size(); ++i) {
    indexOf_[clones_[i].node] = i;
    if (!clones_[i].spawned) SetFree(i, true);
    clones_[i].timed = clones_[i].spawned && clones_[i].despawnIn >= 0.f;
    if (clones_[i].timed) timed_.push_back(i);
  }
}

Node* SpawnPool::Spawn(const glm::vec3& position, const glm::quat& rotation) {
  ForgetDestroyed();
  Clone* c = nullptr;
  // The word is looked at again until it is empty. A bit is cleared even if its clone turns out
  // dead, so that clone is not met or counted here twice. Bit 3 of word 1 gives index 67.
  for (std::size_t word = 0; word < freeBits_.size() && !c;) {
    if (freeBits_[word] == 0) {
      ++word;
      continue;
    }
    const auto index = static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(freeBits_[word])));
    SetFree(index, false);
    if (Alive(clones_[index]))
      c = &clones_[index];
    else
      ++dead_;
  }
  if (!c) c = Make();
  if (!c) return nullptr;
  // Needed for a clone fresh from Make, which marks it free.
  SetFree(static_cast<std::uint32_t>(c - clones_.data()), false);
  c->spawned = true;
  c->despawnIn = -1.f;
  // ReturnToPool leaves the parent in place, so a clone attached elsewhere is detached here.
  // Activation comes last, once the node is placed.
  if (c->node->parent()) c->node->SetParent(nullptr, false);
  c->node->SetPosition(position);
  c->node->SetRotation(rotation);
  c->node->SetActive(true);
  return c->node;
}

SpawnPool::Clone* SpawnPool::Find(const Node* node) {
  return const_cast<Clone*>(static_cast<const SpawnPool&>(*this).Find(node));
}
const SpawnPool::Clone* SpawnPool::Find(const Node* node) const {
  const auto it = indexOf_.find(node);
  if (it == indexOf_.end()) return nullptr;
  const Clone& c = clones_[it->second];
  // A node's address may be reused after its death; the expired token keeps a stale entry from
  // matching the newcomer.
  return c.node == node && !c.alive.expired() ? &c : nullptr;
}

bool SpawnPool::IsSpawned(const Node* instance) const {
  const Clone* c = Find(instance);
  return c && c->spawned;
}

void SpawnPool::Despawn(Node* instance, float delaySeconds) {
  Clone* c = Find(instance);
  if (!c || !c->spawned) return;
  const auto index = static_cast<std::uint32_t>(c - clones_.data());
  if (delaySeconds <= 0.f) {
    ReturnToPool(index);
    return;
  }
  // A second delayed call replaces the remaining time without adding a second entry. The flag
  // stays set after an immediate return until Update drops the entry.
  if (!c->timed) timed_.push_back(index);
  c->timed = true;
  c->despawnIn = delaySeconds;
}

void SpawnPool::ReturnToPool(std::uint32_t index) {
  Clone& clone = clones_[index];
  // The bookkeeping is finished before deactivation, so a Despawn of the same clone made during it
  // finds nothing to do.
  clone.spawned = false;
  clone.despawnIn = -1.f;
  SetFree(index, true);
  clone.node->SetActive(false);
}

void SpawnPool::Update() {
  ForgetDestroyed();
  if (timed_.empty()) return;
  const float dt = Time::deltaTime();
  due_.clear();
  for (std::size_t i = 0; i < timed_.size();) {
    const std::uint32_t index = timed_[i];
    Clone& c = clones_[index];
    // Returned meanwhile: no longer waiting. (Whether it was destroyed is
    // asked only when it is due: that reads the node, hundreds a frame.)
    if (!c.spawned || c.despawnIn < 0.f) {
      c.timed = false;
      // Filled from the end without advancing i, so the entry moved here is examined next.
      timed_[i] = timed_.back();
      timed_.pop_back();
      continue;
    }
    c.despawnIn -= dt;
    if (c.despawnIn <= 0.f) {
      c.timed = false;
      due_.push_back(index);
      timed_[i] = timed_.back();
      timed_.pop_back();
      continue;
    }
    ++i;
  }
  // Put away in the order they were made, as a walk over the whole pool would.
  std::sort(due_.begin(), due_.end());
  // Checked again here, because putting one clone away may have returned or destroyed a later one.
  for (std::uint32_t index : due_)
    if (clones_[index].spawned && Alive(clones_[index])) ReturnToPool(index);
}

// Walks all the clones on each call, as does availableCount.
std::size_t SpawnPool::spawnedCount() const {
  return static_cast<std::size_t>(std::count_if(clones_.begin(), clones_.end(), [](const Clone& c) { return c.spawned && !c.alive.expired(); }));
}
std::size_t SpawnPool::availableCount() const {
  return static_cast<std::size_t>(std::count_if(clones_.begin(), clones_.end(), [](const Clone& c) { return !c.spawned && !c.alive.expired(); }));
}

}  // namespace plat
