// Trigger enter and exit: once per crossing, in the step of the crossing, for
// slow and fast bodies, and when the trigger leaves the world while occupied.
#include "platform/core/scene.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace plat;

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, EachTriggerOfARowReportsOneEnterAndOneExitInTheirSteps) {
  // Ball radius 0.25 at 5 units/s: 0.1 per step, starting 2.03 before the first box.
  const int count = 5;
  for (int i = 0; i < count; ++i) Box(Named("t", i), {i * 1.f, 0.f, 0.f}, glm::vec3(0.5f), true);
  Node& ball = Ball("ball", {-2.03f, 0.f, 0.f}, 0.25f, {5.f, 0.f, 0.f}, CollisionDetectionMode::Discrete);
  Steps(80);

  for (int i = 0; i < count; ++i) {
    const std::string name = Named("t", i);
    Node& t = *scene().FindNode(name);
    ASSERT_EQ(Log(t).entries.size(), 2u) << name;
    // Overlap starts once x >= i - 0.5 and ends once x > i + 0.5 (x = -2.03 + 0.1 k).
    EXPECT_EQ(Log(t).entries[0].kind, "enter");
    EXPECT_EQ(Log(t).entries[0].step, 16 + 10 * i) << name;
    EXPECT_EQ(Log(t).entries[1].kind, "exit");
    EXPECT_EQ(Log(t).entries[1].step, 26 + 10 * i) << name;
    EXPECT_EQ(Log(ball).Count("enter", name), 1);
    EXPECT_EQ(Log(ball).Count("exit", name), 1);
  }
  EXPECT_EQ(world().stats().triggerPairs, 0);
}

class FastTriggerTest : public TriggerTest, public ::testing::WithParamInterface<CollisionDetectionMode> {};

TEST_P(FastTriggerTest, ContinuousBodyCrossingWithinOneStepGetsEnterAndExitInThatStep) {
  // 40 units/s: 0.8 per step. Ball radius 0.1 against a 0.5 box overlaps for |x| < 0.35;
  // the ends of step 3 are x = -0.36 and x = 0.44, both outside.
  Box("gate", {0.f, 0.f, 0.f}, glm::vec3(0.5f), true);
  Node& ball = Ball("ball", {-1.96f, 0.f, 0.f}, 0.1f, {40.f, 0.f, 0.f}, GetParam());
  Steps(6);
  const auto& e = Log(ball).entries;
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].kind, "enter");
  EXPECT_EQ(e[1].kind, "exit");
  EXPECT_EQ(e[0].step, 3);
  EXPECT_EQ(e[1].step, 3);
  EXPECT_EQ(Log(*scene().FindNode("gate")).entries.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Modes, FastTriggerTest,
                         ::testing::Values(CollisionDetectionMode::Continuous,
                                           CollisionDetectionMode::ContinuousDynamic,
                                           CollisionDetectionMode::ContinuousSpeculative));

enum class BodyShape { Sphere, Box, Capsule };

class FastShapeTest : public TriggerTest, public ::testing::WithParamInterface<BodyShape> {};

TEST_P(FastShapeTest, EveryBodyShapeIsSweptThroughTheTrigger) {
  // Each shape reaches 0.1 ahead of its centre along x, like the 0.1 ball above.
  Box("gate", {0.f, 0.f, 0.f}, glm::vec3(0.5f), true);
  Node& n = scene().CreateNode("body");
  n.SetPosition({-1.96f, 0.f, 0.f});
  switch (GetParam()) {
    case BodyShape::Sphere: n.AddComponent<SphereCollider>().radius = 0.1f; break;
    case BodyShape::Box: n.AddComponent<BoxCollider>().size = glm::vec3(0.2f); break;
    case BodyShape::Capsule: {
      auto& c = n.AddComponent<CapsuleCollider>();
      c.radius = 0.1f;
      c.height = 1.f;
      c.direction = 2;
      break;
    }
  }
  auto& rb = n.AddComponent<RigidBody>();
  rb.useGravity = false;
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb.SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  rb.SetVelocity({40.f, 0.f, 0.f});
  auto& log = n.AddComponent<ContactLog>();
  Steps(6);
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].kind, "enter");
  EXPECT_EQ(log.entries[1].kind, "exit");
  EXPECT_EQ(log.entries[0].step, 3);
  EXPECT_EQ(log.entries[1].step, 3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FastShapeTest,
                         ::testing::Values(BodyShape::Sphere, BodyShape::Box, BodyShape::Capsule));

