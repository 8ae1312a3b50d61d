// Rigid bodies: gravity, plane constraints, forces and impulses, kinematic
// following, write-back to nodes and bodies joining or leaving colliders.
#include "platform/core/scene.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace plat;

// Every test here builds its bodies with Free and reads them back through the node or Body. One
// step lasts 0.02 s, so expected positions are speed times 0.02 times the number of steps.
class RigidBodyTest : public PhysicsTest {
 protected:
  // Angular drag is cleared so that no spin is damped away. The 0.25 radius matters to callers
  // that rest the body on a floor or push at its surface.
  Node& Free(const std::string& name, glm::vec3 position) {
    Node& n = scene().CreateNode(name);
    n.SetPosition(position);
    n.AddComponent<SphereCollider>().radius = 0.25f;
    auto& rb = n.AddComponent<RigidBody>();
    rb.angularDrag = 0.f;
    return n;
  }
};

TEST_F(RigidBodyTest, GravityPullsOnlyBodiesThatUseIt) {
  Node& falling = Free("falling", {0.f, 10.f, 0.f});
  Node& floating = Free("floating", {3.f, 10.f, 0.f});
  Body(floating).useGravity = false;
  Steps(50);  // 1 s
  // The ideal fall is 4.905. Bullet updates the velocity before the position, so 50 steps add up
  // to about 5.003, some 0.1 lower, which the 0.15 tolerance allows for. The speed has no such
  // error.
  EXPECT_NEAR(falling.position().y, 10.f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(Body(falling).velocity().y, -9.81f, 1e-3f);
  EXPECT_FLOAT_EQ(floating.position().y, 10.f);
}

TEST_F(RigidBodyTest, WorldGravityChangeReachesExistingBodies) {
  Node& n = Free("n", {0.f, 0.f, 0.f});
  // The body has to be in the world before gravity changes, or the test would only cover bodies
  // created afterwards.
  Steps(1);
  Physics::SetGravity({0.f, 0.f, 0.f});
  EXPECT_EQ(Physics::gravity(), glm::vec3(0.f));
  // The first step left a fall speed of about 0.2 (9.81 x 0.02). It is cleared so that any speed
  // found later could only come from gravity.
  Body(n).SetVelocity({0.f, 0.f, 0.f});
  Steps(10);
  EXPECT_NEAR(n.position().y, Body(n).position().y, 1e-6f);
  EXPECT_FLOAT_EQ(Body(n).velocity().y, 0.f);
}

TEST_F(RigidBodyTest, FrozenHeightKeepsTheBodyInTheBoardPlane) {
  Node& n = Free("n", {0.f, 0.5f, 0.f});
  Body(n).constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  Body(n).SetVelocity({3.f, 5.f, 1.f});  // the frozen axis is dropped
  EXPECT_FLOAT_EQ(Body(n).velocity().y, 0.f);
  // Gravity stays on for this body, so the frozen axis must hold against it for a full second as
  // well as against the velocity set above.
  Steps(50);
  EXPECT_FLOAT_EQ(n.position().y, 0.5f);
  EXPECT_NEAR(n.position().x, 3.f, 1e-3f);
  EXPECT_NEAR(n.position().z, 1.f, 1e-3f);
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // mass 2, push 4 along x, one step of 0.02 s
};

class ForceModeTest : public RigidBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeChangesTheVelocityByItsRule) {
  Node& n = Free("n", {0.f, 0.f, 0.f});
  Body(n).useGravity = false;
  Body(n).mass = 2.f;
  Steps(1);
  Body(n).AddForce({4.f, 0.f, 0.f}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(Body(n).velocity().x, GetParam().expectedSpeed, 1e-4f);
  Steps(1);  // forces do not carry over to the next step
  EXPECT_NEAR(Body(n).velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Only Force and Impulse divide by the mass, and only Force and Acceleration scale with the step:
// 0.04, 0.08, 2 and 4 in this order.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 4.f / 2.f * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 4.f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 4.f / 2.f},
                                           ForceCase{ForceMode::VelocityChange, 4.f}));

TEST_F(RigidBodyTest, ImpulseAtAnOffCentrePointAlsoSpins) {
  Node& n = Free("n", {0.f, 0.f, 0.f});
  Body(n).useGravity = false;
  Steps(1);
  Body(n).AddForceAtPosition({0.f, 0.f, 1.f}, {0.25f, 0.f, 0.f}, ForceMode::Impulse);
  // No step runs between the push and these checks, so the impulse must show in the velocities at
  // once. A speed of 1 from an impulse of 1 relies on the default mass being 1.
  EXPECT_NEAR(Body(n).velocity().z, 1.f, 1e-5f);
  EXPECT_LT(Body(n).angularVelocity().y, -0.1f);  // r x F = (0.25,0,0) x (0,0,1) points down
}

TEST_F(RigidBodyTest, DynamicBodyWritesItsPlacementBackAndHonoursATeleport) {
  Node& n = Free("n", {0.f, 0.f, 0.f});
  Body(n).useGravity = false;
  Body(n).SetVelocity({1.f, 0.f, 0.f});
  Steps(10);
  EXPECT_NEAR(n.position().x, 0.2f, 1e-4f);
  // Only the node is moved. The next step must carry that place into the body instead of
  // overwriting it with the simulated one, and keep the velocity: -5 + 10 x 0.02 x 1 = -4.8.
  n.SetPosition({-5.f, 0.f, 0.f});  // game code places the body
  Steps(10);
  EXPECT_NEAR(n.position().x, -4.8f, 1e-4f);
  EXPECT_NEAR(Body(n).position().x, -4.8f, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsNodeAndPushesDynamicOnes) {
  Node& pusher = Box("pusher", {0.f, 0.f, 0.f}, glm::vec3(1.f));
  pusher.AddComponent<RigidBody>().SetKinematic(true);
  Node& ball = Free("ball", {1.5f, 0.f, 0.f});
  Body(ball).useGravity = false;
  for (int i = 1; i <= 60; ++i) {
    pusher.SetPosition({i * 0.05f, 0.f, 0.f});
    Frames(1);
  }
  EXPECT_NEAR(pusher.position().x, 3.f, 1e-6f);
  // The pusher is 1 wide, so its front face ends at 3.5. A ball left behind or passed through
  // would have its centre short of that.
  EXPECT_GT(ball.position().x, 3.5f);
  EXPECT_GT(Body(ball).velocity().x, 0.5f);
}

TEST_F(RigidBodyTest, KinematicMovePositionMovesNodeDuringTheStep) {
  Node& n = Box("n", {0.f, 0.f, 0.f}, glm::vec3(1.f));
  auto& rb = n.AddComponent<RigidBody>();
  rb.SetKinematic(true);
  Steps(1);
  rb.MovePosition({2.f, 0.f, 0.f});
  // MovePosition only sets a target; the node stays where it is until the step runs.
  EXPECT_FLOAT_EQ(n.position().x, 0.f);
  Steps(1);
  EXPECT_FLOAT_EQ(n.position().x, 2.f);
  // The velocity of a kinematic body is derived from its move: 2 units in one 0.02 s step is 100.
  EXPECT_NEAR(rb.velocity().x, 2.f / 0.02f, 1e-2f);
}

TEST_F(RigidBodyTest, SwitchingKinematicOffLetsTheBodyFlyAgain) {
  Node& n = Free("n", {0.f, 0.f, 0.f});
  Body(n).useGravity = false;
  Body(n).SetKinematic(true);
  Body(n).SetVelocity({5.f, 0.f, 0.f});  // ignored while kinematic
  Steps(5);
  EXPECT_FLOAT_EQ(n.position().x, 0.f);
  Body(n).SetKinematic(false);
  // This step also shows that the velocity set while kinematic was dropped and not stored. Had it
  // come back, the body would gain 0.1 here and end at 0.6 instead of 0.5.
  Steps(1);
  Body(n).SetVelocity({5.f, 0.f, 0.f});
  Steps(5);
  EXPECT_NEAR(n.position().x, 0.5f, 1e-4f);
}

TEST_F(RigidBodyTest, DragSlowsTheBody) {
  Node& n = Free("n", {0.f, 0.f, 0.f});
  Body(n).useGravity = false;
  Body(n).drag = 0.5f;
  Body(n).SetVelocity({4.f, 0.f, 0.f});
  Steps(50);
  // The band accepts either usual form of damping: losing 1% per step leaves 4 x 0.99^50, about
  // 2.42, and halving each second leaves 2.
  EXPECT_LT(Body(n).velocity().x, 2.5f);
  EXPECT_GT(Body(n).velocity().x, 1.5f);
}

TEST_F(RigidBodyTest, BodyAddedOrRemovedChangesWhetherItsCollidersMove) {
  Node& n = Box("n", {0.f, 0.f, 0.f}, glm::vec3(1.f));
  // The collider enters the world as a static one first, so adding the body has to convert it.
  Steps(1);
  auto& rb = n.AddComponent<RigidBody>();
  rb.useGravity = false;
  rb.SetVelocity({0.f, 0.f, 5.f});
  EXPECT_EQ(n.GetComponent<Collider>()->attachedRigidbody(), &rb);
  Steps(10);
  EXPECT_NEAR(n.position().z, 1.f, 1e-4f);
  // The reference rb is dead after this call and must not be used below.
  scene().DestroyImmediate(&rb);
  EXPECT_EQ(n.GetComponent<Collider>()->attachedRigidbody(), nullptr);
  Steps(10);
  EXPECT_NEAR(n.position().z, 1.f, 1e-4f);  // static again: stays put but is still found
  RaycastHit hit;
  // The ray comes down at z = 1, where the body carried the box. A box still filed at its starting
  // place reaches only z = 0.5 and would be missed.
  EXPECT_TRUE(Physics::Raycast(Ray{{0.f, 10.f, 1.f}, {0.f, -1.f, 0.f}}, hit));
  EXPECT_EQ(world().stats().bodies, 0);
}

// The step writes a body's placement to its node in world terms, whatever its
// parent does between steps: moved, turned or swapped for another.
TEST_F(RigidBodyTest, BodyUnderAParentWritesBackInWorldTermsAsTheParentMoves) {
  Node& parent = scene().CreateNode("parent");
  parent.SetPosition({3.f, 0.f, 1.f});
  parent.SetRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0.f, 1.f, 0.f)));
  // With a parent that is scaled, turned and shifted, writing world values as local ones would
  // give a visibly wrong place.
  parent.SetLocalScale(glm::vec3(2.f));
  Node& other = scene().CreateNode("other");
  other.SetPosition({-4.f, 0.f, 0.f});
  Node& n = Free("n", {0.f, 0.f, 0.f});
  n.SetParent(&parent, true);
  Body(n).useGravity = false;
  Body(n).constraints = RigidbodyConstraints::FreezeRotation;
  Body(n).SetVelocity({1.f, 0.f, 0.f});
  Steps(10);
  const auto expectAt = [&](glm::vec3 p) {
    EXPECT_NEAR(n.position().x, p.x, 1e-4f);
    EXPECT_NEAR(n.position().y, p.y, 1e-4f);
    EXPECT_NEAR(n.position().z, p.z, 1e-4f);
  };
  expectAt({0.2f, 0.f, 0.f});
  EXPECT_NEAR(std::abs(n.rotation().w), 1.f, 1e-5f);  // its own (world) rotation, not the parent's

  // A parent's move reaches the body as a teleport: z gains 2, while the velocity adds another 0.2
  // along x.
  parent.SetPosition(parent.position() + glm::vec3(0.f, 0.f, 2.f));  // carries the body along
  Steps(10);
  expectAt({0.4f, 0.f, 2.f});

  parent.SetRotation(glm::angleAxis(glm::radians(120.f), glm::vec3(0.f, 1.f, 0.f)));
  // Turning the parent swings the child round it, so the starting place is read after the turn.
  // The velocity stays along world x, not along the parent's new axes.
  const glm::vec3 turned = n.position();
  const glm::quat turnedRotation = n.rotation();
  Steps(10);
  expectAt(turned + glm::vec3(0.2f, 0.f, 0.f));
  // The absolute value is taken because q and -q are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(n.rotation(), turnedRotation)), 1.f, 1e-5f);

  n.SetParent(&other, true);
  Steps(10);
  expectAt(turned + glm::vec3(0.4f, 0.f, 0.f));
  n.SetParent(nullptr, true);
  Steps(10);
  expectAt(turned + glm::vec3(0.6f, 0.f, 0.f));
}

