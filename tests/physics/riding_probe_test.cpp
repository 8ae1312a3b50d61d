// The candidates a sphere trigger riding on a body (an enemy shot) takes from
// the dynamics world: found without walking the tree of resting static blocks,
// they must hold every object the broadphase's own query would have given it
// to judge, wherever the broadphase keeps that object.
#include <algorithm>
#include <random>

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/world_state.h"
#include "platform/physics/layer_table.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace plat;

class RidingProbeTest : public PhysicsTest {};

bool Contains(const std::vector<const btCollisionObject*>& v, const btCollisionObject* o) {
  return std::find(v.begin(), v.end(), o) != v.end();
}

// The box Bullet computes for an object where it stands, grown by the contact threshold.
btDbvtVolume TightBox(const btCollisionObject& o) {
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 grow(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  return btDbvtVolume::FromMM(lo - grow, hi + grow);
}

TEST_F(RidingProbeTest, CandidatesHoldEveryObjectTheBroadphaseWouldGiveWherever) {
  const int block = LayerMask::NameToLayer("Block");
  const int unit = LayerMask::NameToLayer("Unit");
  const int shotLayer = LayerMask::NameToLayer("Enemy");
  Physics::IgnoreLayerCollision(shotLayer, block);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-6.f, 6.f);
  // Resting blocks on a layer the shot meets and on one it ignores, a block
  // moved every step, sleeping balls, moving balls, kinematic units and
  // other shots.
  for (int i = 0; i < 120; ++i)
    Box(Named("b", i), {across(rng), 0.f, across(rng)}, glm::vec3(0.4f), false, i % 2 ? "Block" : "Default");
  Node& mover = Box("mover", {0.f, 0.f, 0.f}, glm::vec3(0.5f));
  for (int i = 0; i < 12; ++i) Ball(Named("sleeper", i), {across(rng), 1.f, across(rng)}, 0.3f, glm::vec3(0.f));
  for (int i = 0; i < 12; ++i)
    Ball(Named("ball", i), {across(rng), 2.f, across(rng)}, 0.2f, {across(rng), 0.f, across(rng)},
         CollisionDetectionMode::ContinuousDynamic, "Unit");
  for (int i = 0; i < 6; ++i) {
    Node& n = Ball(Named("unit", i), {across(rng), 3.f, across(rng)}, 0.3f, glm::vec3(0.f));
    n.SetLayer(unit);
    Body(n).SetKinematic(true);
  }
  // Other shots: bodies whose only collider is a trigger, so nothing solid.
  for (int i = 0; i < 8; ++i) {
    Node& n = Ball(Named("shot", i), {across(rng), 0.5f, across(rng)}, 0.2f, {across(rng), 0.f, across(rng)});
    n.GetComponent<SphereCollider>()->isTrigger = true;
  }
  Steps(150);  // the resting balls fall asleep
  ASSERT_TRUE(Body(*scene().FindNode("sleeper0")).IsSleeping());

  detail::WorldState& state = world().state();
  std::uniform_real_distribution<float> size(0.05f, 1.5f);
  int checked = 0, statics = 0, others = 0;
  for (int round = 0; round < 20; ++round) {
    mover.SetPosition({across(rng), 0.f, across(rng)});
    Steps(1);
    for (int q = 0; q < 50; ++q) {
      const btVector3 c(across(rng), across(rng) * 0.5f, across(rng));
      const btScalar h = size(rng);
      const btVector3 lo = c - btVector3(h, h, h), hi = c + btVector3(h, h, h);
      const std::vector<const btCollisionObject*> plain = state.BroadphaseCandidatesOf(lo, hi);
      const std::vector<const btCollisionObject*> fast = state.DynamicsCandidates(shotLayer, lo, hi);
      const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
      for (const btCollisionObject* o : plain) {
        const detail::WorldObject* w = detail::WorldState::TagOf(o);
        ASSERT_NE(w, nullptr);
        // A body with no solid collider has nothing a trigger could touch.
        if (w->kind == detail::ObjectKind::Body && !w->body->solid) continue;
        if (w->kind == detail::ObjectKind::Static) {
          // A static solid is filed by layer, with the box it has where it stands.
          const bool meets = LayerTable::Instance().Collides(shotLayer, detail::WorldState::LayerOf(*w->collider));
          if (!meets || !Intersect(TightBox(*o), box)) continue;
          ++statics;
        } else {
          ++others;
        }
        EXPECT_TRUE(Contains(fast, o)) << "round " << round << " query " << q;
        ++checked;
      }
      // More may come, only static solids: they are filed with the contact
      // threshold the broadphase leaves off until they first move, and with
      // a margin once moved. Each candidate is then judged exactly.
      for (const btCollisionObject* o : fast) {
        if (Contains(plain, o)) continue;
        EXPECT_EQ(detail::WorldState::TagOf(o)->kind, detail::ObjectKind::Static) << "round " << round << " query " << q;
      }
    }
  }
  // The queries met every kind of object.
  EXPECT_GT(statics, 50);
  EXPECT_GT(others, 50);
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace physicstest
