/*
 * Steers a physics ball through shared joystick data and checks how stick input, camera heading
 * and the on/off switches turn into velocity. A test writes the stick value into the data asset,
 * the controller turns it into a target velocity relative to the camera, and the rigid body
 * accelerates towards that. The controller publishes its position and node through two further
 * assets. The fixture owns all three assets, so they outlive each spawned player.
 */
#include <gtest/gtest.h>

#include <memory>

#include "demo/runner/player_controller.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/joystick/transform_data.h"
#include "platform/joystick/vector3_data.h"
#include "platform/joystick/virtual_joystick_data.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quenvo::PlayerController;

// A floating ball steered by shared joystick data, seen by a camera whose
// heading each case sets.
class PlayerControllerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera_ = &scene().CreateNode("Main Camera");
    camera_->SetTag("MainCamera");
    camera_->AddComponent<plat::Camera>();
  }
  // The body sits on a child node and is not handed over, so the controller has to find it.
  // Gravity is off, leaving steering as the source of the velocity. The assets and speed are set
  // before the node wakes, since the controller subscribes and publishes itself from then on.
  PlayerController& Spawn() {
    plat::Node& n = scene().CreateNode("Player");
    n.SetActive(false);
    plat::Node& ball = scene().CreateNode("Ball", &n);
    auto& body = ball.AddComponent<plat::RigidBody>();
    body.useGravity = false;
    ball.AddComponent<plat::SphereCollider>();
    auto& p = n.AddComponent<PlayerController>();
    p.joystickData = joystick_;
    p.playerPosition = position_;
    p.playerTransform = transform_;
    p.speed = 10.f;
    n.SetActive(true);
    return p;
  }

  plat::Node* camera_ = nullptr;
  std::shared_ptr<plat::VirtualJoystickData> joystick_ = std::make_shared<plat::VirtualJoystickData>();
  std::shared_ptr<plat::Vector3Data> position_ = std::make_shared<plat::Vector3Data>();
  std::shared_ptr<plat::TransformData> transform_ = std::make_shared<plat::TransformData>();
};

TEST_F(PlayerControllerTest, PushingUpMovesAwayFromTheViewerWhateverItsHeading) {
  struct Case {
    float cameraYaw;
    glm::vec3 way;
  };
  // The yaw turns the stick's up direction about the vertical axis: 90 degrees turns +z into +x.
  // The camera also looks down by 20 degrees, and the expected directions have no vertical part,
  // so that pitch must not leak into the movement.
  for (const Case& c : {Case{0.f, {0.f, 0.f, 1.f}}, Case{90.f, {1.f, 0.f, 0.f}}, Case{180.f, {0.f, 0.f, -1.f}},
                        Case{-90.f, {-1.f, 0.f, 0.f}}}) {
    SCOPED_TRACE(c.cameraYaw);
    camera_->SetEulerAngles({20.f, c.cameraYaw, 0.f});
    // The stick is already pushed before the player exists, so the controller must take up the
    // current value and not just later changes.
    joystick_->SetJoystick({0.f, 1.f});
    PlayerController& p = Spawn();
    EXPECT_EQ(transform_->value(), &p.node());
    ASSERT_NE(p.rb, nullptr);
    Run(0.5);
    EXPECT_NEAR(glm::distance(p.targetVelocity, c.way * 10.f), 0.f, 1e-3f);
    const glm::vec3 v = p.rb->velocity();
    EXPECT_NEAR(glm::dot(glm::normalize(v), c.way), 1.f, 1e-3f);
    // The target is 10 units a second, but half a second at 10 per second squared reaches only 5.
    // The body is pushed towards the target, not set to it.
    EXPECT_NEAR(glm::length(v), 5.f, 0.3f) << "accelerated at 10 a second for half a second";
    EXPECT_GT(glm::dot(p.rb->node().forward(), c.way), 0.9f) << "it turns to face where it goes";
    EXPECT_NEAR(glm::distance(position_->value(), p.node().position()), 0.f, 1e-5f);
    scene().DestroyImmediate(&p.node());
  }
}

TEST_F(PlayerControllerTest, NormalisedInputAndSwitchingOff) {
  joystick_->SetJoystick({0.3f, 0.f});
  PlayerController& p = Spawn();
  Frames(1);
  // Unnormalised, the deflection scales the speed: 0.3 * 10 = 3. Normalised, the same push counts
  // as a full one and gives 10.
  EXPECT_NEAR(p.targetVelocity.x, 3.f, 1e-4f);
  p.normalized = true;
  Frames(1);
  EXPECT_NEAR(p.targetVelocity.x, 10.f, 1e-4f);
  // This switches off the controller, not its node. Input and target velocity are cleared, yet the
  // body is not braked: it keeps the velocity it had.
  p.SetActive(false);
  Frames(1);
  EXPECT_FALSE(p.Active());
  EXPECT_EQ(p.targetVelocity, glm::vec3(0.f));
  EXPECT_EQ(p.inputDirection, glm::vec2(0.f));
  const glm::vec3 v = p.rb->velocity();
  Run(0.5);
  EXPECT_NEAR(glm::distance(p.rb->velocity(), v), 0.f, 1e-3f) << "no more push";
}

// The last step destroys a player that is still enabled. Its subscription must go with it, because
// the joystick data lives on and would otherwise call into a freed object.
TEST_F(PlayerControllerTest, ListensToTheStickOnlyWhileEnabled) {
  PlayerController& p = Spawn();
  EXPECT_EQ(joystick_->OnValueChanged.SubscriberCount(), 1u);
  p.SetEnabled(false);
  EXPECT_EQ(joystick_->OnValueChanged.SubscriberCount(), 0u);
  p.SetEnabled(true);
  scene().DestroyImmediate(&p.node());
  EXPECT_EQ(joystick_->OnValueChanged.SubscriberCount(), 0u);
}

}  // namespace