// The body a collider belongs to is the nearest active and enabled one on its
// node or above, the first one of a node with several.
TEST_F(RigidBodyTest, AttachedBodyIsTheNearestActiveOneAbove) {
  Node& top = scene().CreateNode("top");
  auto& topBody = top.AddComponent<RigidBody>();
  Node& middle = scene().CreateNode("middle", &top);
  middle.AddComponent<BoxCollider>();  // other components are passed by
  Node& leaf = scene().CreateNode("leaf", &middle);
  auto& collider = leaf.AddComponent<SphereCollider>();
  Node& elsewhere = scene().CreateNode("elsewhere");
  auto& elsewhereBody = elsewhere.AddComponent<RigidBody>();
  EXPECT_EQ(collider.attachedRigidbody(), &topBody);

  auto& middleBody = middle.AddComponent<RigidBody>();
  auto& secondBody = middle.AddComponent<RigidBody>();
  EXPECT_EQ(collider.attachedRigidbody(), &middleBody) << "the nearer node's first body";
  // The second body is still enabled here, yet the lookup goes up to the parent: only a node's
  // first body is considered. No step runs in this test, so each answer must follow the scene
  // change alone.
  middleBody.SetEnabled(false);
  EXPECT_EQ(collider.attachedRigidbody(), &topBody) << "a disabled first body hands over to the parent";
  scene().DestroyImmediate(&middleBody);
  EXPECT_EQ(collider.attachedRigidbody(), &secondBody) << "gone, the next one is the first";
  // Middle is a child of top and goes inactive with it, so secondBody does not count either.
  top.SetActive(false);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr) << "none active";
  top.SetActive(true);
  leaf.SetParent(&elsewhere, true);
  EXPECT_EQ(collider.attachedRigidbody(), &elsewhereBody) << "moved under another body";
  auto& own = leaf.AddComponent<RigidBody>();
  EXPECT_EQ(collider.attachedRigidbody(), &own) << "its own node's body first";
  leaf.SetParent(nullptr, true);
  scene().DestroyImmediate(&own);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr) << "static";
}

