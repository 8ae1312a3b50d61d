/*
 * Assembles what a demo scene shares in a fixed order, since later steps use what earlier ones
 * made. The changed copy of the settings replaces the loaded one before the SDK is created, so the
 * SDK and the camera rig get the same object.
 */
#include "app/demo_scene_frame.h"

#include <memory>
#include <utility>

#include "demo/common/demo_level.h"
#include "demo/common/demo_screens.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "sdk/events/controller.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/services/game_settings.h"

DemoSceneFrame AssembleDemoScene(plat::Scene& scene, float anchorTrail, const DemoRigBuilder& buildRig,
                                 DemoCourseBuilder buildCourse) {
  DemoSceneFrame frame;
  frame.assets = Quenvo::SdkAssets::Load(scene.engine().app().assetsPath);
  // The characters move by the HUD's stick, whatever the game itself asks for.
  auto settings = std::make_shared<Quenvo::GameSettings>(*frame.assets.gameSettings);
  settings->showVirtualStick = true;
  frame.assets.gameSettings = settings;
  frame.assets.poolSettings = std::make_shared<Quenvo::PoolManagerSettings>();  // the demos lend out nothing
  frame.sdk = Quenvo::SdkSetup::Create(scene, frame.assets);
  frame.sdk.controller->maxDistanceStartToDrag = anchorTrail;

  plat::Node& light = scene.CreateNode("Directional Light");
  light.SetEulerAngles({50.f, -30.f, 0.f});
  light.AddComponent<plat::Light>();
  buildRig(scene, *frame.sdk.camera, settings);

  Quenvo::DemoScreens::Build(scene, frame.assets);

  plat::Node& course = scene.CreateNode("Course");
  // Off until buildLevel is set, so the level does not wake up without its builder.
  course.SetActive(false);
  // The builder is moved into the closure, which lets the level call it again after this function
  // has returned.
  course.AddComponent<Quenvo::DemoLevel>().buildLevel = [build = std::move(buildCourse)](plat::Node& container) {
    build(container.scene(), container);
  };
  course.SetActive(true);
  return frame;
}
