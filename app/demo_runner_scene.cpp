/*
 * Supplies the runner demo's track, racers and trailing camera, and hands the two builders to the
 * shared scene frame. All three racers come out of one template, which takes a setup record and
 * returns the finished component with its controller, animator, ground mark and ragdoll parts
 * wired. Each racer is then added to a single ranking, the player's first. The player's node and
 * the arrival arch also become the two ends that the level component works from. The constants
 * below tie the track's geometry and the runners' pace together, so a change to one often calls
 * for a look at the others.
 */
#include "app/demo_runner_scene.h"

#include "app/demo_scene_frame.h"

#include <memory>
#include <string>
#include <vector>

#include "demo/common/demo_level.h"
#include "demo/common/demo_screens.h"
#include "demo/models/course_props.h"
#include "demo/models/demo_textures.h"
#include "demo/models/humanoid_looks.h"
#include "demo/models/humanoid_rig.h"
#include "demo/humanoid/level_demo.h"
#include "demo/humanoid/skinned_mesh_renderer.h"
#include "demo/runner/character.h"
#include "demo/runner/character_player.h"
#include "demo/runner/game_camera_controller.h"
#include "demo/runner/race_ranking.h"
#include "demo/tiling/platform_tiling.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/sdk_setup.h"
#include "sdk/services/game_settings.h"

namespace {

using Quenvo::Character;
using BodyState = Quenvo::Character::eBodyState;

constexpr float kTrackWidth = 7.f;
// The track is centred at z = 90 / 2 - 10 = 35 and so runs from -10 to 80, which leaves 10 units
// behind the runners' start at 0.
constexpr float kTrackLength = 90.f;
// Leaves 5 units of track beyond the arch, which ends at 80.
constexpr float kArrivalZ = 75.f;
// Forward speed is the body state's factor times this: 6 units a second when whole.
constexpr float kSpeedMultiplicator = 1.2f;
// The sideways speed is the finger's own speed times the sensibility; on a
// phone a finger crosses the screen in about a second, so a swipe of a third
// of it should carry the runner round a hurdle.
constexpr float kInputSensibility = 150.f;
constexpr float kMaxSideways = 2.5f;
// The walk clip is paced for walking; runners play it faster.
constexpr float kStrideSpeed = 1.7f;

// Unpacks 0xRRGGBB into channels from 0 to 1 with full alpha. 0x3f86d9 holds 63, 134 and 217,
// which gives about 0.25, 0.53 and 0.85.
glm::vec4 Rgb(int hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
          static_cast<float>(hex & 0xff) / 255.f, 1.f};
}

// What each body state leaves of the runner's pace.
std::vector<Character::BodyStateValue> BodyStates(float wholeFactor) {
  // A whole factor of 5 gives 5, 3.5, 3.5, 1.75 and 1. Times the speed multiplicator of 1.2, that
  // is 6, 4.2, 4.2, 2.1 and 1.2 units a second.
  return {{BodyState::normal, wholeFactor},
          {BodyState::leftLeg, wholeFactor * 0.7f},
          {BodyState::rightLeg, wholeFactor * 0.7f},
          {BodyState::noLegs, wholeFactor * 0.35f},
          {BodyState::noMembers, wholeFactor * 0.2f}};
}

// Box-shaped ragdoll bones, one per bone of the rig, in the bone's space.
struct BoneShape {
  Quenvo::HumanoidBone bone;
  // Both are in the bone's own space, so a box turns and moves with its bone.
  glm::vec3 center, size;
};
// Limb boxes are centred below their bone's origin because arms and legs hang from the joint. A
// leg's box is 0.85 tall around -0.4, so it reaches from 0.025 above the joint to 0.825 below it.
constexpr BoneShape kBoneShapes[] = {
    {Quenvo::Hips, {0.f, 0.f, 0.f}, {0.46f, 0.2f, 0.28f}},    {Quenvo::Chest, {0.f, 0.2f, 0.f}, {0.5f, 0.6f, 0.3f}},
    {Quenvo::Head, {0.f, 0.2f, 0.f}, {0.4f, 0.4f, 0.4f}},     {Quenvo::ArmL, {0.f, -0.3f, 0.f}, {0.16f, 0.7f, 0.16f}},
    {Quenvo::ArmR, {0.f, -0.3f, 0.f}, {0.16f, 0.7f, 0.16f}},  {Quenvo::LegL, {0.f, -0.4f, 0.f}, {0.2f, 0.85f, 0.2f}},
    {Quenvo::LegR, {0.f, -0.4f, 0.f}, {0.2f, 0.85f, 0.2f}},
};