TEST_F(TriggerTest, FastBodyThroughAGridOfSmallTriggersReportsEveryCrossedOneOnce) {
  // Triggers every 0.5 along x; the body crosses two or three per step.
  const int count = 40;
  for (int i = 0; i < count; ++i) Box(Named("g", i), {i * 0.5f, 0.f, 0.f}, glm::vec3(0.5f), true);
  Node& ball = Ball("ball", {-1.f, 0.f, 0.f}, 0.1f, {40.f, 0.f, 0.f});
  Steps(40);
  for (int i = 0; i < count; ++i) {
    const std::string name = Named("g", i);
    EXPECT_EQ(Log(ball).Count("enter", name), 1) << name;
    EXPECT_EQ(Log(ball).Count("exit", name), 1) << name;
  }
}

enum class Removal { DisableCollider, DeactivateNode, DestroyImmediate, DestroyAtFrameEnd };

class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(TriggerRemovalTest, BodyInsideGetsOneExitWhenTheTriggerLeaves) {
  Node& zone = Box("zone", {0.f, 0.f, 0.f}, glm::vec3(2.f), true);
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {});
  Steps(2);
  ASSERT_EQ(Log(ball).Count("enter", "zone"), 1);

  switch (GetParam()) {
    case Removal::DisableCollider: zone.GetComponent<BoxCollider>()->SetEnabled(false); break;
    case Removal::DeactivateNode: zone.SetActive(false); break;
    case Removal::DestroyImmediate: scene().DestroyImmediate(&zone); break;
    case Removal::DestroyAtFrameEnd: scene().Destroy(&zone); break;
  }
  Steps(3);
  EXPECT_EQ(Log(ball).Count("exit", "zone"), 1);
  EXPECT_EQ(Log(ball).Count("enter", "zone"), 1);
  EXPECT_EQ(world().stats().triggerPairs, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerRemovalTest,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateNode,
                                           Removal::DestroyImmediate, Removal::DestroyAtFrameEnd));

TEST_F(TriggerTest, ReEnabledTriggerEntersAgain) {
  Node& zone = Box("zone", {0.f, 0.f, 0.f}, glm::vec3(2.f), true);
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {});
  Steps(2);
  zone.GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(2);
  zone.GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(Log(ball).Count("enter", "zone"), 2);
  EXPECT_EQ(Log(ball).Count("exit", "zone"), 1);
  EXPECT_EQ(Log(zone).Count("enter", "ball"), 2);
}

TEST_F(TriggerTest, DisabledBodyColliderSendsTheExitToTheTrigger) {
  Node& zone = Box("zone", {0.f, 0.f, 0.f}, glm::vec3(2.f), true);
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {});
  Steps(2);
  ball.GetComponent<SphereCollider>()->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(Log(zone).Count("exit", "ball"), 1);
  // The ball's own log still runs (only its collider is off), so it hears its exit too.
  EXPECT_EQ(Log(ball).Count("exit", "zone"), 1);
}

TEST_F(TriggerTest, HandlerDestroyingTheOtherObjectDuringDeliveryIsSafe) {
  // Two triggers entered in the same step; entering the first destroys the second.
  Box("a", {0.f, 0.f, 0.f}, glm::vec3(1.f), true);
  Box("b", {0.f, 0.f, 0.2f}, glm::vec3(1.f), true);
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {});
  Log(ball).onEnter = [this](Collider& other) {
    Node* a = scene().FindNode("a");
    Node* b = scene().FindNode("b");
    scene().DestroyImmediate(other.GetNode() == a ? b : a);
  };
  Steps(3);
  EXPECT_EQ(Log(ball).Count("enter"), 1);
  EXPECT_EQ(Log(ball).Count("exit"), 0);  // the survivor is still occupied
  EXPECT_EQ(scene().FindNode("a") == nullptr, scene().FindNode("b") != nullptr);
}

