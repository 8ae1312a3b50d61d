/*
 * Builds camera rigs of three nested pivots, steps the engine frame by frame and compares the
 * resulting poses with hand-worked positions. MakeRig wakes a rig in either view mode; a test then
 * supplies something to follow, by spawning a runner that the runner rig picks up itself or by
 * assigning the humanoid rig's target by hand. First-person tests also pass through
 * ExpectFirstPersonPivots, which shows that the third-person tilt and set-back were removed. The
 * expected glide assumes frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "demo/humanoid/game_camera.h"
#include "demo/runner/character_player.h"
#include "demo/runner/game_camera_controller.h"
#include "platform/core/node.h"
#include "sdk/services/game_settings.h"
#include "tests/demo/demo_test.h"

namespace {

using Quenvo::CharacterPlayer;
using Quenvo::GameCamera;
using Quenvo::GameCameraController;

// Off zero in x and z, so that a halved sideways position (2 rather than 4) and a depth offset
// both show up in the results.
const glm::vec3 kTarget{4.f, 0.f, 10.f};

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Rigs of three pivots, tilted and set back the way a third-person view is,
// so that the first-person set-up has something to undo.
class FollowRigTest : public demotest::DemoTest {
 protected:
  // The rig is assembled on an inactive node and woken last, because the view mode and the offset
  // must be in place when the component wakes. Settings or offsets assigned after activation would
  // miss the first-person set-up done there.
  template <typename Rig>
  Rig& MakeRig(bool firstPerson, glm::vec3 offset) {
    auto settings = std::make_shared<Quenvo::GameSettings>();
    settings->forceFpsCamera = firstPerson;
    plat::Node& hor = scene().CreateNode("CameraRig");
    hor.SetActive(false);
    hor.SetLocalPosition({1.f, 2.f, 3.f});
    hor.SetLocalEulerAngles({0.f, 30.f, 0.f});
    plat::Node& vert = scene().CreateNode("Tilt", &hor);
    vert.SetLocalPosition({0.f, 1.f, 0.f});
    vert.SetLocalEulerAngles({40.f, 0.f, 0.f});
    plat::Node& pivot = scene().CreateNode("Pivot", &vert);
    pivot.SetLocalPosition({0.f, 0.f, -8.f});
    pivot.SetLocalEulerAngles({5.f, 0.f, 0.f});
    Rig& rig = hor.AddComponent<Rig>();
    rig.gameSettings = settings;
    SetOffset(rig, offset);
    hor.SetActive(true);
    return rig;
  }
  // The two rig classes keep their offset under different names; overload resolution on the rig
  // type lets MakeRig stay one template.
  static void SetOffset(GameCamera& rig, glm::vec3 o) { rig.defaultPositionOffset = o; }
  static void SetOffset(GameCameraController& rig, glm::vec3 o) { rig.positionOffset = o; }

  template <typename Rig>
  static void ExpectFirstPersonPivots(const Rig& rig) {
    ExpectNear(rig.vert->localPosition(), glm::vec3(0.f));
    ExpectNear(rig.parent->localPosition(), {0.f, 0.f, 0.23f});
    // A unit quaternion with w of 1 or -1 is the same zero rotation, hence the absolute value.
    for (const plat::Node* n : {rig.hor, rig.vert, rig.parent}) EXPECT_NEAR(std::abs(n->localRotation().w), 1.f, 1e-5f) << n->name();
  }
};

// The given offset (0, 5, -7) must give way to two units of height and no depth. With the runner
// at (4, 0, 10) the rig belongs at (2, 2, 10): x is halved, z is untouched.
TEST_F(FollowRigTest, RunnerRigInFirstPersonSitsTwoAboveTheGoalWithThePivotAtTheEyes) {
  CharacterPlayer& runner = Walker<CharacterPlayer>("Runner", kTarget, [](CharacterPlayer& r) {
    r.bodyStateValues = {{Quenvo::Character::eBodyState::normal, 5.f}};
  });
  auto& rig = MakeRig<GameCameraController>(true, {0.f, 5.f, -7.f});
  EXPECT_EQ(GameCameraController::Instance, &rig);
  EXPECT_FLOAT_EQ(rig.positionOffset.y, 2.f);
  ExpectFirstPersonPivots(rig);
  Frames(1);
  EXPECT_EQ(rig.target, &runner.node());
  ExpectNear(rig.hor->position(), {kTarget.x / 2.f, kTarget.y + 2.f, kTarget.z});
  ExpectNear(rig.parent->position(), rig.hor->position() + glm::vec3(0.f, 0.f, 0.23f));
}

// Third person keeps the whole offset: (4 / 2, 0 + 5, 10 - 7) gives (2, 5, 3). The first frame
// with a target lands there exactly; gliding begins with later moves.
TEST_F(FollowRigTest, RunnerRigFollowsSidewaysMovesHalfWayAndGlides) {
  CharacterPlayer& runner = Walker<CharacterPlayer>("Runner", kTarget, [](CharacterPlayer& r) {
    r.bodyStateValues = {{Quenvo::Character::eBodyState::normal, 5.f}};
  });
  auto& rig = MakeRig<GameCameraController>(false, {0.f, 5.f, -7.f});
  rig.eulerAnglesOffset = {25.f, 0.f, 0.f};
  Frames(1);
  ExpectNear(rig.hor->position(), {2.f, 5.f, 3.f});
  ExpectNear(rig.vert->eulerAngles(), {25.f, 0.f, 0.f}, 1e-3f);
  runner.node().SetPosition({8.f, 0.f, 10.f});
  Frames(1);
  // The runner at x = 8 puts the goal at 4, two units away. One frame covers 12 / 60 of that gap,
  // so x becomes 2.4.
  EXPECT_NEAR(rig.hor->position().x, 2.f + 2.f * 12.f / 60.f, 1e-4f) << "a fifth of the way in one frame";
  Run(2.0);
  ExpectNear(rig.hor->position(), {4.f, 5.f, 3.f});
}

// The rig wakes before any runner exists, so its updates have to cope with a null target and keep
// looking for one. The last frame runs after the runner is destroyed, to show that losing the
// target is survived as well.
TEST_F(FollowRigTest, RunnerRigWaitsForAPlayerToAppear) {
  auto& rig = MakeRig<GameCameraController>(false, {0.f, 5.f, -7.f});
  Frames(3);
  EXPECT_EQ(rig.target, nullptr);
  CharacterPlayer& runner = Walker<CharacterPlayer>("Runner", kTarget, [](CharacterPlayer& r) {
    r.bodyStateValues = {{Quenvo::Character::eBodyState::normal, 5.f}};
  });
  Frames(1);
  EXPECT_EQ(rig.target, &runner.node());
  ExpectNear(rig.hor->position(), {2.f, 5.f, 3.f});
  scene().DestroyImmediate(&runner.node());
  EXPECT_EQ(rig.target, nullptr) << "a runner that goes takes itself off the rig";
  Frames(1);
}

// Unlike the runner rig, this one takes the target's full x, so it sits at (4, 2, 10). A yaw of 90
// degrees turns forward from +z to +x, which is why the pivot's local 0.23 in z appears as 0.23 in
// world x.
TEST_F(FollowRigTest, HumanoidRigInFirstPersonSitsAtTheEyesAndTurnsWithTheTarget) {
  auto& rig = MakeRig<GameCamera>(true, {0.f, 6.f, -6.f});
  EXPECT_EQ(GameCamera::Instance, &rig);
  ExpectFirstPersonPivots(rig);
  plat::Node& target = scene().CreateNode("Humanoid");
  target.SetPosition(kTarget);
  target.SetEulerAngles({0.f, 90.f, 0.f});
  rig.target = &target;
  Frames(1);
  ExpectNear(rig.hor->position(), kTarget + glm::vec3(0.f, 2.f, 0.f));
  SCOPED_TRACE("the pivot is 0.23 ahead, the way the target faces");
  ExpectNear(rig.parent->position(), rig.hor->position() + glm::vec3(0.23f, 0.f, 0.f));
}

// The offset is applied in world axes: (4, 0, 10) plus (0, 6, -6) gives (4, 6, 4) although the
// target is turned by 90 degrees. The rig's own 30-degree yaw from MakeRig must survive.
TEST_F(FollowRigTest, HumanoidRigInThirdPersonKeepsItsPivotsAndOffset) {
  auto& rig = MakeRig<GameCamera>(false, {0.f, 6.f, -6.f});
  plat::Node& target = scene().CreateNode("Humanoid");
  target.SetPosition(kTarget);
  target.SetEulerAngles({0.f, 90.f, 0.f});
  rig.target = &target;
  Frames(1);
  ExpectNear(rig.hor->position(), kTarget + glm::vec3(0.f, 6.f, -6.f));
  ExpectNear(rig.parent->localPosition(), {0.f, 0.f, -8.f});
  SCOPED_TRACE("it does not turn with the target");
  ExpectNear(rig.hor->eulerAngles(), {0.f, 30.f, 0.f}, 1e-3f);
}

}  // namespace
