// The layer table and the collision matrix.
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace plat;

class LayerTest : public PhysicsTest {};

TEST_F(LayerTest, BuiltInNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Unit"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Floor"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Bomb"), 18);
  // An unknown name gives -1, which no real layer uses. The empty name must give -1 too, although
  // unnamed layers report an empty name below.
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(12), "Ball");
  // Layer 3 is within the table but has no name by default, while 32 and -1 lie outside it. All
  // three read as empty.
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::GetMask({"Unit", "Floor"}), (1 << 8) | (1 << 9));
  // The unknown name adds no bit, and its -1 must not spoil the bits of the known ones.
  EXPECT_EQ(LayerMask::GetMask({"Unit", "Nope"}), 1 << 8);
  EXPECT_EQ(LayerMask::GetMask({}), 0);
}

TEST_F(LayerTest, MatrixIsSymmetricAndRejectsBadLayers) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
  // Set as (8, 9) and read as (9, 8), then cleared the other way round, so both orders must reach
  // the same entry.
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Physics::IgnoreLayerCollision(9, 8, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
  // Valid layers run from 0 to 31. A change naming one outside that range is refused and reported
  // by false.
  EXPECT_FALSE(LayerTable::Instance().SetIgnore(32, 0, true));
  EXPECT_FALSE(LayerTable::Instance().SetIgnore(-1, 0, true));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(40, 0));  // nothing collides outside the table
  // This changes the shared table, which outlives the test. The fixture's TearDown restores the
  // defaults, so the name doesn't reach later tests.
  EXPECT_TRUE(LayerTable::Instance().SetLayerName(3, "Custom"));
  EXPECT_EQ(LayerMask::NameToLayer("Custom"), 3);
  EXPECT_FALSE(LayerTable::Instance().SetLayerName(33, "X"));
}

TEST_F(LayerTest, IgnoredLayersPassThroughEachOther) {
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Ball"), LayerMask::NameToLayer("Wall"));
  Node& wall = Wall("wall", {2.f, 0.f, 0.f}, {0.2f, 2.f, 4.f});
  wall.SetLayer(LayerMask::NameToLayer("Wall"));
  Node& ghost = Ball("ghost", {0.f, 0.f, 0.f}, 0.25f, {10.f, 0.f, 0.f}, CollisionDetectionMode::ContinuousDynamic,
                     "Ball");
  // The control: same speed and same kind of wall, but on the Default layer, so the ignored pair
  // doesn't cover it. It runs at z = 3, clear of the first wall, which ends at z = 2.
  Node& solid = Ball("solid", {0.f, 0.f, 3.f}, 0.25f, {10.f, 0.f, 0.f});
  Wall("wall2", {2.f, 0.f, 3.f}, {0.2f, 2.f, 1.f}).SetLayer(LayerMask::NameToLayer("Wall"));
  // 25 steps of 0.02 s at speed 10 make 5 units, so the ghost ends near x = 5, beyond the wall at
  // 2. The solid ball meets the face at 1.9 and turns back.
  Steps(25);
  EXPECT_GT(ghost.position().x, 4.f);
  EXPECT_EQ(Log(ghost).Count("collision"), 0);
  EXPECT_LT(solid.position().x, 2.f);
  EXPECT_EQ(Log(solid).Count("collision"), 1);
}

TEST_F(LayerTest, MatrixChangeAppliesToObjectsAlreadyInTheWorld) {
  Node& wall = Wall("wall", {2.f, 0.f, 0.f}, {0.2f, 2.f, 4.f});
  wall.SetLayer(LayerMask::NameToLayer("Wall"));
  // The ball starts at rest so that two steps can pass with both shapes in the world. The matrix
  // changes only after that, which shows the rule isn't fixed when a shape is added.
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {}, CollisionDetectionMode::ContinuousDynamic, "Ball");
  Steps(2);
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Ball"), LayerMask::NameToLayer("Wall"));
  Body(ball).SetVelocity({10.f, 0.f, 0.f});
  Steps(25);
  EXPECT_GT(ball.position().x, 4.f);
}

TEST_F(LayerTest, BodyMovedToAnotherLayerFollowsTheMatrix) {
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Ball"), LayerMask::NameToLayer("Wall"));
  Node& wall = Wall("wall", {2.f, 0.f, 0.f}, {0.2f, 2.f, 4.f});
  wall.SetLayer(LayerMask::NameToLayer("Wall"));
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {10.f, 0.f, 0.f});
  // One step moves the ball only 0.2 units, so it is already simulated but still far from the wall
  // when its layer changes.
  Steps(1);
  ball.SetLayer(LayerMask::NameToLayer("Ball"));
  Steps(25);
  EXPECT_GT(ball.position().x, 4.f);
}

}  // namespace
}  // namespace physicstest
