/*
 * Supplies the humanoid demo's camera rig and course, and hands both builders to the shared scene
 * frame, whose level calls the course builder for each fresh course. That builder lays the floor,
 * walls, crates and enemies, then makes the finish arch and the player, because the level
 * component at its end needs pointers to both. The player's builder turns a table of styles into
 * one model subtree per skin type, then draws a type and a skin at random. The player, the level
 * and the camera rig are held inactive until their components' fields are set.
 */
#include "app/demo_humanoid_scene.h"

#include "app/demo_scene_frame.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "demo/common/demo_level.h"
#include "demo/common/demo_screens.h"
#include "demo/humanoid/character_skins_selection.h"
#include "demo/humanoid/game_camera.h"
#include "demo/humanoid/has_skin.h"
#include "demo/humanoid/humanoide_player.h"
#include "demo/humanoid/level_demo.h"
#include "demo/humanoid/skinned_mesh_renderer.h"
#include "demo/models/course_props.h"
#include "demo/models/demo_textures.h"
#include "demo/models/humanoid_looks.h"
#include "demo/models/humanoid_rig.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/tween/tweens.h"
#include "sdk/events/controller.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/sdk_setup.h"
#include "sdk/services/game_settings.h"

namespace {

using Quenvo::CharacterSkinsSelection;
using Quenvo::Headwear;
using Quenvo::HumanoidStyle;

// Lies inside the field: the floor runs from z = 12 - 20 = -8 to 12 + 20 = 32, and the far wall's
// inner face is at 31.5, so 4.5 units stay free behind the arch.
constexpr float kFinishZ = 27.f;
// The stick's anchor trails the finger from here on, so a long drag never
// needs the finger to come all the way back to turn round.
constexpr float kAnchorTrail = 0.06f;

// Unpacks 0xRRGGBB into channels from 0 to 1 with full alpha. 0xe05a47 holds 224, 90 and 71, which
// gives about 0.88, 0.35 and 0.28.
glm::vec4 Rgb(int hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
          static_cast<float>(hex & 0xff) / 255.f, 1.f};
}

struct SkinType {
  const char* name;
  // Picks the branch in BuildSkinType: true gives each skin its own renderer node, false gives the
  // type one renderer and a list of meshes.
  bool separateRenderers;
  // BuildPlayer draws the skin index with a fixed bound of 5, so each type needs at least five
  // entries. A type with one shared renderer also takes the front of this list, which must not be
  // empty.
  std::vector<HumanoidStyle> skins;
};

// Each lambda sets just the fields that mark its kind and leaves the rest at the HumanoidStyle
// defaults, so townsfolk keep the default shoes and all but the robots keep the default skin
// colour.
std::vector<SkinType> SkinTypes() {
  auto townsfolk = [](const char* name, int shirt, int pants, int hair) {
    HumanoidStyle s;
    s.name = name;
    s.shirt = Rgb(shirt);
    s.pants = Rgb(pants);
    s.headwear = Headwear::Hair;
    s.headwearColor = Rgb(hair);
    return s;
  };
  auto knight = [](const char* name, int metal, int cloth) {
    HumanoidStyle s;
    s.name = name;
    s.shirt = Rgb(metal);
    s.pants = Rgb(cloth);
    s.shoes = Rgb(0x3a3a44);
    s.headwear = Headwear::Helmet;
    s.headwearColor = Rgb(metal);
    return s;
  };
  auto robot = [](const char* name, int body, int light) {
    HumanoidStyle s;
    s.name = name;
    s.skin = Rgb(body);
    s.shirt = Rgb(body);
    // Mixes in 35 percent black, so each channel keeps 65 percent of the body colour: 0.8 becomes
    // 0.52. Both ends have an alpha of 1, so the result stays opaque.
    s.pants = glm::mix(Rgb(body), glm::vec4(0.f, 0.f, 0.f, 1.f), 0.35f);
    s.shoes = Rgb(0x2b2b30);
    s.headwear = Headwear::Antenna;
    s.headwearColor = Rgb(light);
    s.boxy = true;
    return s;
  };
  auto wizard = [](const char* name, int robe, int hat) {
    HumanoidStyle s;
    s.name = name;
    s.shirt = Rgb(robe);
    s.pants = Rgb(robe);
    s.shoes = Rgb(0x4a3422);
    s.headwear = Headwear::PointedHat;
    s.headwearColor = Rgb(hat);
    return s;
  };
  return {
      {"Townsfolk", true,
       {townsfolk("TownsfolkRed", 0xe05a47, 0x34508f, 0x4a2c17), townsfolk("TownsfolkBlue", 0x3f86d9, 0x2f2f38, 0xe2b34b),
        townsfolk("TownsfolkGreen", 0x52b35b, 0x6b4a2e, 0x1d1d1d), townsfolk("TownsfolkYellow", 0xf2c53d, 0x3b6e8f, 0xa0461f),
        townsfolk("TownsfolkPurple", 0x9255c9, 0x262a4a, 0xd9d9d9)}},
      {"Knights", true,
       {knight("KnightSilver", 0xb8bfc7, 0x7a1f2b), knight("KnightGold", 0xd9a93b, 0x1f3f7a), knight("KnightBronze", 0xb0703a, 0x2d5a2a),
        knight("KnightRuby", 0xb8334a, 0x2b2b2b), knight("KnightJade", 0x3aa37f, 0x5a3b1f)}},
      {"Robots", false,
       {robot("Rusty", 0xc0703c, 0x9cff6a), robot("Chrome", 0xc9ced6, 0x5ad0ff), robot("Mint", 0x7fd8b8, 0xff5a7a),
        robot("Coral", 0xff7f6a, 0xfff06a), robot("Midnight", 0x3a4a7a, 0xff9a3a)}},
      {"Wizards", false,
       {wizard("Ember", 0xb3362d, 0x7a1f1a), wizard("Frost", 0x5aa8e0, 0x2f5f9a), wizard("Moss", 0x5a8a3a, 0x3a5a22),
        wizard("Dusk", 0x5a3a8a, 0x2a1f4a), wizard("Sunny", 0xe8b83a, 0xa06a1a)}},
  };
}