TEST_F(RigidBodyTest, InactiveBodyKeepsItsVelocityForWhenItReturns) {
  Node& n = Free("n", {0.f, 0.f, 0.f});
  Body(n).useGravity = false;
  Body(n).SetVelocity({2.f, 0.f, 0.f});
  Steps(5);
  n.SetActive(false);
  // These steps must not move the node: it stays at 5 x 0.02 x 2 = 0.2, and the last five steps
  // add the same again.
  Steps(5);
  EXPECT_NEAR(n.position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(Body(n).velocity().x, 2.f, 1e-5f);
  n.SetActive(true);
  Steps(5);
  EXPECT_NEAR(n.position().x, 0.4f, 1e-4f);
}

TEST_F(RigidBodyTest, SleepingBodyWakesWhenGivenAVelocity) {
  Node& floor = Box("floor", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  Node& n = Free("n", {0.f, 0.25f, 0.f});
  (void)floor;
  Steps(200);  // 4 s at rest on the floor
  EXPECT_TRUE(Body(n).IsSleeping());
  Body(n).SetVelocity({1.f, 0.f, 0.f});
  // Checked before any step, because Bullet does not move a sleeping body: the velocity itself has
  // to wake it. Unhindered it would travel 0.2, so 0.1 leaves room for friction.
  EXPECT_FALSE(Body(n).IsSleeping());
  Steps(10);
  EXPECT_GT(n.position().x, 0.1f);
}

}  // namespace
}  // namespace physicstest
