#include "platform/physics/detail/trigger_index.h"

#include <bit>

#include "platform/physics/detail/tree_leaves.h"
#include "platform/physics/detail/world_state.h"

namespace plat::detail {
namespace {

// How far a moving trigger's filed box reaches beyond its own, so that most
// steps leave it in place: the broadphase's own margin.
constexpr btScalar kMovingMargin = btScalar(0.05);

const btCollisionObject* ObjectOf(const btDbvtNode* leaf) { return static_cast<const btCollisionObject*>(leaf->data); }
const btDbvtNode* LeafOf(const btDbvtNode* leaf) { return leaf; }

// The leaves of the trees of `layers` that meet [lo, hi], lowest layer first,
// each tree walked as btDbvt::collideTV walks it, with a kept stack.
template <typename Out, typename Take>
void QueryTrees(const std::array<btDbvt, LayerTable::kLayerCount>& trees, std::uint32_t layers, const btVector3& lo,
                const btVector3& hi, std::vector<const btDbvtNode*>& stack, Out& out, Take take) {
  out.clear();
  if (layers == 0) return;
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  for (; layers != 0; layers &= layers - 1) {
    ForEachLeafMeeting(trees[static_cast<std::size_t>(std::countr_zero(layers))].m_root, box, stack,
                       [&](const btDbvtNode* n) { out.push_back(take(n)); });
  }
}

bool InRange(int layer) { return layer >= 0 && layer < LayerTable::kLayerCount; }

}  // namespace

btDbvtVolume TriggerIndex::BoxOf(const ColliderProxy& p) {
  btVector3 lo, hi;
  p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), lo, hi);
  const btVector3 grow(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  return btDbvtVolume::FromMM(lo - grow, hi + grow);
}

// A batch larger than this is worth rebuilding its tree for (as the trigger
// world's broadphase does).
constexpr int kRebalanceAfter = 64;
// Bullet's top-down build pairs the last few leaves bottom-up, at a cost that
// grows with the square of their number: a small group keeps a level of
// thousands of blocks quick to file.
constexpr int kBottomUpBelow = 4;

void TriggerIndex::Insert(ColliderProxy& p, bool resting) {
  const int layer = WorldState::LayerOf(p);
  if (!p.object || !InRange(layer)) return;
  const auto i = static_cast<std::size_t>(layer);
  p.indexLayer = layer;
  p.indexLeaf = trees_[i].insert(BoxOf(p), p.object.get());
  filled_ |= 1u << layer;
  if (resting) ++restingAdded_[i];
}

void TriggerIndex::Rebalance() {
  for (std::size_t i = 0; i < trees_.size(); ++i) {
    if (restingAdded_[i] <= kRebalanceAfter) continue;
    trees_[i].optimizeTopDown(kBottomUpBelow);
    restingAdded_[i] = 0;
  }
}

void TriggerIndex::Remove(ColliderProxy& p) {
  if (p.indexLeaf) {
    btDbvt& tree = trees_[static_cast<std::size_t>(p.indexLayer)];
    tree.remove(p.indexLeaf);
    if (!tree.m_root) filled_ &= ~(1u << p.indexLayer);
  }
  p.indexLeaf = nullptr;
  p.indexLayer = -1;
}

void TriggerIndex::Update(ColliderProxy& p, bool moved, const btVector3& ahead) {
  if (WorldState::LayerOf(p) != p.indexLayer) {
    Remove(p);
    Insert(p, !moved);
    return;
  }
  if (moved && p.indexLeaf) Move(p, ahead);
}

void TriggerIndex::Refile(ColliderProxy& p) {
  Remove(p);
  Insert(p, true);
}

void TriggerIndex::Move(ColliderProxy& p, const btVector3& ahead) {
  btDbvtVolume box = BoxOf(p);
  trees_[static_cast<std::size_t>(p.indexLayer)].update(p.indexLeaf, box, ahead, kMovingMargin);
}

// Only the trees of the layers `layer` meets that have anything filed are walked.
void TriggerIndex::Query(int layer, const btVector3& lo, const btVector3& hi,
                         std::vector<const btCollisionObject*>& out) const {
  QueryTrees(trees_, LayerTable::Instance().CollisionMask(layer) & filled_, lo, hi, stack_, out, ObjectOf);
}

void TriggerIndex::QueryLeaves(int layer, const btVector3& lo, const btVector3& hi,
                               std::vector<const btDbvtNode*>& out) const {
  QueryTrees(trees_, LayerTable::Instance().CollisionMask(layer) & filled_, lo, hi, stack_, out, LeafOf);
}

}  // namespace plat::detail