struct RunnerSetup {
  const char* name;
  float x;
  BodyState bodyState;
  // The factor of an unhurt body, even when bodyState starts the runner with less; BodyStates
  // scales it down from here.
  float wholeFactor;
  Quenvo::HumanoidStyle look;
};

// T needs the public fields of Character that are filled below. The typed reference lets the
// caller set what only T has, but the runner is already active by then, so such fields are not
// there yet for code that runs on activation.
template <typename T>
T& BuildRunner(plat::Scene& scene, plat::Node& course, const Quenvo::HumanoidMeshes& meshes, const RunnerSetup& setup) {
  plat::Node& n = scene.CreateNode(setup.name, &course);
  // Off until the last part is wired, so the component does not wake up without its controller,
  // animator or ragdoll.
  n.SetActive(false);
  n.SetPosition({setup.x, 0.f, 0.f});
  auto& mover = n.AddComponent<plat::CharacterController>();
  // Half the height, so the capsule's bottom meets the node's origin on the track's top at y = 0.
  mover.center = {0.f, 0.95f, 0.f};
  mover.radius = 0.35f;
  mover.height = 1.9f;

  plat::Node& model = scene.CreateNode("Model", &n);
  const Quenvo::HumanoidRig rig = Quenvo::BuildHumanoidRig(scene, model);
  rig.animator->speed = kStrideSpeed;
  auto& skin = scene.CreateNode(std::string(setup.name) + "Look", &model).AddComponent<Quenvo::SkinnedMeshRenderer>();
  skin.bones = rig.bones;
  skin.SetSharedMesh(Quenvo::MakeHumanoidLook(meshes, setup.look));

  plat::Node& mark = scene.CreateNode("GroundMark", &n);
  // Raised a little so the disc does not share a plane with the track's top and flicker against
  // it.
  mark.SetLocalPosition({0.f, 0.02f, 0.f});
  auto& disc = mark.AddComponent<plat::MeshRenderer>();
  disc.mesh = plat::Primitives::Cylinder(0.55f, 0.02f, 24);
  // The mark takes the runner's shirt colour at 55 percent opacity, which ties each disc to its
  // runner.
  disc.material = plat::MakeMaterial(glm::vec4(setup.look.shirt.r, setup.look.shirt.g, setup.look.shirt.b, 0.55f), false, "GroundMark");
  disc.material->transparent = true;
  disc.castShadow = false;

  auto& runner = n.AddComponent<T>();
  runner.controller = &mover;
  runner.animator = rig.animator;
  runner.groundMark = &mark;
  runner.bodyState = setup.bodyState;
  runner.speedMultiplicator = kSpeedMultiplicator;
  runner.bodyStateValues = BodyStates(setup.wholeFactor);
  // Gives each listed bone a body and a box and records them as a pair. The pointers refer to
  // components on the bone nodes, so they are good only while those nodes live.
  for (const BoneShape& shape : kBoneShapes) {
    // The enum value serves as the index, so the rig's bones must be stored in the order of
    // HumanoidBone.
    plat::Node& bone = *rig.bones[static_cast<std::size_t>(shape.bone)];
    auto& body = bone.AddComponent<plat::RigidBody>();
    auto& box = bone.AddComponent<plat::BoxCollider>();
    box.center = shape.center;
    box.size = shape.size;
    runner.ragdollParts.push_back({&body, &box});
  }
  n.SetActive(true);
  return runner;
}

