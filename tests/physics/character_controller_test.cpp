// The capsule mover: walking on a floor, sliding along walls, reporting what
// it touched, and setting off triggers.
#include "platform/core/scene.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace plat;

// Walks its controller every frame, as a player script does.
class Walker : public Component {
 public:
  // Units per second: 2 along x carries the walker about 2 units in a one second run.
  glm::vec3 speed{0.f};
  bool grounded = false;
  // The node must already hold a CharacterController, as the pointer is used unchecked. The result
  // is overwritten each frame, so grounded tells only about the latest move.
  void Update() override { grounded = node().GetComponent<CharacterController>()->SimpleMove(speed); }
};

class CharacterControllerTest : public PhysicsTest {
 protected:
  // Builds the player with its feet at the given point, so tests can reason from floor height 0.
  // The contact log goes on the same node to record trigger events, while hits reported by the
  // controller itself collect in touched, oldest first. A test that sets its own onColliderHit
  // replaces that collecting.
  CharacterController& Character(glm::vec3 feet) {
    Node& n = scene().CreateNode("player");
    n.SetPosition(feet + glm::vec3(0.f, 1.f, 0.f));  // capsule 2 high, node at its centre
    hits_ = &n.AddComponent<ContactLog>();
    auto& cc = n.AddComponent<CharacterController>();
    cc.onColliderHit = [this](const ControllerColliderHit& hit) { touched.push_back(hit); };
    return cc;
  }
  std::vector<ControllerColliderHit> touched;
  ContactLog* hits_ = nullptr;
};

TEST_F(CharacterControllerTest, SimpleMoveWalksAlongTheFloorAndStaysGrounded) {
  // Centred at -0.5 and 1 thick, so its top face lies at y = 0.
  Node& floor = Box("floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
  CharacterController& cc = Character({0.f, 0.3f, 0.f});  // starts a little above the floor
  auto& walker = cc.node().AddComponent<Walker>();
  walker.speed = {2.f, 0.f, 0.f};
  Run(1.0);
  EXPECT_TRUE(walker.grounded);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.node().position().x, 2.f, 0.1f);
  // The capsule comes to rest one skin width above the floor: top face 0, plus half the height 1,
  // plus skinWidth.
  EXPECT_NEAR(cc.node().position().y, 1.f + cc.skinWidth, 0.02f);
  EXPECT_NEAR(cc.velocity().x, 2.f, 0.05f);
  ASSERT_FALSE(touched.empty());
  EXPECT_EQ(touched.back().collider, floor.GetComponent<Collider>());
  EXPECT_EQ(touched.back().node(), &floor);
  EXPECT_GT(touched.back().normal.y, 0.99f);
}

TEST_F(CharacterControllerTest, MoveIntoAWallSlidesAlongIt) {
  Node& wall = Box("wall", {2.f, 1.f, 0.f}, {0.2f, 4.f, 40.f});
  CharacterController& cc = Character({0.f, 0.f, 0.f});
  int flags = 0;
  for (int i = 0; i < 60; ++i) {
    flags |= cc.Move({0.1f, 0.f, 0.1f});
    Frames(1);
  }
  const glm::vec3 p = cc.node().position();
  // The wall's near face is at 2 - 0.1 = 1.9. The capsule's centre stays a radius and a skin width
  // short of it.
  EXPECT_NEAR(p.x, 2.f - 0.1f - cc.radius - cc.skinWidth, 1e-3f);
  EXPECT_NEAR(p.z, 6.f, 0.05f);  // the part of the motion along the wall is kept
  // The flags of all 60 moves are joined, so one sideways contact is enough. The scene has no
  // floor, hence the controller must not report itself grounded.
  EXPECT_TRUE(flags & CollisionFlags::Sides);
  EXPECT_FALSE(cc.isGrounded());
  ASSERT_FALSE(touched.empty());
  EXPECT_EQ(touched.front().collider, wall.GetComponent<Collider>());
  EXPECT_NEAR(touched.front().normal.x, -1.f, 1e-3f);
}

