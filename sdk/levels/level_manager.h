#pragma once
// LevelManager: turns the saved level number into the level being played. It
// builds the current level's template under `gameContainer`, hands its Level
// to the board, advances and saves the number after a won run, and rebuilds
// the level when the game is reset.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "sdk/levels/generated_level_source.h"
#include "sdk/levels/level_settings.h"

namespace plat {
class Node;
}

namespace Quenvo {

class LevelManager : public plat::Component {
 public:
  // After every other component of the scene, the pool manager above all: the
  // board asks for the ball pool while this one starts.
  static constexpr int kStartOrder = 100;

  static inline thread_local LevelManager* Instance = nullptr;
  std::shared_ptr<LevelSettings> levelSettings;
  plat::Node* gameContainer = nullptr;
  std::int32_t currentWorldNumber = 0;
  std::int32_t currentWorldIndex = 0;
  std::int32_t currentStepLevelWorldIndex = 0;
  plat::Node* _currentLevelInstance = nullptr;
  // Serves the levels the settings leave to the generator; none: the settings' own levels throughout.
  std::shared_ptr<GeneratedLevelSource> generatedLevels;

  void CreateCurrentLevel(bool isVictory);
  void DestroyPastLevel();
  void ProgressToNextLevel();
  // Asks for the level that follows a win to be made while this run is played.
  void OnGameStart();
  // Advances after a win; after the loss of a generated level, asks for it to be proved again.
  void OnGameEnd(bool isVictory);
  LevelType GetLevelTypeOnStepLevel(int _i) const;
  LevelType GetCurrentLevelType() const;

  int StartOrder() const override { return kStartOrder; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  plat::TemplateRef CurrentTemplate() const;
  void ApplyPay(plat::Node& level) const;
  bool subscribed_ = false;
};

}  // namespace Quenvo
