#pragma once
// Setting up the SDK in a scene, the same way for the app and for tests:
//
//   plat::RegisterSynthClips();                          // the clips the sound table names
//   auto assets = Quenvo::SdkAssets::Load(engine.app().assetsPath);  // throws one line on bad content
//   Quenvo::SdkScene sdk = Quenvo::SdkSetup::Create(engine.scene(), assets);
//
// Create makes, in this order, one object per manager: SaveManager (loads the
// record), GameManager, Controller, PoolManager (starts first), SoundManager,
// LanguageManager, the camera rig (a Camera tagged "MainCamera" with its
// CameraController) and CameraManager; it also applies the default frame rate
// once. Templates named by the pool settings must be registered before the
// first frame, when the pools are built.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace plat {
class Camera;
class Node;
class Scene;
}  // namespace plat

namespace Quenvo {

class BuildSettings;
class GameSettings;
class SoundSettings;
class PoolManagerSettings;
class TextAsset;
class SaveManager;
class GameManager;
class Controller;
class PoolManager;
class SoundManager;
class LanguageManager;
class CameraController;
class CameraManager;

// The designer assets the SDK runs on.
struct SdkAssets {
  std::shared_ptr<const BuildSettings> buildSettings;
  std::shared_ptr<const GameSettings> gameSettings;
  std::shared_ptr<const SoundSettings> soundSettings;
  std::shared_ptr<const PoolManagerSettings> poolSettings;
  std::shared_ptr<const TextAsset> localizationText;

  // Reads every asset under `assetsPath` (settings/*.json, text/texts.csv).
  // Sound clips must be registered first. Throws std::runtime_error with one
  // line naming the file, the field and the fault.
  static SdkAssets Load(const std::string& assetsPath);
};

// The components Create made.
struct SdkScene {
  SaveManager* saveManager = nullptr;
  GameManager* gameManager = nullptr;
  Controller* controller = nullptr;
  PoolManager* poolManager = nullptr;
  SoundManager* soundManager = nullptr;
  LanguageManager* languageManager = nullptr;
  plat::Camera* camera = nullptr;
  CameraController* cameraController = nullptr;
  CameraManager* cameraManager = nullptr;
};

struct SdkSetupOptions {
  // Placement of the camera rig (its start position for ResetCamera).
  glm::vec3 cameraPosition{0.f, 10.f, -6.f};
  glm::quat cameraRotation{glm::quat(glm::radians(glm::vec3(55.f, 0.f, 0.f)))};
};

struct SdkSetup {
  static SdkScene Create(plat::Scene& scene, const SdkAssets& assets, const SdkSetupOptions& options = {});
};

// Forgets every static the SDK keeps (the record, instances, timers), so that
// a new engine starts as a fresh process would. Tests call it around each case.
struct SdkStatics {
  static void Reset();
};

}  // namespace Quenvo