// One skin type: its model node with the rig and animator, and either one
// renderer per skin or one renderer its looks are swapped into.
CharacterSkinsSelection::Skins BuildSkinType(plat::Scene& scene, plat::Node& model, const Quenvo::HumanoidMeshes& meshes,
                                             const SkinType& type) {
  CharacterSkinsSelection::Skins skins;
  // Each type gets its own node and its own rig below it, so the types do not share bones.
  skins.parent = &scene.CreateNode(type.name, &model);
  skins.hasMultipleSkinnedMeshes = type.separateRenderers;
  const Quenvo::HumanoidRig rig = Quenvo::BuildHumanoidRig(scene, *skins.parent);
  // Every renderer made here is bound to the same rig, so separate skins of one type all follow
  // one set of bones.
  auto wear = [&](const std::string& name, Quenvo::SkinMeshPtr look) {
    auto& renderer = scene.CreateNode(name, skins.parent).AddComponent<Quenvo::SkinnedMeshRenderer>();
    renderer.bones = rig.bones;
    renderer.SetSharedMesh(std::move(look));
  };
  if (type.separateRenderers) {
    // The list of meshes stays empty on this path; the looks exist only as renderer nodes under
    // the parent, in table order.
    for (const HumanoidStyle& style : type.skins) wear(style.name, Quenvo::MakeHumanoidLook(meshes, style));
  } else {
    // All looks are made up front and kept in table order, so an index into the meshes is also an
    // index into the type's skins. The first one is worn to begin with.
    for (const HumanoidStyle& style : type.skins) skins.meshes.push_back(Quenvo::MakeHumanoidLook(meshes, style));
    wear(std::string(type.name) + "Body", skins.meshes.front());
  }
  return skins;
}

// Hands held out in front of the eyes, seen only from the first-person camera.
plat::Node& FpsHands(plat::Scene& scene, plat::Node& player) {
  plat::Node& hands = scene.CreateNode("FpsHands", &player);
  hands.SetLocalPosition({0.f, 1.8f, 0.8f});
  const auto skin = plat::MakeMaterial(Rgb(0xf2c49b), true, "FpsHands");
  const auto sleeve = plat::MakeMaterial(Rgb(0x3f86d9), true, "FpsSleeves");
  // One pass builds both arms by mirroring with the sign: the left arm sits at x = -0.14 with a
  // yaw of 8 degrees, the right one at 0.14 with -8, so the pair is symmetrical about the view.
  for (float side : {-1.f, 1.f}) {
    plat::Node& arm = scene.CreateNode(side < 0.f ? "ArmL" : "ArmR", &hands);
    arm.SetLocalPosition({side * 0.14f, -0.06f, -0.12f});
    arm.SetLocalEulerAngles({70.f, side * -8.f, 0.f});
    auto& forearm = arm.AddComponent<plat::MeshRenderer>();
    forearm.mesh = plat::Primitives::Capsule(0.05f, 0.3f, 12, 4);
    forearm.material = sleeve;
    forearm.castShadow = false;
    plat::Node& hand = scene.CreateNode("Hand", &arm);
    // The hand is a child of the arm, so this offset runs along the arm's own axis and takes on
    // its 70 degree pitch.
    hand.SetLocalPosition({0.f, 0.17f, 0.f});
    auto& palm = hand.AddComponent<plat::MeshRenderer>();
    palm.mesh = plat::Primitives::Sphere(0.06f, 12, 8);
    palm.material = skin;
    palm.castShadow = false;
  }
  // Hidden from the start; the player component receives this node as fpsHands.
  hands.SetActive(false);
  return hands;
}

