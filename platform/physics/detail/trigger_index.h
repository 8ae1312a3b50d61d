#pragma once
// Internal: colliders with their own object filed by layer, for the per-step
// probes: the triggers (probed by bodies each step) and the static solids
// (which stop a fast body's continuous sweep). A probe looks only among the
// layers its own layer meets, so a level's thousands of ground blocks cost
// nothing to a ball on a layer that ignores them. Queries and ray casts still
// go through the worlds' broadphases.
//
// A collider's box is its shape's box grown by Bullet's contact threshold, as
// the broadphase grows a moved object's: a probe finds every collider that
// touches it and those near enough for Bullet's own test to be asked.
#include <array>
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/layer_table.h"

namespace plat::detail {

struct ColliderProxy;

class TriggerIndex {
 public:
  TriggerIndex() = default;
  TriggerIndex(const TriggerIndex&) = delete;
  TriggerIndex& operator=(const TriggerIndex&) = delete;

  // Files a built collider (its object placed) under its node's layer;
  // `resting` when nothing moves it every step.
  void Insert(ColliderProxy& p, bool resting);
  // After the collider's object moved, or to catch a change of its node's layer.
  // `ahead`: how far it is expected to go on before it next stops; a box that
  // has to be filed anew is stretched that way, so a collider moving steadily
  // is not filed anew at every step.
  void Update(ColliderProxy& p, bool moved, const btVector3& ahead = btVector3(0, 0, 0));
  // Files a filed collider anew under its node's current layer, as resting.
  void Refile(ColliderProxy& p);
  // After the object of a collider filed under its current layer moved.
  void Move(ColliderProxy& p, const btVector3& ahead = btVector3(0, 0, 0));
  void Remove(ColliderProxy& p);
  // Rebuilds the trees that a batch of resting colliders (a level being
  // built) has left unbalanced; colliders that move are filed anew as they
  // go, which keeps their trees in shape.
  void Rebalance();

  // Every filed collider whose box overlaps [lo, hi], on a layer that `layer` meets, into `out` (cleared first).
  void Query(int layer, const btVector3& lo, const btVector3& hi, std::vector<const btCollisionObject*>& out) const;
  // The same, as the tree leaves (their boxes with them), in the same order.
  void QueryLeaves(int layer, const btVector3& lo, const btVector3& hi, std::vector<const btDbvtNode*>& out) const;

 private:
  static btDbvtVolume BoxOf(const ColliderProxy& p);
  std::array<btDbvt, LayerTable::kLayerCount> trees_;
  std::array<int, LayerTable::kLayerCount> restingAdded_{};  // since each tree was last rebuilt
  std::uint32_t filled_ = 0;  // bit i: trees_[i] has a collider filed
  mutable std::vector<const btDbvtNode*> stack_;  // kept between queries
};

}  // namespace plat::detail
