// Bodies meeting walls: the reflection the game relies on, the speed restored
// by game code, and no tunnelling through thin walls at launch speeds.
#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace plat;

// What the digging body does on every collision: keep the launch speed.
class KeepSpeed : public Component {
 public:
  float speed = 12.f;
  int hits = 0;
  void OnCollisionEnter(const Collision&) override {
    ++hits;
    auto* rb = node().GetComponent<RigidBody>();
    rb->SetVelocity(glm::normalize(rb->velocity()) * speed);
  }
};

class BounceTest : public PhysicsTest {};

struct Incidence {
  const char* name;
  glm::vec3 direction;  // towards the wall at x = 3
};

class MirrorTest : public BounceTest, public ::testing::WithParamInterface<Incidence> {};

TEST_P(MirrorTest, ComesBackMirroredAtExactlyTheRestoredSpeed) {
  Wall("wall", {3.f, 0.f, 0.f}, {0.2f, 2.f, 40.f});
  const glm::vec3 in = glm::normalize(GetParam().direction) * 12.f;
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.3f, in);
  auto& keep = ball.AddComponent<KeepSpeed>();

  Steps(30);  // 0.6 s: reaches the wall after about 0.22 s
  ASSERT_EQ(keep.hits, 1);
  const glm::vec3 out = Body(ball).velocity();
  EXPECT_FLOAT_EQ(glm::length(out), 12.f);
  const glm::vec3 mirrored(-in.x, in.y, in.z);
  EXPECT_NEAR(glm::dot(glm::normalize(out), glm::normalize(mirrored)), 1.f, 1e-5f)
      << "out " << out.x << " " << out.y << " " << out.z;
  EXPECT_LT(ball.position().x, 3.f - 0.1f - 0.3f + 1e-3f);

  // Free flight afterwards keeps the speed: no drag, no gravity, still in the plane.
  Steps(10);
  EXPECT_FLOAT_EQ(glm::length(Body(ball).velocity()), 12.f);
  EXPECT_FLOAT_EQ(ball.position().y, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Angles, MirrorTest,
                         ::testing::Values(Incidence{"HeadOn", {1.f, 0.f, 0.f}},
                                           Incidence{"Oblique30", {1.f, 0.f, 0.577f}},
                                           Incidence{"Oblique60", {1.f, 0.f, -1.732f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BounceTest, BouncinessOneFrictionZeroReflectsWithoutGameHelp) {
  Wall("wall", {3.f, 0.f, 0.f}, {0.2f, 2.f, 40.f});
  const glm::vec3 in = glm::normalize(glm::vec3(1.f, 0.f, 1.f)) * 12.f;
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.3f, in);
  Steps(30);
  const glm::vec3 out = Body(ball).velocity();
  EXPECT_NEAR(out.x, -in.x, 0.05f * 12.f);
  EXPECT_NEAR(out.z, in.z, 1e-4f);  // no friction: the tangential part is untouched
  EXPECT_EQ(Log(ball).Count("collision", "wall"), 1);
  EXPECT_EQ(Log(*scene().FindNode("wall")).Count("collision", "ball"), 1);
}

TEST_F(BounceTest, CollisionReportsNormalFacingTheReceiverAndTheOtherBody) {
  Wall("wall", {3.f, 0.f, 0.f}, {0.2f, 2.f, 40.f});
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.3f, {12.f, 0.f, 0.f});
  Steps(30);
  ASSERT_EQ(Log(ball).collisions.size(), 1u);
  const Collision& onBall = Log(ball).collisions[0];
  ASSERT_GE(onBall.contactCount, 1);
  EXPECT_NEAR(onBall.contacts[0].normal.x, -1.f, 1e-4f);
  EXPECT_NEAR(onBall.contacts[0].point.x, 2.9f, 0.02f);
  EXPECT_EQ(onBall.rigidbody, nullptr);

  Node& wall = *scene().FindNode("wall");
  ASSERT_EQ(Log(wall).collisions.size(), 1u);
  const Collision& onWall = Log(wall).collisions[0];
  EXPECT_NEAR(onWall.contacts[0].normal.x, 1.f, 1e-4f);
  EXPECT_EQ(onWall.rigidbody, &Body(ball));
  EXPECT_EQ(onWall.collider, ball.GetComponent<Collider>());
}

struct FastCase {
  const char* name;
  bool box;
  glm::vec3 direction;
};

class NoTunnelTest : public BounceTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(NoTunnelTest, FortyUnitsPerSecondNeverCrossesATenthThickWall) {
  const float wallX = 3.f;
  Wall("wall", {wallX, 0.f, 0.f}, {0.1f, 2.f, 80.f});
  Node& body = GetParam().box ? Box("body", {0.f, 0.f, 0.f}, glm::vec3(0.2f)) : Ball("body", {}, 0.1f, {});
  if (GetParam().box) {
    auto& rb = body.AddComponent<RigidBody>();
    rb.useGravity = false;
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb.SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    body.GetComponent<BoxCollider>()->material = scene().FindNode("wall")->GetComponent<BoxCollider>()->material;
  }
  Body(body).SetVelocity(glm::normalize(GetParam().direction) * 40.f);
  auto& keep = body.AddComponent<KeepSpeed>();
  keep.speed = 40.f;
  float maxX = -1e9f;
  for (int i = 0; i < 25; ++i) {  // 0.5 s: one bounce
    Steps(1);
    maxX = std::max(maxX, body.position().x);
  }
  EXPECT_LT(maxX, wallX - 0.05f);
  EXPECT_LT(Body(body).velocity().x, 0.f);
  EXPECT_EQ(keep.hits, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, NoTunnelTest,
                         ::testing::Values(FastCase{"SphereHeadOn", false, {1.f, 0.f, 0.f}},
                                           FastCase{"SphereGlancing", false, {1.f, 0.f, 2.f}},
                                           FastCase{"BoxHeadOn", true, {1.f, 0.f, 0.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sweep that stops a fast body looks among the static solids of the
// layers the body meets and the kinematic objects: a kinematic wall stops it
// as a static one does, a wall on an ignored layer, static or kinematic, lets
// it through.
TEST_F(BounceTest, AFastBallIsStoppedByAKinematicWallAndNotByAnIgnoredOne) {
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Unit"), LayerMask::NameToLayer("Zone"));
  Node& ignored = Wall("ignored", {2.f, 0.f, 0.f}, {0.1f, 2.f, 80.f});
  ignored.SetLayer(LayerMask::NameToLayer("Zone"));
  Node& ignoredMoving = Wall("ignoredMoving", {3.5f, 0.f, 0.f}, {0.1f, 2.f, 80.f});
  ignoredMoving.SetLayer(LayerMask::NameToLayer("Zone"));
  ignoredMoving.AddComponent<RigidBody>().SetKinematic(true);
  Node& moving = Wall("moving", {5.f, 0.f, 0.f}, {0.1f, 2.f, 80.f});
  auto& rb = moving.AddComponent<RigidBody>();
  rb.SetKinematic(true);
  Node& body = Ball("body", {}, 0.1f, {}, CollisionDetectionMode::ContinuousDynamic, "Unit");
  Body(body).SetVelocity({40.f, 0.f, 0.f});
  auto& keep = body.AddComponent<KeepSpeed>();
  keep.speed = 40.f;
  float maxX = -1e9f;
  for (int i = 0; i < 25; ++i) {
    Steps(1);
    maxX = std::max(maxX, body.position().x);
  }
  EXPECT_GT(maxX, 3.7f) << "through the walls on the ignored layer";
  EXPECT_LT(maxX, 5.f - 0.05f) << "stopped by the kinematic one";
  EXPECT_LT(Body(body).velocity().x, 0.f);
  EXPECT_EQ(keep.hits, 1);
}

TEST(PhysicMaterialCombine, HigherPriorityModeDecides) {
  struct Row {
    PhysicMaterialCombine a, b;
    float expected;
  };
  const Row rows[] = {
      {PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.5f},
      {PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average, 0.2f},
      {PhysicMaterialCombine::Average, PhysicMaterialCombine::Multiply, 0.16f},
      {PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Minimum, 0.8f},
      {PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Maximum, 0.8f},
  };
  for (const Row& r : rows) EXPECT_FLOAT_EQ(CombineMaterialValues(0.2f, r.a, 0.8f, r.b), r.expected);
}

TEST_F(BounceTest, BouncinessZeroWallStopsTheNormalMotion) {
  Node& wall = Box("wall", {3.f, 0.f, 0.f}, {0.2f, 2.f, 40.f});
  wall.GetComponent<BoxCollider>()->material.bounceCombine = PhysicMaterialCombine::Minimum;
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.3f, {12.f, 0.f, 0.f});
  Steps(30);
  EXPECT_NEAR(Body(ball).velocity().x, 0.f, 0.05f);
  EXPECT_NEAR(ball.position().x, 3.f - 0.1f - 0.3f, 0.02f);
}

}  // namespace
}  // namespace physicstest

namespace physicstest {
namespace {

// A body whose last free step ends a hair short of the wall is bounced by the
// solver inside its contact threshold; the game must still hear of it, or it
// cannot restore the speed the solver took away closing the gap.
class NearMissGapTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(NearMissGapTest, BounceFromJustShortOfTheWallStillReportsTheCollision) {
  const float gap = GetParam();
  const float radius = 0.35f, speed = 6.f, step = speed * 0.02f;
  // Inner face at z = 12; five free steps end with the front `gap` short of it.
  Wall("wall", {0.f, 0.f, 12.1f}, {20.f, 2.f, 0.2f});
  Node& ball = Ball("ball", {0.f, 0.f, 12.f - gap - radius - 5.f * step}, radius, {0.f, 0.f, speed});
  auto& keep = ball.AddComponent<KeepSpeed>();
  keep.speed = speed;
  Steps(12);
  EXPECT_EQ(keep.hits, 1);
  EXPECT_LT(Body(ball).velocity().z, 0.f);
  EXPECT_FLOAT_EQ(glm::length(Body(ball).velocity()), speed);
}

INSTANTIATE_TEST_SUITE_P(Gaps, NearMissGapTest, ::testing::Values(0.005f, 0.0100001f, 0.015f, 0.02f));

}  // namespace
}  // namespace physicstest
