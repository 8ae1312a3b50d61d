// The exact sphere tests used on the trigger path agree with brute force.
#include <gtest/gtest.h>

#include <random>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include "platform/physics/detail/sphere_tests.h"

namespace physicstest {
namespace {

using plat::detail::BulletSphereVerdict;
using plat::detail::SphereTouches;
using plat::detail::SphereVerdict;
using plat::detail::SweptSphereTouches;

// Distance from a point to a box centred on the origin, found by clamping the point to the box; a
// point inside gives 0. With half sizes of 1, (2,0,0) clamps to (1,0,0) and the distance is 1. The
// point must already be in the box's own frame.
btScalar BoxDistance(const btVector3& p, const btVector3& half) {
  const btVector3 c(btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()),
                    btClamped(p.z(), -half.z(), half.z()));
  return (p - c).length();
}

TEST(SphereTests, SweptSphereAgainstRotatedBoxMatchesDenseSampling) {
  std::mt19937 gen(1234);
  std::uniform_real_distribution<float> coord(-2.f, 2.f), size(0.1f, 1.f), angle(-3.14f, 3.14f), rad(0.05f, 0.6f);
  int checked = 0, hits = 0;
  for (int i = 0; i < 3000; ++i) {
    const btVector3 half(size(gen), size(gen), size(gen));
    btBoxShape shape(half);
    btCollisionObject box;
    box.setCollisionShape(&shape);
    // The box centres are drawn in to within 0.6 on each axis so that enough of the random sweeps
    // hit them.
    const btTransform t(btQuaternion(btVector3(coord(gen), coord(gen), coord(gen)).normalized(), angle(gen)),
                        btVector3(coord(gen), coord(gen), coord(gen)) * 0.3f);
    box.setWorldTransform(t);
    const btVector3 a(coord(gen), coord(gen), coord(gen)), b(coord(gen), coord(gen), coord(gen));
    const btScalar r = rad(gen);

    btScalar best = 1e9f;
    // Bullet stores a box shrunk by its collision margin; the extents with margin are the full
    // size that the tests must match.
    const btVector3 exactHalf = shape.getHalfExtentsWithMargin();
    // A segment is at most about 6.93 long, so samples lie no more than 1.7 mm apart. The sampled
    // minimum can exceed the true one by about half of that, which the 2 mm band below covers.
    for (int k = 0; k <= 4000; ++k) best = std::min(best, BoxDistance(t.invXform(a.lerp(b, k / 4000.f)), exactHalf));
    if (std::abs(best - r) < 2e-3f) continue;  // too close to call by sampling
    bool known = false;
    EXPECT_EQ(SweptSphereTouches(a, b, r, box, known), best < r) << "case " << i;
    EXPECT_TRUE(known);
    // A single point needs no sampling, so this compares two direct computations, and a distance
    // equal to the radius counts as touching.
    EXPECT_EQ(SphereTouches(a, r, box, known), BoxDistance(t.invXform(a), exactHalf) <= r) << "case " << i;
    ++checked;
    hits += best < r;
  }
  EXPECT_GT(checked, 2500);
  EXPECT_GT(hits, 300);  // both answers are well represented
  EXPECT_LT(hits, checked - 300);
}

// Bullet's own contact query between two objects: touching when it reports a
// point at distance 0 or less, as the trigger path counts a touch.
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    // Bullet also reports points that are still slightly apart, within its contact threshold, so a
    // reported point alone is not a touch. The flag is never reset, so each query needs a new
    // callback.
    if (cp.getDistance() <= 0.f) touching = true;
    return 0;
  }
};

