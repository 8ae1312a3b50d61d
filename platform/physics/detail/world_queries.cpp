// Ray casts and sphere overlaps over both Bullet worlds, filtered by the
// collider's live layer (per part for bodies made of several colliders).
#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/world_state.h"

namespace plat::detail {
namespace {

// The range test comes before the shift because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. It also turns away the -1 that LayerOf gives for a proxy without a
// collider. A mask of 5 (binary 101) lets layers 0 and 2 through.
bool InMask(int layerMask, int layer) {
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

// Filtering shared by both queries, before any narrow test runs.
bool Wanted(const btCollisionObject* o, int layerMask, bool hitTriggers) {
  const WorldObject* w = WorldState::TagOf(o);
  if (!w) return false;
  switch (w->kind) {
    case ObjectKind::Trigger: return hitTriggers && InMask(layerMask, WorldState::LayerOf(*w->collider));
    // A body without parts carries only a small placeholder sphere and is not solid, so queries
    // pass through it.
    case ObjectKind::Body: return w->body->solid;  // each part's layer is checked on the hit
    default: return InMask(layerMask, WorldState::LayerOf(*w->collider));
  }
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
  int layerMask;
  bool hitTriggers;
  ColliderProxy* hit = nullptr;
  btVector3 normal{0, 0, 0};

  RayCollector(int mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child's index in m_triangleIndex. ColliderAt uses it
    // only when the body has a compound, and otherwise takes the first part.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = WorldState::ColliderAt(r.m_collisionObject, child);
    // Handing back the unchanged fraction leaves the ray at its current length, so a part on an
    // unwanted layer does not hide what lies behind it. Of two hits at the same fraction, the
    // first one reported stays.
    if (!c || !InMask(layerMask, WorldState::LayerOf(*c)) || r.m_hitFraction >= m_closestHitFraction)
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query;
  int layerMask;
  bool hitTriggers;
  std::vector<Collider*>& results;

  OverlapCollector(const btCollisionObject* q, int mask, bool triggers, std::vector<Collider*>& out)
      : query(q), layerMask(mask), hitTriggers(triggers), results(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
  }

  // Called once per contact point, so one collider may come up several times; the search in the
  // results keeps it to one entry.
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/, int /*index0*/,
                           const btCollisionObjectWrapper* w1, int /*part1*/, int /*index1*/) override {
    // Bullet also reports near misses within its contact margin.
    if (cp.getDistance() > 0.f) return 0;
    // Bullet may pass the pair in either order, so the query sphere is told apart by its address.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
    ColliderProxy* c = WorldState::ColliderAt(other->getCollisionObject(), other->m_index);
    if (c && c->collider && InMask(layerMask, WorldState::LayerOf(*c)) &&
        std::find(results.begin(), results.end(), c->collider) == results.end())
      results.push_back(c->collider);
    return 0;
  }
};

// Farthest distance from `origin` to anything in the broadphase: the length of an endless ray.
float ReachOf(btBroadphaseInterface& broadphase, const btVector3& origin) {
  // Distance to the centre of the bounds plus half their diagonal covers every corner. With bounds
  // from -10 to 10 on each axis and an origin at (30, 0, 0), that is 30 + 17.3 + 1 = 48.3, while
  // the farthest corner is 42.4 away. Inverted bounds give 0, which makes the cast skip that
  // world.
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  if (lo.x() > hi.x()) return 0.f;
  const btVector3 centre = (lo + hi) * 0.5f;
  return (centre - origin).length() + (hi - lo).length() * 0.5f + 1.f;
}

}  // namespace

bool WorldState::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask,
                         bool hitTriggers, RaycastHit& hit) {
  Prepare(false);
  const float len = glm::length(dir);
  // Written as negated comparisons so that NaN fails too; a zero direction must stop here, before
  // the division by its length. An infinite maxDistance is allowed, as ReachOf bounds the segment.
  if (!(len > 1e-12f) || !(maxDistance > 0.f) || std::isnan(maxDistance)) return false;
  const glm::vec3 d = dir / len;
  const btVector3 from = ToBt(origin);

  float bestDistance = INFINITY;
  ColliderProxy* best = nullptr;
  btVector3 bestNormal(0, 0, 0);
  auto cast = [&](btCollisionWorld& world) {
    // Bullet measures hits as a fraction of the segment, so keep the segment
    // no longer than needed: precision follows its length.
    const float reach = std::min(maxDistance, ReachOf(*world.getBroadphase(), from));
    if (!(reach > 0.f)) return;
    const btVector3 to = ToBt(origin + d * reach);
    RayCollector cb(layerMask, hitTriggers);
    world.rayTest(from, to, cb);
    if (!cb.hit) return;
    // Each world has its own reach, so only distances can be compared between them: 0.5 of 20 is
    // 10, nearer than 0.3 of 50, which is 15.
    const float distance = cb.m_closestHitFraction * reach;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = cb.hit;
      bestNormal = cb.normal;
    }
  };
  cast(*dynamics_);
  if (hitTriggers) cast(*triggers_);
  // On a miss the caller's `hit` is left as it was.
  if (!best) return false;
  hit.collider = best->collider;
  hit.distance = bestDistance;
  hit.point = origin + d * bestDistance;
  hit.normal = glm::normalize(ToGlm(bestNormal));
  return true;
}

int WorldState::OverlapSphere(const glm::vec3& center, float radius, int layerMask, bool hitTriggers,
                              std::vector<Collider*>& results) {
  results.clear();
  Prepare(false);
  // A zero or negative radius still tests a tiny sphere. The sphere and its object are members
  // reused by each call, so both are set again before testing.
  querySphere_->setUnscaledRadius(std::max(radius, 1e-4f));
  queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector cb(queryObject_.get(), layerMask, hitTriggers, results);
  // One collector serves both worlds, so its duplicate check spans them as well.
  dynamics_->contactTest(queryObject_.get(), cb);
  if (hitTriggers) triggers_->contactTest(queryObject_.get(), cb);
  return static_cast<int>(results.size());
}

}  // namespace plat::detail
