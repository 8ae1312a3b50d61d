/*
 * Drives a camera rig, a node with the controller above a node with the camera, through jumps,
 * glides and resets, and checks where the rig ends up. A glide takes its first step inside the
 * call and goes on frame by frame, moving from wherever the rig is now towards its target, so a
 * move from outside changes the path but not the end. Once a glide has been started, a later one
 * is ignored unless it asks to override. The last test covers the manager's static current
 * controller, which turns null when that controller is destroyed.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "sdk/camera/camera_controller.h"
#include "sdk/camera/camera_manager.h"
#include "tests/sdk/sdk_test.h"

namespace {

using Quenvo::CameraController;
using Quenvo::CameraManager;

class CameraTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // The rig's position and the camera below it come before the controller, which reads both
    // while it is being added: the first test finds them recorded without running a frame.
    rig_ = &scene().CreateNode("Rig");
    rig_->SetPosition({1, 2, 3});
    cameraNode_ = &scene().CreateNode("Cam", rig_);
    camera_ = &cameraNode_->AddComponent<plat::Camera>();
    controller_ = &rig_->AddComponent<CameraController>();
  }
  // Frames of exactly 1/8 s, so progress fractions are exact.
  void EighthFrames(int n) {
    for (int i = 0; i < n; ++i) {
      // Frames(1) brings its own 1/60 s, so the clock is moved by the rest: 0.125 - 1/60 + 1/60 =
      // 1/8 s.
      engine().AdvanceClock(0.125 - 1.0 / 60.0);
      Frames(1);
    }
  }
  plat::Node* rig_ = nullptr;
  plat::Node* cameraNode_ = nullptr;
  plat::Camera* camera_ = nullptr;
  CameraController* controller_ = nullptr;
};

TEST_F(CameraTest, TakesTheCameraBelowTheRigAndRecordsTheStart) {
  EXPECT_EQ(controller_->cam, camera_);
  EXPECT_EQ(controller_->startPosition, glm::vec3(1, 2, 3));
}

// With steps of 1/8 s over 0.5 s, t grows by 0.25 a step, and a step covers the share t of what is
// left: 0 + 0.25 * 8 = 2, 2 + 0.5 * 6 = 5, 5 + 0.75 * 3 = 7.25, and t = 1 lands on 8.
TEST_F(CameraTest, GlideCoversTheShareOfWhatIsLeftAndLandsOnTheTarget) {
  rig_->SetPosition({0, 0, 0});
  EighthFrames(1);
  // The first step runs at once with the frame time of the frame before: 1/8 of 0.5 s.
  controller_->MoveCamera({8, 0, 0}, true, 0.5f, false, false);
  EXPECT_FLOAT_EQ(rig_->position().x, 2.f);   // t = 0.25
  EighthFrames(1);
  EXPECT_FLOAT_EQ(rig_->position().x, 5.f);   // t = 0.5 of the 6 left
  EighthFrames(1);
  EXPECT_FLOAT_EQ(rig_->position().x, 7.25f); // t = 0.75 of the 3 left
  EighthFrames(1);
  EXPECT_FLOAT_EQ(rig_->position().x, 8.f);   // t = 1
  EighthFrames(3);
  EXPECT_FLOAT_EQ(rig_->position().x, 8.f);
}

TEST_F(CameraTest, GlideWithZeroDurationArrivesOnItsFirstStep) {
  controller_->MoveCamera({4, 5, 6}, true, 0.f, false, false);
  EXPECT_EQ(rig_->position(), glm::vec3(4, 5, 6));
}

TEST_F(CameraTest, AJumpDuringAGlideIsThenPulledBackToTheGlidesTarget) {
  rig_->SetPosition({0, 0, 0});
  controller_->MoveCamera({10, 0, 0}, true, 1.f, false, false);
  // A jump leaves the running glide alone. The next step starts from -50, and t = 1 still lands on
  // 10.
  controller_->MoveCamera({-50, 0, 0}, false, 0.f, false, false);
  EXPECT_EQ(rig_->position(), glm::vec3(-50, 0, 0));
  Run(1.5);
  EXPECT_EQ(rig_->position(), glm::vec3(10, 0, 0));
}

TEST_F(CameraTest, ALaterGlideWithoutOverrideIsIgnoredEvenAfterTheFirstEnded) {
  controller_->MoveCamera({1, 0, 0}, true, 0.2f, false, false);
  Run(0.5);
  // The first glide was over after 0.2 s but still counts as started, so this call is dropped; the
  // same call with override set gets through below.
  controller_->MoveCamera({9, 9, 9}, true, 0.2f, false, false);
  Run(0.5);
  EXPECT_EQ(rig_->position(), glm::vec3(1, 0, 0));
  controller_->MoveCamera({9, 9, 9}, true, 0.2f, true, false);
  Run(0.5);
  EXPECT_EQ(rig_->position(), glm::vec3(9, 9, 9));
}

TEST_F(CameraTest, OverrideStopsTheRunningGlide) {
  rig_->SetPosition({0, 0, 0});
  controller_->MoveCamera({100, 0, 0}, true, 1.f, false, false);
  Run(0.1);
  controller_->MoveCamera({0, 0, -4}, true, 0.5f, true, false);
  Run(1.0);
  EXPECT_EQ(rig_->position(), glm::vec3(0, 0, -4));
}

TEST_F(CameraTest, GlideFollowsTheChosenClock) {
  plat::Time::setTimeScale(0.f);
  controller_->MoveCamera({5, 0, 0}, true, 0.5f, false, false);
  Run(1.0);
  EXPECT_NE(rig_->position(), glm::vec3(5, 0, 0));  // scaled time stands still
  // The fifth argument picks the unscaled clock. The fourth must be true too, because the frozen
  // glide is still there and this call would otherwise be ignored.
  controller_->MoveCamera({5, 0, 0}, true, 0.5f, true, true);
  Run(1.0);
  EXPECT_EQ(rig_->position(), glm::vec3(5, 0, 0));
}

TEST_F(CameraTest, RotationGlideEndsExactlyOnTheTarget) {
  const glm::quat target = glm::angleAxis(glm::radians(120.f), glm::vec3(0, 1, 0));
  controller_->RotateCamera(target, true, 0.5f, false, false);
  Run(0.05);
  // A quaternion and its negative are the same rotation, so the size of the dot product is
  // compared. For a turn of 120 degrees it starts at cos 60 = 0.5 and reaches 1 on the target.
  EXPECT_LT(glm::abs(glm::dot(rig_->rotation(), target)), 0.99f);
  Run(0.5);
  EXPECT_NEAR(glm::abs(glm::dot(rig_->rotation(), target)), 1.f, 1e-6f);
  const glm::quat now = glm::angleAxis(glm::radians(-30.f), glm::vec3(1, 0, 0));
  controller_->RotateCamera(now, false, 0.f, false, false);
  EXPECT_NEAR(glm::abs(glm::dot(rig_->rotation(), now)), 1.f, 1e-6f);
}

TEST_F(CameraTest, ResetPutsTheRigBackWithoutStoppingAGlide) {
  controller_->MoveCamera({7, 7, 7}, true, 1.f, false, false);
  Run(0.2);
  controller_->ResetCamera();
  EXPECT_EQ(rig_->position(), glm::vec3(1, 2, 3));
  Run(1.0);
  EXPECT_EQ(rig_->position(), glm::vec3(7, 7, 7));
}

TEST_F(CameraTest, RatioAndPixelPositionsUseTheCameraPixelSize) {
  // Half of the 540 pixel width is 270, so the ratio 0.5 becomes 135; the full height of 960 turns
  // 0.25 into 240.
  camera_->rect = {0.f, 0.f, 0.5f, 1.f};  // 270 x 960
  EXPECT_EQ(controller_->RatioToPixelPosition({0.5f, 0.25f}), glm::vec2(135.f, 240.f));
  EXPECT_EQ(controller_->PixelToRatioPosition({135.f, 240.f}), glm::vec2(0.5f, 0.25f));
}

TEST_F(CameraTest, ManagerMakesTheDefaultCurrentAndForgetsADestroyedController) {
  auto& n = scene().CreateNode("CameraManager");
  // The node is inactive while the fields are set, so the manager finds its default controller
  // when activation wakes it.
  n.SetActive(false);
  auto& m = n.AddComponent<CameraManager>();
  m.defaultCameraController = controller_;
  m.cameraControllers = {controller_};
  n.SetActive(true);
  EXPECT_EQ(CameraManager::CurrentCameraController, controller_);
  EXPECT_EQ(CameraManager::CurrentCameraController->cam, camera_);
  scene().DestroyImmediate(rig_);
  EXPECT_EQ(CameraManager::CurrentCameraController, nullptr);
}

}  // namespace