// The shortcut on the riding-trigger path must give Bullet's answer exactly,
// with the physics world's sphere-box algorithm and with the general one alike,
// for boxes of every proportion (thin ones get a smaller margin) and spheres.
TEST(SphereTests, VerdictAgreesWithBulletsContactQuery) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher plain(&config);
  btCollisionDispatcher withSphereBox(&config);
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
  // The dispatcher looks algorithms up by the ordered pair of shape types, so box against sphere
  // needs its own entry, with the roles swapped.
  boxSphere.m_swapped = true;
  withSphereBox.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
  withSphereBox.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
  btDbvtBroadphase broadphase;
  // The worlds differ only in their dispatcher. The objects are never added to them, since
  // contactPairTest works on the pair it is given.
  btCollisionWorld worlds[] = {{&plain, &broadphase, &config}, {&withSphereBox, &broadphase, &config}};

  std::mt19937 gen(99);
  std::uniform_real_distribution<float> coord(-1.5f, 1.5f), size(0.01f, 1.f), angle(-3.14f, 3.14f), rad(0.05f, 0.6f);
  int decided = 0, touching = 0, asked = 0;
  for (int i = 0; i < 4000; ++i) {
    const btScalar r = rad(gen);
    btSphereShape probeShape(r);
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(coord(gen), coord(gen), coord(gen))));
    btBoxShape box(btVector3(size(gen), size(gen), size(gen)));
    btSphereShape ball(rad(gen));
    btCollisionObject other;
    // Every third case is a ball, the others are boxes.
    other.setCollisionShape(i % 3 == 0 ? static_cast<btCollisionShape*>(&ball) : &box);
    other.setWorldTransform(btTransform(btQuaternion(btVector3(coord(gen), coord(gen), coord(gen)).normalized(), angle(gen)),
                                        btVector3(coord(gen), coord(gen), coord(gen)) * 0.5f));
    const SphereVerdict v = BulletSphereVerdict(probe.getWorldTransform().getOrigin(), r, other);
    // An undecided pair makes no claim to compare. It is only counted, and the limit of 40 in 4000
    // keeps the shortcut from passing by deciding little.
    if (v == SphereVerdict::AskBullet) {
      ++asked;
      continue;
    }
    for (btCollisionWorld& world : worlds) {
      TouchCallback bullet;
      world.contactPairTest(&probe, &other, bullet);
      EXPECT_EQ(v == SphereVerdict::Touching, bullet.touching) << "case " << i;
    }
    ++decided;
    touching += v == SphereVerdict::Touching;
  }
  EXPECT_GT(touching, 300);  // both answers well represented
  EXPECT_GT(decided - touching, 300);
  EXPECT_LT(asked, 40);  // only grazing pairs go to Bullet

  btCapsuleShape capsule(0.5f, 1.f);
  btCollisionObject o;
  o.setCollisionShape(&capsule);
  EXPECT_EQ(BulletSphereVerdict({0, 0, 0}, 0.1f, o), SphereVerdict::AskBullet);
}

TEST(SphereTests, SpheresAndOtherShapes) {
  btSphereShape sphere(0.5f);
  btCollisionObject o;
  o.setCollisionShape(&sphere);
  o.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(2.f, 0.f, 0.f)));
  bool known = false;
  EXPECT_TRUE(SweptSphereTouches({0, 0, 0}, {4, 0, 0}, 0.1f, o, known));
  EXPECT_TRUE(known);
  // The path passes the centre at a distance of 1, beyond the radii's sum of 0.9. The next one
  // passes at 0.9, within 0.95.
  EXPECT_FALSE(SweptSphereTouches({0, 1, 0}, {4, 1, 0}, 0.4f, o, known));
  EXPECT_TRUE(SweptSphereTouches({0, 0.9f, 0}, {4, 0.9f, 0}, 0.45f, o, known));
  // The centres are 0.5 apart against a reach of 0.6; in the next line they are 1.1 apart against
  // 1.0.
  EXPECT_TRUE(SphereTouches({2.5f, 0, 0}, 0.1f, o, known));
  EXPECT_FALSE(SphereTouches({3.1f, 0, 0}, 0.5f, o, known));

  btCapsuleShape capsule(0.5f, 1.f);
  o.setCollisionShape(&capsule);
  // The returned value is ignored, as it means nothing when known is false. The flag was set by
  // the sphere calls, so the function has to clear it itself.
  SphereTouches({2.f, 0, 0}, 0.1f, o, known);
  EXPECT_FALSE(known);  // the caller falls back to the general test
  SweptSphereTouches({0, 0, 0}, {4, 0, 0}, 0.1f, o, known);
  EXPECT_FALSE(known);
}

}  // namespace
}  // namespace physicstest