TEST_F(TriggerTest, HandlerDestroyingTheTriggerItEnteredGetsTheExit) {
  Box("mine", {0.f, 0.f, 0.f}, glm::vec3(1.f), true);
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {});
  Log(ball).onEnter = [this](Collider& other) { scene().DestroyImmediate(other.GetNode()); };
  Steps(3);
  EXPECT_EQ(Log(ball).Count("enter", "mine"), 1);
  EXPECT_EQ(Log(ball).Count("exit", "mine"), 1);
  EXPECT_EQ(scene().FindNode("mine"), nullptr);
}

TEST_F(TriggerTest, HandlerDestroyingItsOwnBodyStopsFurtherDeliveries) {
  Box("a", {0.f, 0.f, 0.f}, glm::vec3(1.f), true);
  Box("b", {0.f, 0.f, 0.2f}, glm::vec3(1.f), true);
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {});
  int enters = 0;
  Log(ball).onEnter = [this, &ball, &enters](Collider&) {
    ++enters;
    scene().DestroyImmediate(&ball);
  };
  Steps(3);
  EXPECT_EQ(enters, 1);
  // Each trigger's own component heard at most its enter and then the removal exit.
  for (const char* name : {"a", "b"}) {
    const ContactLog& log = Log(*scene().FindNode(name));
    EXPECT_EQ(log.Count("enter"), log.Count("exit")) << name;
  }
}

TEST_F(TriggerTest, CollisionHandlerDisablingTheOtherColliderIsSafe) {
  // Like a crushed gemstone: the body's collision turns the stone's collider
  // off and puts back the heading the bounce took away.
  Box("stone", {2.f, 0.f, 0.f}, glm::vec3(1.f));
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {10.f, 0.f, 0.f});
  Log(ball).onCollision = [&ball](const Collision& c) {
    c.collider->SetEnabled(false);
    Body(ball).SetVelocity({10.f, 0.f, 0.f});
  };
  Steps(30);
  EXPECT_EQ(Log(ball).Count("collision", "stone"), 1);
  EXPECT_GT(ball.position().x, 3.f);  // passed where the stone was
}

TEST_F(TriggerTest, TriggerOnAnIgnoredLayerStaysSilent) {
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Unit"), LayerMask::NameToLayer("Block"));
  Box("block", {0.f, 0.f, 0.f}, glm::vec3(1.f), true, "Block");
  Box("zone", {0.f, 0.f, 0.f}, glm::vec3(1.f), true, "Zone");
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {}, CollisionDetectionMode::Discrete, "Unit");
  Steps(2);
  EXPECT_EQ(Log(ball).Count("enter", "block"), 0);
  EXPECT_EQ(Log(ball).Count("enter", "zone"), 1);
}

// Probes look for triggers by layer: a trigger put on another layer at run
// time, moved or not, is met on its new layer and no longer on its old one.
TEST_F(TriggerTest, ATriggerMovedToAnotherLayerIsMetThereAtTheNextStep) {
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Unit"), LayerMask::NameToLayer("Block"));
  Node& block = Box("block", {0.f, 0.f, 0.f}, glm::vec3(1.f), true, "Block");
  Node& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.25f, {}, CollisionDetectionMode::Discrete, "Unit");
  Node& shot = scene().CreateNode("shot");
  shot.SetLayer(LayerMask::NameToLayer("Block"));
  shot.SetPosition({0.f, 0.f, 0.f});
  auto& sphere = shot.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 0.2f;
  shot.AddComponent<RigidBody>().useGravity = false;
  Steps(2);
  EXPECT_EQ(Log(ball).Count("enter"), 0);
  block.SetLayer(LayerMask::NameToLayer("Zone"));
  shot.SetLayer(LayerMask::NameToLayer("Default"));
  Steps(1);
  EXPECT_EQ(Log(ball).Count("enter", "block"), 1);
  EXPECT_EQ(Log(ball).Count("enter", "shot"), 1);
  block.SetLayer(LayerMask::NameToLayer("Block"));
  Steps(1);
  EXPECT_EQ(Log(ball).Count("exit", "block"), 1);
  EXPECT_EQ(Log(ball).Count("exit", "shot"), 0);
}

