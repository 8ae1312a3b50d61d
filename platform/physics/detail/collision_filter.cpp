/*
 * Decides which pairs Bullet considers for contact and how two surfaces' materials combine. The
 * pair filter acts in the broadphase, before any contact points exist. StoreMaterial packs the
 * combine modes into an object's second user index, and the combiners unpack them when Bullet asks
 * for a contact's friction or restitution. Those modes have an effect only once
 * InstallMaterialCombiners has run.
 */
#include "platform/physics/detail/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/physics/detail/world_state.h"
#include "platform/physics/layer_table.h"

namespace plat::detail {
namespace {

class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    const WorldObject* wa = WorldState::TagOf(a);
    const WorldObject* wb = WorldState::TagOf(b);
    if (!wa || !wb) return true;
    // The null test keeps two objects that have no body from being taken for parts of the same
    // one.
    if (wa->body && wa->body == wb->body) return false;
    if ((wa->kind == ObjectKind::Body && !wa->body->solid) || (wb->kind == ObjectKind::Body && !wb->body->solid))
      return false;
    return LayerTable::Instance().Collides(WorldState::LayerOfObject(*wa), WorldState::LayerOfObject(*wb));
  }
};

PhysicMaterialCombine BounceMode(const btCollisionObject* o) {
  return static_cast<PhysicMaterialCombine>(o->getUserIndex2() & 0xF);
}
PhysicMaterialCombine FrictionMode(const btCollisionObject* o) {
  return static_cast<PhysicMaterialCombine>((o->getUserIndex2() >> 4) & 0xF);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return CombineMaterialValues(a->getRestitution(), BounceMode(a), b->getRestitution(), BounceMode(b));
}
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return CombineMaterialValues(a->getFriction(), FrictionMode(a), b->getFriction(), FrictionMode(b));
}

}  // namespace

std::unique_ptr<btOverlapFilterCallback> MakePairFilter() { return std::make_unique<PairFilter>(); }

void StoreMaterial(btCollisionObject& object, const PhysicMaterial& m) {
  object.setRestitution(m.bounciness);
  object.setFriction(m.dynamicFriction);
  // Bounce takes the low four bits and friction the next four, so each mode must fit in 0..15.
  // Modes 1 and 2 pack to 1 + 32 = 33, which BounceMode and FrictionMode split back into 1 and 2.
  object.setUserIndex2(static_cast<int>(m.bounceCombine) | (static_cast<int>(m.frictionCombine) << 4));
}

void InstallMaterialCombiners() {
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
}

}  // namespace plat::detail
