#pragma once
// Internal: exact sphere tests against boxes and spheres, the shapes a level's
// triggers are made of. They stand in for Bullet's general convex tests on the
// per-step trigger path, which cost an iterative penetration solve for every
// overlapping pair.
#include <vector>

#include <btBulletCollisionCommon.h>

namespace plat::detail {

// Whether a sphere touches the object's shape. `known` is false when the shape
// is not a box or a sphere and the caller must use a general test.
bool SphereTouches(const btVector3& center, btScalar radius, const btCollisionObject& o, bool& known);

// Whether a sphere moving from `a` to `b` touches the object's shape anywhere
// along the way; `known` as above.
bool SweptSphereTouches(const btVector3& a, const btVector3& b, btScalar radius, const btCollisionObject& o,
                        bool& known);

// What Bullet's contact query (contactTest / contactPairTest) would say of a
// sphere against a box or a sphere, decided here where the answer is plain.
// Bullet's convex test sees a box as its core grown by the margin (rounded
// edges and corners), and sphere pairs by their centres' distance. Within
// kVerdictBand of grazing its iterative solve may fall either side, so those
// pairs, and every other shape, are left to Bullet: the answer is always
// Bullet's own.
enum class SphereVerdict { Apart, Touching, AskBullet };
constexpr btScalar kVerdictBand = btScalar(1e-3);
SphereVerdict BulletSphereVerdict(const btVector3& center, btScalar radius, const btCollisionObject& o);

// Collects the objects whose broadphase boxes overlap a box, into a reused list.
struct BroadphaseCandidates final : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> found;
  void Query(btBroadphaseInterface& broadphase, const btVector3& lo, const btVector3& hi) {
    found.clear();
    broadphase.aabbTest(lo, hi, *this);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace plat::detail