plat::Node& BuildPlayer(plat::Scene& scene, plat::Node& course) {
  plat::Node& player = scene.CreateNode("Player", &course);
  // The node stays off while components are added and wired, so code that waits for activation
  // finds the skin, the hands and the filled skin list.
  player.SetActive(false);
  player.SetPosition({0.f, 0.f, 0.f});
  auto& mover = player.AddComponent<plat::CharacterController>();
  // Half of the 1.9 height, which puts the bottom of the capsule at the node's origin and so on
  // the floor at y = 0.
  mover.center = {0.f, 0.95f, 0.f};
  mover.radius = 0.35f;
  mover.height = 1.9f;
  auto& skin = player.AddComponent<Quenvo::HasSkin>();
  auto& humanoid = player.AddComponent<Quenvo::HumanoidePlayer>();
  humanoid.skin = &skin;
  humanoid.maxSpeed = 4.f;
  humanoid.rotationSpeed = 8.f;
  humanoid.hasStickProportionalSpeed = true;
  humanoid.fpsHands = &FpsHands(scene, player);

  plat::Node& model = scene.CreateNode("Model", &player);
  const Quenvo::HumanoidMeshes meshes = Quenvo::HumanoidMeshes::Make();
  auto& chooser = player.AddComponent<CharacterSkinsSelection>();
  chooser.player = &skin;
  // The body meshes are made once above and passed to every type, so the types differ only in the
  // looks built from them.
  for (const SkinType& type : SkinTypes()) chooser.skins.push_back(BuildSkinType(scene, model, meshes, type));
  // The list has to be filled before this draw, because its size is the bound. With four types the
  // index must fall in 0 to 3, so the upper bound counts as excluded.
  chooser.selectedSkinType = plat::Random::Range(0, static_cast<int>(chooser.skins.size()));
  // The bound is written by hand and matches the five skins of every type in the table. Change it
  // together with the table, or an index could miss entries or run past a shorter list.
  chooser.selectedSkin = plat::Random::Range(0, 5);
  chooser.SetUpSkinTypesList();
  player.SetActive(true);
  return player;
}

// An enemy pacing between its spot and `to` and back, for ever.
void Patrol(plat::Node& enemy, glm::vec3 to, float seconds) {
  // The tween starts from where the enemy stands, so the enemy must already be at its first spot.
  // The time covers one way: 2.4 seconds make a round trip of 4.8, slowing down at both ends.
  plat::Tweens::Move(enemy, to, seconds).SetEase(plat::Ease::InOutSine).SetLoops(-1, plat::LoopType::Yoyo);
}

