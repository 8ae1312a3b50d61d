// Ray casts and sphere overlaps: hits, masks, trigger handling, and bodies
// found where their nodes were moved.
#include <cmath>

#include "platform/core/scene.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace plat;

class QueryTest : public PhysicsTest {
 protected:
  // Starts at y = 10, above every shape these tests build, so the first hit is the topmost
  // collider at (x, z).
  static Ray Down(float x, float z) { return Ray{{x, 10.f, z}, {0.f, -1.f, 0.f}}; }
};

TEST_F(QueryTest, RayReportsPointNormalDistanceAndCollider) {
  Node& box = Box("box", {0.f, 0.f, 5.f}, glm::vec3(1.f));
  RaycastHit hit;
  // The direction has length 2 on purpose. The distance must still come out as 4.5, the box's near
  // face at 5 - 0.5, so it is measured in world units and not in multiples of the direction.
  ASSERT_TRUE(Physics::Raycast(Ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
  EXPECT_EQ(hit.collider, box.GetComponent<Collider>());
  EXPECT_EQ(hit.node(), &box);
  // The box has no RigidBody on it, so the hit reports none.
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(QueryTest, RayStopsAtMaxDistanceAndRejectsADegenerateDirection) {
  Box("box", {0.f, 0.f, 5.f}, glm::vec3(1.f));
  RaycastHit hit;
  // The near face is at 4.5, so 4.4 falls just short and 4.6 just reaches it.
  EXPECT_FALSE(Physics::Raycast(Ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, hit, 4.4f));
  EXPECT_TRUE(Physics::Raycast(Ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, hit, 4.6f));
  // A direction of zero length and a negative distance count as misses. The last ray is valid but
  // points away from the box.
  EXPECT_FALSE(Physics::Raycast(Ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}}, hit));
  EXPECT_FALSE(Physics::Raycast(Ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, hit, -1.f));
  EXPECT_FALSE(Physics::Raycast(Ray{{0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}}, hit));
}

TEST_F(QueryTest, LayerMaskSkipsNearerCollidersOnOtherLayers) {
  // The unit spans y from 0.5 to 1.5 and hides the floor, whose top is at 0, from a ray coming
  // down. Masking it out must let the ray go on to the floor rather than end in a miss.
  Box("unit", {0.f, 1.f, 0.f}, glm::vec3(1.f), false, "Unit");
  Box("floor", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, false, "Floor");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(0.f, 0.f), hit, INFINITY, LayerMask::GetMask({"Floor"})));
  EXPECT_EQ(hit.node()->name(), "floor");
  EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(Down(0.f, 0.f), hit, INFINITY, LayerMask::GetMask({"Unit", "Floor"})));
  EXPECT_EQ(hit.node()->name(), "unit");
  EXPECT_FALSE(Physics::Raycast(Down(0.f, 0.f), hit, INFINITY, LayerMask::GetMask({"Enemy"})));
}

// One row of the table: how the query treats triggers, the global setting at that time, and the
// name of the node the ray should hit first.
struct TriggerCase {
  const char* name;
  QueryTriggerInteraction interaction;
  bool globalHitsTriggers;
  const char* expected;
};

class RayTriggerTest : public QueryTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(RayTriggerTest, TriggerInteractionDecidesWhetherTriggersBlock) {
  // The trigger lies above the solid floor, so the name of the hit node tells whether triggers
  // counted. The ray hits something in either case.
  Box("zone", {0.f, 1.f, 0.f}, glm::vec3(1.f), true);
  Box("floor", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  // A global that later tests would inherit, restored by the fixture's TearDown.
  Physics::queriesHitTriggers = GetParam().globalHitsTriggers;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(0.f, 0.f), hit, INFINITY, ~0, GetParam().interaction));
  EXPECT_EQ(hit.node()->name(), GetParam().expected);
}

// Ignore and Collide are each paired with the global value that says the opposite, so they pass
// only if the explicit choice wins. The row's name becomes part of the test name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayTriggerTest,
    ::testing::Values(TriggerCase{"GlobalOn", QueryTriggerInteraction::UseGlobal, true, "zone"},
                      TriggerCase{"GlobalOff", QueryTriggerInteraction::UseGlobal, false, "floor"},
                      TriggerCase{"Ignore", QueryTriggerInteraction::Ignore, true, "floor"},
                      TriggerCase{"Collide", QueryTriggerInteraction::Collide, false, "zone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, KinematicBodyMovedThroughItsNodeIsFoundAtItsNewPlace) {
  Node& unit = Box("unit", {0.f, 0.f, 0.f}, glm::vec3(1.f), false, "Unit");
  unit.AddComponent<RigidBody>().SetKinematic(true);
  Steps(1);
  RaycastHit hit;
  const int units = LayerMask::GetMask({"Unit"});
  ASSERT_TRUE(Physics::Raycast(Down(0.f, 0.f), hit, INFINITY, units));

  unit.SetPosition({5.f, 0.f, 2.f});  // what a tween does each frame
  // No step has run since the move, so the query itself must take the node's new position into
  // account. The ray at the old place must miss as well, or the body would be found twice.
  EXPECT_TRUE(Physics::Raycast(Down(5.f, 2.f), hit, INFINITY, units));
  EXPECT_EQ(hit.node(), &unit);
  EXPECT_FALSE(Physics::Raycast(Down(0.f, 0.f), hit, INFINITY, units));
  Steps(1);
  EXPECT_TRUE(Physics::Raycast(Down(5.f, 2.f), hit, INFINITY, units));
  EXPECT_NEAR(unit.position().x, 5.f, 1e-6f);  // the step leaves a kinematic body where its node put it
}

TEST_F(QueryTest, PlainColliderFollowsItsNodeFromTheNextStep) {
  Node& block = Box("block", {0.f, 0.f, 0.f}, glm::vec3(1.f));
  Steps(1);
  block.SetPosition({3.f, 0.f, 0.f});
  // This collider has no body. One step after the move, queries must find it at x = 3 and no
  // longer at 0.
  Steps(1);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Down(3.f, 0.f), hit));
  EXPECT_FALSE(Physics::Raycast(Down(0.f, 0.f), hit));
  Physics::SyncTransforms();
  block.SetPosition({-3.f, 0.f, 0.f});
  // Brings the move into the world without a step. The call before the move can't do so, as the
  // block was still at its old place.
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast(Down(-3.f, 0.f), hit));
}

