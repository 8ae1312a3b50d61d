// The continuous sweep that stops a fast body. Bullet's convexSweepTest walks
// the whole dynamics broadphase (every flying ball) and keeps, of the objects
// whose box the swept shape's path crosses, those the callback accepts: here
// only static and kinematic ones. The same objects are found among the static
// solids filed by layer and the few kinematic objects, put through the same
// path test against their broadphase boxes and the same narrow phase. Only
// the closest accepted hit is kept, which does not depend on the order.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/character_controller.h"
#include "platform/physics/detail/swept_box.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/layer_table.h"

namespace plat::detail {
namespace {

// The ray of the swept shape's centre, as Bullet's sweep sets it up.
struct SweepRay {
  btVector3 from, inverse;
  unsigned int signs[3] = {0, 0, 0};
  btScalar lambdaMax = 0;

  SweepRay(const btVector3& a, const btVector3& b) : from(a) {
    const btVector3 unnormalized = b - a;
    const btVector3 dir = unnormalized.fuzzyZero() ? btVector3(0, 0, 0) : unnormalized.normalized();
    for (int i = 0; i < 3; ++i) {
      inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      signs[i] = inverse[i] < btScalar(0);
    }
    lambdaMax = dir.dot(unnormalized);
  }

  // Whether the path of a shape with box [shapeMin, shapeMax] about the centre
  // crosses the object's broadphase box: the broadphase's own ray test.
  bool Crosses(const btCollisionObject& o, const btVector3& shapeMin, const btVector3& shapeMax) const {
    const auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
    if (!proxy || !proxy->leaf) return false;
    const btVector3 bounds[2] = {proxy->leaf->volume.Mins() - shapeMax, proxy->leaf->volume.Maxs() - shapeMin};
    btScalar tmin = 1;
    return btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax);
  }
};

}  // namespace

void WorldState::SweepStoppers(const btCollisionObject& body, const btConvexShape& shape, const btTransform& from,
                               const btTransform& to, btCollisionWorld::ConvexResultCallback& stop) {
  // The swept shape's box about its centre, taking in its turn, as Bullet's sweep computes it.
  btVector3 shapeMin, shapeMax;
  SweptShapeBox(shape, from, to, shapeMin, shapeMax);
  const SweepRay ray(from.getOrigin(), to.getOrigin());

  const int layer = LayerOfObject(*TagOf(&body));
  if (kinematicsStep_ != steps_) {
    kinematicsStep_ = steps_;
    kinematics_.clear();
    for (const auto& b : bodies_)
      if (b->inWorld && b->rigid->isKinematicObject()) kinematics_.push_back({b->rigid.get(), LayerOfObject(b->tag)});
    for (const ColliderProxy* c : characters_)
      if (c->object) kinematics_.push_back({c->object.get(), LayerOf(*c)});
    kinematicsMetLayer_ = kNoLayer;
  }
  if (layer != kinematicsMetLayer_) {
    // The pair filter turns away an object on a layer the body does not meet:
    // those are left out before the path test. Layers do not change within
    // the step, and the fast bodies of a step are mostly of one layer.
    kinematicsMetLayer_ = layer;
    kinematicsMet_.clear();
    const LayerTable& layers = LayerTable::Instance();
    for (const KinematicEntry& k : kinematics_)
      if (layers.Collides(layer, k.layer)) kinematicsMet_.push_back(k.object);
  }

  btVector3 lo = from.getOrigin(), hi = from.getOrigin();
  lo.setMin(to.getOrigin());
  hi.setMax(to.getOrigin());
  staticIndex_.Query(layer, lo + shapeMin, hi + shapeMax, sweepCandidates_);
  sweepCandidates_.insert(sweepCandidates_.end(), kinematicsMet_.begin(), kinematicsMet_.end());

  for (const btCollisionObject* o : sweepCandidates_) {
    // Bullet stops looking once the shape is stopped where it starts.
    if (stop.m_closestHitFraction == btScalar(0)) return;
    if (o == &body || !ray.Crosses(*o, shapeMin, shapeMax)) continue;
    auto* other = const_cast<btCollisionObject*>(o);
    if (!stop.needsCollision(other->getBroadphaseHandle())) continue;
    btCollisionWorld::objectQuerySingle(&shape, from, to, other, other->getCollisionShape(), other->getWorldTransform(),
                                        stop, 0);
  }
}

}  // namespace plat::detail