// Everything here is parented to the given container, the player included, so the course goes when
// the container goes.
void BuildCourse(plat::Scene& scene, plat::Node& course) {
  auto grass = plat::MakeMaterial(glm::vec4(1.f), true, "Grass");
  grass->texture = Quenvo::DemoTextures::Checker(Rgb(0x7cc46a), Rgb(0x6ab35a));
  grass->textureScale = {10.f, 7.f};
  plat::Node& floor = scene.CreateNode("Floor", &course);
  // The box is 1 thick and centred at -0.5, so its top lies at y = 0, where the player, the
  // enemies and the arch are placed.
  floor.SetPosition({0.f, -0.5f, 12.f});
  floor.AddComponent<plat::BoxCollider>().size = {14.f, 1.f, 40.f};
  plat::Node& field = scene.CreateNode("FloorLook", &floor);
  // Half the box's thickness up, so the visible plane coincides with the top of the collider.
  field.SetLocalPosition({0.f, 0.5f, 0.f});
  auto& fieldLook = field.AddComponent<plat::MeshRenderer>();
  fieldLook.mesh = plat::Primitives::Plane(14.f, 40.f, 1);
  fieldLook.material = grass;
  fieldLook.castShadow = false;

  auto wall = plat::MakeMaterial(glm::vec4(1.f), true, "Wall");
  wall->texture = Quenvo::DemoTextures::Checker(Rgb(0xd9d2c0), Rgb(0xc4bca8));
  auto crate = plat::MakeMaterial(glm::vec4(1.f), true, "Crate");
  crate->texture = Quenvo::DemoTextures::Checker(Rgb(0xc48a4a), Rgb(0xa8703a));
  using Quenvo::CourseProps;
  // Half the floor plus half the wall's thickness is 7 + 0.25 = 7.25, so the inner face stands
  // right at the floor's edge. The height of 0.6 is half of 1.2 and rests the wall on the floor.
  CourseProps::Block(scene, &course, "WallLeft", {-7.25f, 0.6f, 12.f}, {0.5f, 1.2f, 40.f}, wall);
  CourseProps::Block(scene, &course, "WallRight", {7.25f, 0.6f, 12.f}, {0.5f, 1.2f, 40.f}, wall);
  // The end walls are 15 wide, the 14 of the floor plus 0.5 for each side wall, which closes the
  // corners.
  CourseProps::Block(scene, &course, "WallBack", {0.f, 0.6f, -7.75f}, {15.f, 1.2f, 0.5f}, wall);
  CourseProps::Block(scene, &course, "WallFar", {0.f, 0.6f, 31.75f}, {15.f, 1.2f, 0.5f}, wall);
  CourseProps::Block(scene, &course, "Crate1", {-3.f, 0.75f, 5.f}, {1.5f, 1.5f, 1.5f}, crate);
  CourseProps::Block(scene, &course, "Crate2", {3.5f, 0.75f, 9.5f}, {1.5f, 1.5f, 1.5f}, crate);
  // Spans x from -4 to 1, so a gap of 3 stays open on the left and one of 6 on the right.
  CourseProps::Block(scene, &course, "LowWall", {-1.5f, 0.5f, 13.5f}, {5.f, 1.f, 0.8f}, wall);
  CourseProps::Block(scene, &course, "Crate3", {4.f, 1.f, 18.f}, {2.f, 2.f, 2.f}, crate);
  CourseProps::Block(scene, &course, "Crate4", {-4.5f, 0.5f, 21.f}, {1.f, 1.f, 1.f}, crate);

  Patrol(CourseProps::Enemy(scene, &course, "EnemySlime", {2.5f, 0.f, 7.f}, Rgb(0x8e44ad)), {-1.5f, 0.f, 7.f}, 2.4f);
  Patrol(CourseProps::Enemy(scene, &course, "EnemySpiky", {-5.f, 0.f, 17.f}, Rgb(0xe74c3c)), {0.5f, 0.f, 17.f}, 3.f);
  // This enemy gets no patrol and stays at its spot.
  CourseProps::Enemy(scene, &course, "EnemyGuard", {1.5f, 0.f, 22.f}, Rgb(0x2c3e50));
  Patrol(CourseProps::Enemy(scene, &course, "EnemyRoller", {5.f, 0.f, 24.5f}, Rgb(0xe67e22)), {-5.f, 0.f, 24.5f}, 4.f);

  plat::Node& finish = CourseProps::GoalArch(scene, &course, "Finish", "Finish", {0.f, 0.f, kFinishZ}, 6.f, Rgb(0xf1c40f));
  plat::Node& player = BuildPlayer(scene, course);

  plat::Node& levelNode = scene.CreateNode("LevelDemo", &course);
  // Off until both transforms are set, so the level does not wake up without its two ends.
  levelNode.SetActive(false);
  auto& level = levelNode.AddComponent<Quenvo::LevelDemo>();
  level.arrivalTransform = &finish;
  level.playerTransform = &player;
  levelNode.SetActive(true);
}

// The camera hangs from a rig of three pivots that follows the player; the
// SDK's camera moves onto its innermost pivot.
void BuildFollowCamera(plat::Scene& scene, plat::Camera& camera, const std::shared_ptr<const Quenvo::GameSettings>& settings) {
  plat::Node& rig = scene.CreateNode("FollowCamera");
  rig.SetActive(false);
  plat::Node& tilt = scene.CreateNode("Tilt", &rig);
  tilt.SetLocalEulerAngles({48.f, 0.f, 0.f});
  plat::Node& pivot = scene.CreateNode("Pivot", &tilt);
  // With the 48 degree tilt above, 11 units back along the tilted axis put the camera about 8.2
  // above the rig (11 × sin 48°) and 7.4 behind it (11 × cos 48°).
  pivot.SetLocalPosition({0.f, 0.f, -11.f});
  camera.node().SetParent(&pivot, false);
  // Clears the local pose the camera brought along, so that it sits exactly on the pivot and the
  // rig alone decides the view. The quaternion takes w first, which makes the next line the
  // identity.
  camera.node().SetLocalPosition(glm::vec3(0.f));
  camera.node().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  camera.backgroundColor = Rgb(0x9fd3f0);
  auto& follow = rig.AddComponent<Quenvo::GameCamera>();
  follow.gameSettings = settings;
  follow.defaultPositionOffset = {0.f, 1.2f, 0.f};
  rig.SetActive(true);
}

}  // namespace

void AssembleDemoHumanoidScene(plat::Scene& scene, const SceneOptions&) {
  // The returned frame is dropped here; the rig's component holds its own shared pointer to the
  // settings.
  AssembleDemoScene(scene, kAnchorTrail, BuildFollowCamera, BuildCourse);
}