TEST_F(TriggerTest, TriggerRidingOnABodyFindsStaticSolidsAndTriggers) {
  Box("wall", {2.f, 0.f, 0.f}, glm::vec3(1.f));
  Box("zone", {4.f, 0.f, 0.f}, glm::vec3(1.f), true);
  Node& shot = scene().CreateNode("shot");
  auto& sphere = shot.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 0.2f;
  auto& rb = shot.AddComponent<RigidBody>();
  rb.useGravity = false;
  rb.SetVelocity({5.f, 0.f, 0.f});
  auto& log = shot.AddComponent<ContactLog>();
  Steps(60);
  EXPECT_EQ(log.Count("enter", "wall"), 1);
  EXPECT_EQ(log.Count("exit", "wall"), 1);
  EXPECT_EQ(log.Count("enter", "zone"), 1);
  EXPECT_EQ(Log(*scene().FindNode("wall")).Count("enter", "shot"), 1);
  EXPECT_GT(shot.position().x, 5.f);  // a trigger body flies through
}

// The broadphase keeps the objects that moved lately apart from the resting
// ones (static blocks, sleeping bodies); a shot finds what it touches in
// either, and a fast shot nothing it only passes near.
TEST_F(TriggerTest, FastShotFindsWhatItTouchesWhereverTheBroadphaseKeepsIt) {
  struct Target {
    const char* name;
    glm::vec3 position;
    bool touched;
  };
  // The shot (radius 0.2) flies along z = 0; targets are spheres of radius 0.3.
  const Target targets[] = {
      {"sleeper", {0.f, 0.f, 0.f}, true},
      {"sleeperBeside", {2.f, 0.f, 0.52f}, false},
      {"sleeperGrazed", {4.f, 0.f, 0.45f}, true},
      {"standing", {6.f, 0.f, 0.f}, true},
      {"movedBlock", {8.f, 0.f, 3.f}, true},  // moved onto the path just before the shot arrives
      {"block", {10.f, 0.f, 0.f}, true},
      {"blockBeside", {12.f, 0.f, 0.56f}, false},
  };
  for (const Target& t : targets) {
    if (std::string(t.name).starts_with("sleeper")) {
      Ball(t.name, t.position, 0.3f, glm::vec3(0.f));
    } else if (std::string(t.name) == "standing") {
      Node& n = Ball(t.name, t.position, 0.3f, glm::vec3(0.f));
      Body(n).SetKinematic(true);
    } else {
      Node& n = scene().CreateNode(t.name);
      n.SetPosition(t.position);
      n.AddComponent<SphereCollider>().radius = 0.3f;
      n.AddComponent<ContactLog>();
    }
  }
  Node& shot = scene().CreateNode("shot");
  shot.SetPosition({-40.f, 0.f, 0.f});
  auto& sphere = shot.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 0.2f;
  auto& rb = shot.AddComponent<RigidBody>();
  rb.useGravity = false;
  rb.SetVelocity({10.f, 0.f, 0.f});
  auto& log = shot.AddComponent<ContactLog>();
  Steps(150);  // long enough for the resting balls to fall asleep before the shot comes
  ASSERT_TRUE(Body(*scene().FindNode("sleeper")).IsSleeping());
  ASSERT_LT(shot.position().x, -0.6f);
  scene().FindNode("movedBlock")->SetPosition({8.f, 0.f, 0.f});
  Steps(150);
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(log.Count("enter", t.name), t.touched ? 1 : 0);
    EXPECT_EQ(Log(*scene().FindNode(t.name)).Count("enter", "shot"), t.touched ? 1 : 0);
  }
}

TEST_F(TriggerTest, StaticTriggersDoNotReportEachOther) {
  Box("a", {0.f, 0.f, 0.f}, glm::vec3(1.f), true);
  Box("b", {0.f, 0.f, 0.f}, glm::vec3(1.f));
  Steps(3);
  EXPECT_TRUE(Log(*scene().FindNode("a")).entries.empty());
  EXPECT_TRUE(Log(*scene().FindNode("b")).entries.empty());
}

}  // namespace
}  // namespace physicstest