TEST_F(QueryTest, ScaledNodeScalesItsCollider) {
  Node& block = Box("block", {0.f, 0.f, 0.f}, glm::vec3(1.f));
  // A scale of 4 makes the box reach x = 2, so a ray at 1.9 hits it. Back at scale 1 it reaches
  // only 0.5 and the same ray misses.
  block.SetLocalScale({4.f, 1.f, 1.f});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Down(1.9f, 0.f), hit));
  block.SetLocalScale({1.f, 1.f, 1.f});
  Steps(1);
  EXPECT_FALSE(Physics::Raycast(Down(1.9f, 0.f), hit));
  EXPECT_NEAR(block.GetComponent<Collider>()->bounds().extents.x, 0.5f, 1e-5f);
}

TEST_F(QueryTest, RayHitsThePartOfABodyMadeOfSeveralColliders) {
  Node& root = scene().CreateNode("body");
  root.AddComponent<RigidBody>().SetKinematic(true);
  // The head is a child of root and has a collider but no RigidBody of its own, so its collider
  // belongs to root's body. A hit then names the head as node and root's body as rigidbody.
  Node& head = scene().CreateNode("head", &root);
  head.SetLocalPosition({0.f, 0.f, 3.f});
  head.SetLayer(LayerMask::NameToLayer("Enemy"));
  head.AddComponent<SphereCollider>();
  root.AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(0.f, 3.f), hit));
  EXPECT_EQ(hit.node(), &head);
  EXPECT_EQ(hit.rigidbody(), root.GetComponent<RigidBody>());
  ASSERT_TRUE(Physics::Raycast(Down(0.f, 0.f), hit));
  EXPECT_EQ(hit.node(), &root);
  // Layers count per collider node, not per body: root is on Default, but the head is on Enemy and
  // so is masked out.
  EXPECT_FALSE(Physics::Raycast(Down(0.f, 3.f), hit, INFINITY, LayerMask::GetMask({"Default"})));
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersByMaskAndTriggerChoice) {
  // A 5 x 5 patch of 0.5 blocks (triggers) and one solid stone in the middle.
  for (int x = -2; x <= 2; ++x)
    for (int z = -2; z <= 2; ++z)
      Box(Named("b", x, z), {x * 0.5f, 0.f, z * 0.5f}, glm::vec3(0.5f), true, "Block");
  Box("stone", {0.f, 0.f, 0.f}, glm::vec3(0.2f), false, "GemStone");
  // The list starts with two null entries to show that a query replaces its contents instead of
  // adding to them.
  std::vector<Collider*> found{nullptr, nullptr};  // stale content is cleared

  // Radius 0.3 reaches the centre block and its four side neighbours (their faces at 0.25), not the corners.
  EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.3f, found, LayerMask::GetMask({"Block"})), 5);
  EXPECT_EQ(found.size(), 5u);
  EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.3f, found, LayerMask::GetMask({"GemStone"})), 1);
  EXPECT_EQ(found[0]->node().name(), "stone");
  // All layers are searched, but the blocks are triggers, so only the stone is left.
  EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.3f, found, ~0, QueryTriggerInteraction::Ignore), 1);
  // The four corner blocks drop out of the 25: their nearest points are at (0.75, 0.75), about
  // 1.06 from the centre. The next ones, at (0.75, 0.25), are about 0.79 away and count.
  EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f, found, LayerMask::GetMask({"Block"})), 21);
  EXPECT_EQ(Physics::OverlapSphere({10.f, 0.f, 0.f}, 1.f, found), 0);
  // A query that finds nothing must empty the list as well, or a caller would go on using the
  // earlier hits.
  EXPECT_TRUE(found.empty());
}

TEST_F(QueryTest, DisabledColliderIsInvisibleToQueries) {
  Node& box = Box("box", {0.f, 0.f, 0.f}, glm::vec3(1.f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(0.f, 0.f), hit));
  // Disabling must take effect at once, as no step runs before the next queries.
  box.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Down(0.f, 0.f), hit));
  std::vector<Collider*> found;
  EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f, found), 0);
}

TEST_F(QueryTest, BoundsCoverTheRotatedShape) {
  Node& n = scene().CreateNode("capsule");
  n.SetPosition({1.f, 2.f, 3.f});
  // A quarter turn about z lays the upright capsule along x. Its height includes the round ends,
  // so x extends 3 / 2 = 1.5 each way, while y and z extend by the radius.
  n.SetEulerAngles({0.f, 0.f, 90.f});
  auto& c = n.AddComponent<CapsuleCollider>();
  c.radius = 0.5f;
  c.height = 3.f;
  const Bounds b = c.bounds();
  EXPECT_NEAR(b.center.x, 1.f, 1e-5f);
  EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);  // lying along x after the turn
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace physicstest
