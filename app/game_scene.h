#pragma once
// The game scene, written as code: the SDK's managers and camera, a light,
// the floor under the board, the walls around it, the units zone, the board
// with its buttons, labels and tutorial overlays, and the level manager with
// the container the levels are built in. Every content file is read and
// checked before anything is built; a bad one throws one line naming the
// file, the field and the fault.
#include <memory>
#include <string>

#include "app/scene_registry.h"
#include "sdk/sdk_setup.h"

namespace plat {
class Button;
class Engine;
class Node;
class Scene;
}  // namespace plat
namespace Quenvo {
class LevelManager;
}
class UnitsManager;
class GeneratedLevels;

struct GameSceneHandles {
  Quenvo::SdkScene sdk;
  UnitsManager* board = nullptr;
  Quenvo::LevelManager* levelManager = nullptr;
  plat::Node* gameContainer = nullptr;
  plat::Button* buttonBuyLeft = nullptr;
  plat::Button* buttonBuyStraight = nullptr;
  plat::Button* buttonBuyRight = nullptr;
  plat::Button* buttonStart = nullptr;
};

// Where the game's designer files live, relative to the assets folder.
struct GameContentPaths {
  static constexpr const char* kLevelSettings = "settings/level_settings.json";
  static constexpr const char* kLevels = "levels";
};

// Builds the game scene into `scene` (the assets folder is the engine's).
// `generated` serves the levels past the shipped road; by default they are
// made and proved ahead by a LevelPreparer.
GameSceneHandles BuildGameScene(plat::Scene& scene, std::shared_ptr<GeneratedLevels> generated = nullptr);
// The form the scene registry holds.
void AssembleGameScene(plat::Scene& scene, const SceneOptions& options);