// Fields not passed in, such as the skin and shoe colours, keep the style's defaults.
Quenvo::HumanoidStyle Look(const char* name, int shirt, int pants, Quenvo::Headwear headwear, int headwearColor) {
  Quenvo::HumanoidStyle s;
  s.name = name;
  s.shirt = Rgb(shirt);
  s.pants = Rgb(pants);
  s.headwear = headwear;
  s.headwearColor = Rgb(headwearColor);
  return s;
}

void BuildTrack(plat::Scene& scene, plat::Node& course) {
  plat::Node& water = scene.CreateNode("Water", &course);
  // Shares the track's centre and is 90 + 60 = 150 long, so the water shows for 30 units beyond
  // either end. At -1.2 it lies 0.2 below the underside of the track.
  water.SetPosition({0.f, -1.2f, kTrackLength * 0.5f - 10.f});
  auto& sea = water.AddComponent<plat::MeshRenderer>();
  sea.mesh = plat::Primitives::Plane(120.f, kTrackLength + 60.f, 1);
  sea.material = plat::MakeMaterial(Rgb(0x4fa3d9), true, "Water");
  sea.castShadow = false;

  plat::Node& track = scene.CreateNode("Track", &course);
  // The collider is 1 thick, so centring it at -0.5 puts the running surface at y = 0.
  track.SetPosition({0.f, -0.5f, kTrackLength * 0.5f - 10.f});
  track.AddComponent<plat::BoxCollider>().size = {kTrackWidth, 1.f, kTrackLength};
  plat::Node& look = scene.CreateNode("TrackLook", &track);
  // The scale sits on a child node, so it does not multiply the collider size set on the parent.
  look.SetLocalScale({kTrackWidth, 1.f, kTrackLength});
  auto& surface = look.AddComponent<plat::MeshRenderer>();
  surface.mesh = plat::Primitives::Box();
  surface.material = plat::MakeMaterial(Rgb(0xe8a25a), true, "Track");
  // At 35 percent opacity the white bands let the track's colour from the first material show
  // through.
  auto bands = plat::MakeMaterial(glm::vec4(1.f, 1.f, 1.f, 0.35f), false, "TrackBands");
  bands->texture = Quenvo::DemoTextures::Bands(glm::vec4(1.f));
  bands->transparent = true;
  surface.extraMaterials = {bands};
  surface.castShadow = false;
  look.AddComponent<Quenvo::PlatformTiling>();

  auto rail = plat::MakeMaterial(glm::vec4(1.f), true, "Rail");
  rail->texture = Quenvo::DemoTextures::Checker(Rgb(0xf4f4f4), Rgb(0xd94a3a));
  auto hurdle = plat::MakeMaterial(glm::vec4(1.f), true, "Hurdle");
  hurdle->texture = Quenvo::DemoTextures::Checker(Rgb(0x5a6ad9), Rgb(0x4453b8));
  using Quenvo::CourseProps;
  // Half the track plus half the rail's 0.4 is 3.5 + 0.2 = 3.7, so the rails' inner faces stand at
  // the track's edges.
  const float railX = kTrackWidth * 0.5f + 0.2f;
  CourseProps::Block(scene, &course, "RailLeft", {-railX, 0.3f, kTrackLength * 0.5f - 10.f}, {0.4f, 0.6f, kTrackLength}, rail);
  CourseProps::Block(scene, &course, "RailRight", {railX, 0.3f, kTrackLength * 0.5f - 10.f}, {0.4f, 0.6f, kTrackLength}, rail);
  // The three hurdles together cover x from -1.4 to 1.6. The side runners start at -2.3 and 2.3
  // with a radius of 0.35, so a straight run passes them, while this first hurdle stands right
  // ahead of the player at x = 0.
  CourseProps::Block(scene, &course, "Hurdle1", {0.f, 0.6f, 16.f}, {1.6f, 1.2f, 0.5f}, hurdle);
  CourseProps::Block(scene, &course, "Hurdle2", {1.1f, 0.6f, 34.f}, {1.f, 1.2f, 0.5f}, hurdle);
  CourseProps::Block(scene, &course, "Hurdle3", {-0.6f, 0.6f, 52.f}, {1.6f, 1.2f, 0.5f}, hurdle);
}

