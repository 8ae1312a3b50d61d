// The step's first move of the bodies skips the damping of bodies that have
// none: it must leave every body exactly as Bullet's own move does, with and
// without damping, for moving, kinematic and static bodies alike.
#include "platform/physics/detail/unconstrained_motion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace physicstest {
namespace {

// Bullet's world with its own move open to the test.
struct OpenWorld final : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  using btDiscreteDynamicsWorld::predictUnconstraintMotion;
  btAlignedObjectArray<btRigidBody*>& bodies() { return m_nonStaticRigidBodies; }
};

struct Rig {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  OpenWorld world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape shape{0.25f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  ~Rig() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

bool SameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

bool SameState(const btRigidBody& a, const btRigidBody& b) {
  const btTransform& ta = a.getInterpolationWorldTransform();
  const btTransform& tb = b.getInterpolationWorldTransform();
  for (int i = 0; i < 3; ++i)
    if (!SameBits(&ta.getBasis()[i], &tb.getBasis()[i], 3 * sizeof(btScalar))) return false;
  return SameBits(&ta.getOrigin(), &tb.getOrigin(), 3 * sizeof(btScalar)) &&
         SameBits(&a.getLinearVelocity(), &b.getLinearVelocity(), 3 * sizeof(btScalar)) &&
         SameBits(&a.getAngularVelocity(), &b.getAngularVelocity(), 3 * sizeof(btScalar));
}

TEST(UnconstrainedMotionTest, LeavesEveryBodyAsBulletsOwnMoveDoes) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> at(-20.f, 20.f), speed(-30.f, 30.f), unit(0.f, 1.f);
  Rig plain, fast;
  for (int i = 0; i < 300; ++i) {
    // Half the bodies have no damping (some a negative zero), the rest some;
    // a few are kinematic; some turn, some have their rotation frozen.
    const float linear = i % 2 ? 0.f : (i % 6 == 0 ? -0.f : unit(rng));
    const float angular = i % 3 == 0 ? 0.f : unit(rng) * 0.5f;
    const bool kinematic = i % 17 == 0;
    const btVector3 v(speed(rng), speed(rng), speed(rng)), w(speed(rng) * 0.1f, speed(rng) * 0.1f, i % 4 ? 0.f : -0.f);
    const btTransform start(btQuaternion(btVector3(unit(rng), 1.f, unit(rng)).normalized(), at(rng)),
                            btVector3(at(rng), at(rng), at(rng)));
    for (Rig* rig : {&plain, &fast}) {
      btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.f : 1.f, nullptr, &rig->shape);
      auto body = std::make_unique<btRigidBody>(info);
      body->setWorldTransform(start);
      body->setInterpolationWorldTransform(start);
      body->setDamping(linear, angular);
      if (kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      if (i % 5 == 0) body->setAngularFactor(btVector3(0, 0, 0));
      body->setLinearVelocity(v);
      body->setAngularVelocity(w * body->getAngularFactor());
      rig->world.addRigidBody(body.get());
      rig->bodies.push_back(std::move(body));
    }
  }
  for (int step = 0; step < 30; ++step) {
    const float dt = step % 3 == 0 ? 1.f / 50.f : 1.f / 60.f;
    plain.world.predictUnconstraintMotion(dt);
    plat::detail::PredictUnconstrainedMotion(fast.world.bodies(), dt);
    for (std::size_t i = 0; i < plain.bodies.size(); ++i)
      ASSERT_TRUE(SameState(*plain.bodies[i], *fast.bodies[i])) << "body " << i << " step " << step;
    // The placements carry on from where the move put them.
    for (Rig* rig : {&plain, &fast})
      for (auto& b : rig->bodies) b->setWorldTransform(b->getInterpolationWorldTransform());
  }
}

}  // namespace
}  // namespace physicstest