TEST_F(CharacterControllerTest, MoveIntoACornerStopsAtBothWalls) {
  Box("wallX", {2.f, 1.f, 0.f}, {0.2f, 4.f, 40.f});
  Box("wallZ", {0.f, 1.f, 2.f}, {40.f, 4.f, 0.2f});
  CharacterController& cc = Character({0.f, 0.f, 0.f});
  // No frames run between the moves, so each must take effect at once and start where the last one
  // ended. Unhindered they would add up to 6 on both axes, well past the faces at 1.9.
  for (int i = 0; i < 60; ++i) cc.Move({0.1f, 0.f, 0.1f});
  const glm::vec3 p = cc.node().position();
  for (float v : {p.x, p.z}) {
    // On each axis the gap between capsule and wall must lie between one and two skin widths: the
    // upper bound catches sinking in, the lower one stopping too early.
    EXPECT_LE(v, 1.9f - cc.radius - cc.skinWidth + 1e-3f);
    EXPECT_GT(v, 1.9f - cc.radius - 2.f * cc.skinWidth);
  }
}

TEST_F(CharacterControllerTest, WalkingIntoATriggerSetsItOff) {
  Box("floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
  // The trigger spans x from 1.25 to 1.75. At speed 2 the player covers about 3 units in 1.5 s, so
  // it goes in and comes out again, which should give exactly one enter and one exit.
  Node& coin = Box("coin", {1.5f, 1.f, 0.f}, glm::vec3(0.5f), true);
  CharacterController& cc = Character({0.f, 0.f, 0.f});
  cc.node().AddComponent<Walker>().speed = {2.f, 0.f, 0.f};
  Run(1.5);
  EXPECT_EQ(Log(coin).Count("enter", "player"), 1);
  EXPECT_EQ(Log(coin).Count("exit", "player"), 1);
  EXPECT_EQ(hits_->Count("enter", "coin"), 1);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
  CharacterController& cc = Character({0.f, 0.f, 0.f});
  cc.SetEnabled(false);
  // Without the SetEnabled call this move would go a full unit along x, as nothing stands in the
  // way.
  EXPECT_EQ(cc.Move({1.f, 0.f, 0.f}), CollisionFlags::None);
  EXPECT_FLOAT_EQ(cc.node().position().x, 0.f);
}

TEST_F(CharacterControllerTest, HitHandlerDestroyingTheControllerIsSafe) {
  Box("wall", {1.f, 1.f, 0.f}, {0.2f, 4.f, 4.f});
  CharacterController& cc = Character({0.f, 0.f, 0.f});
  // Taken before the move, because the handler destroys the node and cc with it. After Move
  // neither may be used, so the check looks the player up by name.
  Node* player = &cc.node();
  cc.onColliderHit = [this, player](const ControllerColliderHit&) { scene().DestroyImmediate(player); };
  // The wall's near face is at 0.9, so a move of 2 has to meet it and call the handler while Move
  // is still running.
  cc.Move({2.f, 0.f, 0.f});
  EXPECT_EQ(scene().FindNode("player"), nullptr);
}

TEST_F(CharacterControllerTest, StartingInsideAWallPushesOut) {
  // The wall spans x from 0.3 to 0.5 and the capsule's centre starts at 0, so they overlap once
  // the radius exceeds 0.3. The move goes only along z, so any shift in x comes from being pushed
  // out.
  Box("wall", {0.4f, 1.f, 0.f}, {0.2f, 4.f, 4.f});
  CharacterController& cc = Character({0.f, 0.f, 0.f});
  cc.Move({0.f, 0.f, 0.01f});
  EXPECT_LE(cc.node().position().x, 0.3f - cc.radius + 1e-3f);
}

}  // namespace
}  // namespace physicstest