void BuildCourse(plat::Scene& scene, plat::Node& course) {
  BuildTrack(scene, course);
  plat::Node& arrival =
      Quenvo::CourseProps::GoalArch(scene, &course, "Arrival", "Arrival", {0.f, 0.f, kArrivalZ}, kTrackWidth + 0.6f, Rgb(0xf1c40f));
  const Quenvo::HumanoidMeshes meshes = Quenvo::HumanoidMeshes::Make();
  using Quenvo::Headwear;
  // Created before the runners, so that each can be added as soon as it is built.
  auto& ranking = scene.CreateNode("Race", &course).AddComponent<Quenvo::RaceRanking>();
  auto& player = BuildRunner<Quenvo::CharacterPlayer>(
      scene, course, meshes, {"Runner", 0.f, BodyState::normal, 5.f, Look("Runner", 0x3f86d9, 0x2f2f38, Headwear::Cap, 0xf2c53d)});
  // These two settings belong to the player's runner alone; the others are plain Characters.
  player.inputSensibility = kInputSensibility;
  player.maxHorizontalValue = kMaxSideways;
  ranking.runners.push_back(&player);
  // The HUD's bar follows the player down the track, as on the humanoid's course.
  plat::Node& progress = scene.CreateNode("LevelDemo", &course);
  progress.SetActive(false);
  auto& level = progress.AddComponent<Quenvo::LevelDemo>();
  level.arrivalTransform = &arrival;
  level.playerTransform = &player.node();
  progress.SetActive(true);
  ranking.runners.push_back(&BuildRunner<Character>(
      scene, course, meshes, {"RunnerRed", -2.3f, BodyState::normal, 4.75f, Look("RunnerRed", 0xe05a47, 0x34508f, Headwear::Hair, 0x4a2c17)}));
  // Starts with the leftLeg state, so its high factor is cut to 6.5 × 0.7 = 4.55, or 5.46 units a
  // second. That keeps it close to RunnerRed's 5.7 and the player's 6.
  ranking.runners.push_back(&BuildRunner<Character>(
      scene, course, meshes, {"RunnerGreen", 2.3f, BodyState::leftLeg, 6.5f, Look("RunnerGreen", 0x52b35b, 0x6b4a2e, Headwear::Hair, 0x1d1d1d)}));
}

// The camera hangs from the follow rig's innermost pivot, behind and above the runners.
void BuildFollowRig(plat::Scene& scene, plat::Camera& camera, const std::shared_ptr<const Quenvo::GameSettings>& settings) {
  plat::Node& rig = scene.CreateNode("RunnerCamera");
  rig.SetActive(false);
  plat::Node& tilt = scene.CreateNode("Tilt", &rig);
  // Neither pivot gets a pose here; the view comes from the two offsets set on the component
  // below.
  plat::Node& pivot = scene.CreateNode("Pivot", &tilt);
  camera.node().SetParent(&pivot, false);
  // Drops the local pose the camera had, so nothing is added to the pivot's own. The quaternion
  // takes w first, which makes the next line the identity.
  camera.node().SetLocalPosition(glm::vec3(0.f));
  camera.node().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  camera.backgroundColor = Rgb(0xa8dcf5);
  auto& follow = rig.AddComponent<Quenvo::GameCameraController>();
  follow.gameSettings = settings;
  follow.positionOffset = {0.f, 5.5f, -7.5f};
  // From 5.5 up and 7.5 back, a look 28 degrees down passes about 1.5 above the followed point:
  // 5.5 - 7.5 × tan 28°.
  follow.eulerAnglesOffset = {28.f, 0.f, 0.f};
  rig.SetActive(true);
}

}  // namespace

void AssembleDemoRunnerScene(plat::Scene& scene, const SceneOptions&) {
  // The zero becomes the stick's maxDistanceStartToDrag, where the humanoid scene passes a small
  // trail.
  AssembleDemoScene(scene, 0.f, BuildFollowRig, BuildCourse);
}
