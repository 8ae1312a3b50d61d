/*
 * Builds the SDK's part of a scene: loads the settings assets, creates the manager nodes wired to
 * them and to one camera, and clears static state between engines. Load gives the assets that
 * Create takes, and Create returns pointers to the components it made. The order of creation
 * matters, since a component can wake as soon as its node turns active. Reset touches static state
 * only and is given no scene to take apart.
 */
#include "sdk/sdk_setup.h"

#include "platform/core/app_info.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "sdk/camera/camera_controller.h"
#include "sdk/camera/camera_manager.h"
#include "sdk/events/controller.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/localization/language_manager.h"
#include "sdk/localization/text_table.h"
#include "sdk/pools/pool_manager.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/save/save_file.h"
#include "sdk/save/save_manager.h"
#include "sdk/services/analytics_manager.h"
#include "sdk/services/build_settings.h"
#include "sdk/services/default_frame_rate.h"
#include "sdk/services/game_settings.h"
#include "sdk/services/haptic_manager.h"
#include "sdk/services/sound_manager.h"
#include "sdk/services/sound_settings.h"

namespace Quenvo {
namespace {

// Components wake when their object becomes active, so their designer fields
// are filled while the object is still inactive.
template <typename T, typename Fill>
T* Make(plat::Scene& scene, const char* name, Fill fill) {
  // The node is switched off before AddComponent, since on an active node the component would wake
  // there, ahead of fill.
  plat::Node& n = scene.CreateNode(name);
  n.SetActive(false);
  T& c = n.AddComponent<T>();
  fill(c);
  n.SetActive(true);
  return &c;
}

}  // namespace

SdkAssets SdkAssets::Load(const std::string& assetsPath) {
  const auto at = [&assetsPath](const char* relative) { return plat::JoinPath(assetsPath, relative); };
  SdkAssets a;
  // Create passes on the pool, sound and text assets; the build and game settings it leaves to
  // whoever holds the SdkAssets.
  a.buildSettings = std::make_shared<BuildSettings>(BuildSettings::Load(at(BuildSettings::kAssetPath)));
  a.gameSettings = std::make_shared<GameSettings>(GameSettings::Load(at(GameSettings::kAssetPath)));
  a.soundSettings = std::make_shared<SoundSettings>(SoundSettings::Load(at(SoundSettings::kAssetPath)));
  a.poolSettings = std::make_shared<PoolManagerSettings>(PoolManagerSettings::Load(at(PoolManagerSettings::kAssetPath)));
  a.localizationText = std::make_shared<TextAsset>(TextTable::Load(at(TextTable::kAssetPath)));
  return a;
}

SdkScene SdkSetup::Create(plat::Scene& scene, const SdkAssets& assets, const SdkSetupOptions& options) {
  DefaultFrameRate::RunAtLoad();
  SdkScene s;
  // Made first, so that the save record is loaded by the time the later managers wake.
  s.saveManager = Make<SaveManager>(scene, "SaveManager", [](SaveManager&) {});
  s.gameManager = Make<GameManager>(scene, "GameManager", [](GameManager&) {});

  plat::Node& rig = scene.CreateNode("CameraRig");
  // The rig stays off until the camera child exists and the controller's cam is set, so that
  // neither wakes half wired. The pose goes on the rig and carries the child with it.
  rig.SetActive(false);
  rig.SetPosition(options.cameraPosition);
  rig.SetRotation(options.cameraRotation);
  plat::Node& camNode = scene.CreateNode("Main Camera", &rig);
  camNode.SetTag("MainCamera");
  s.camera = &camNode.AddComponent<plat::Camera>();
  s.cameraController = &rig.AddComponent<CameraController>();
  s.cameraController->cam = s.camera;
  rig.SetActive(true);

  // Needs s.camera, as the CameraManager below needs s.cameraController, so the rig has to come
  // before both.
  s.controller = Make<Controller>(scene, "Controller", [&](Controller& c) { c.mainCamera = s.camera; });
  s.poolManager = Make<PoolManager>(scene, "PoolManager", [&](PoolManager& p) { p.poolSettings = assets.poolSettings; });
  s.soundManager = Make<SoundManager>(scene, "SoundManager", [&](SoundManager& m) { m.soundSettings = assets.soundSettings; });
  s.languageManager =
      Make<LanguageManager>(scene, "LanguageManager", [&](LanguageManager& m) { m.localizationText = assets.localizationText; });
  s.cameraManager = Make<CameraManager>(scene, "CameraManager", [&](CameraManager& m) {
    m.cameraControllers = {s.cameraController};
    m.defaultCameraController = s.cameraController;
  });
  return s;
}

void SdkStatics::Reset() {
  // Comes before the hooks are cleared: it lets pending writes finish, and SaveWriter::Perform
  // puts the earlier stepHook back after a write on this thread. SaveManager's statics are
  // thread_local, so the reset reaches only those of the calling thread.
  SaveManager::ResetStatics();
  SaveFile::stepHook = nullptr;
  SaveFile::readHook = nullptr;
  HapticManager::ResetStatics();
  AnalyticsManager::ResetStatics();
  GameManager::Instance = nullptr;
  // Cleared here too, although Create makes no LevelManager.
  LevelManager::Instance = nullptr;
  Controller::Instance = nullptr;
  PoolManager::Instance = nullptr;
  SoundManager::Instance = nullptr;
  LanguageManager::Instance = nullptr;
  CameraManager::CurrentCameraController = nullptr;
}

}  // namespace Quenvo
