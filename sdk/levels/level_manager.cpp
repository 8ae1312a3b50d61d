/*
 * Builds the level for the saved number under gameContainer and raises that number after a win.
 * Start subscribes to the game events and builds the first level; each reset event builds again.
 * The start of a run and a loss ask generatedLevels to prepare a level, which CurrentTemplate
 * later fetches with Serve.
 */
#include "sdk/levels/level_manager.h"

#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "sdk/events/game_manager.h"
#include "sdk/save/save_manager.h"
#include "sdk/save/save_repair.h"
#include "sdk/services/analytics_manager.h"

namespace Quenvo {

void LevelManager::Awake() { Instance = this; }

void LevelManager::Start() {
  GameManager::OnGameStart.Subscribe(this, &LevelManager::OnGameStart);
  GameManager::OnGameEnd.Subscribe(this, &LevelManager::OnGameEnd);
  GameManager::OnGameReset.Subscribe(this, &LevelManager::CreateCurrentLevel);
  subscribed_ = true;
  // Init comes first because CreateCurrentLevel hands the units manager its level.
  if (UnitsManager::Instance) UnitsManager::Instance->Init();
  CreateCurrentLevel(false);
}

void LevelManager::OnDestroy() {
  if (subscribed_) {
    GameManager::OnGameStart.Unsubscribe(this);
    GameManager::OnGameEnd.Unsubscribe(this);
    GameManager::OnGameReset.Unsubscribe(this);
    subscribed_ = false;
  }
  if (Instance == this) Instance = nullptr;
}

// The flag is ignored: a win has already raised the saved number in OnGameEnd, so a reset builds
// whatever number is saved now.
void LevelManager::CreateCurrentLevel(bool) {
  if (!levelSettings) return;
  if (levelSettings->levelProgressionType == LevelProgressionType::Step) {
    const WorldPosition at = levelSettings->WalkWorlds(SavedLevelNumber());
    currentWorldNumber = at.worldNumber;
    currentWorldIndex = at.worldIndex;
    currentStepLevelWorldIndex = at.stepIndex;
  }
  // Checked before anything is destroyed, so settings without levels leave the present level
  // standing.
  if (!levelSettings->CheckHasLevels()) return;
  DestroyPastLevel();
  _currentLevelInstance = plat::Instantiate(CurrentTemplate(), gameContainer);
  if (_currentLevelInstance) ApplyPay(*_currentLevelInstance);
  if (UnitsManager::Instance)
    UnitsManager::Instance->_level = _currentLevelInstance ? _currentLevelInstance->GetComponent<::Level>() : nullptr;
  // Raised last, when pay is applied and the units manager holds the new level. Without a
  // GameManager the event is raised directly, so listeners hear of the level either way.
  if (GameManager::Instance)
    GameManager::Instance->LevelCreated();
  else
    GameManager::OnLevelCreated.Raise();
}

plat::TemplateRef LevelManager::CurrentTemplate() const {
  const std::int32_t level = SavedLevelNumber();
  if (generatedLevels && levelSettings->IsGenerated(level)) {
    plat::TemplateRef generated = generatedLevels->Serve(level);
    // An empty name means the source could not serve the level, and the settings' own level is
    // used below.
    if (!generated.name.empty()) return generated;
  }
  return levelSettings->GetLevel();
}

void LevelManager::ApplyPay(plat::Node& levelNode) const {
  const float factor = levelSettings->PayFactor(SavedLevelNumber());
  if (factor == 1.f) return;
  // Only the new instance is scaled: with a factor of 1.5 a gain of 10 becomes 15.
  if (auto* level = levelNode.GetComponent<::Level>()) level->gainPerBlock *= factor;
  for (::GemStone* stone : levelNode.GetComponentsInChildren<::GemStone>()) stone->gain *= factor;
}

void LevelManager::OnGameStart() {
  if (!levelSettings || !generatedLevels) return;
  // The number rises only on a win, so during a run of level 6 this prepares level 7.
  const std::int32_t next = SavedLevelNumber() + 1;
  if (levelSettings->IsGenerated(next)) generatedLevels->Prepare(next);
}

void LevelManager::DestroyPastLevel() {
  if (!gameContainer) return;
  // At once, last child first, so nothing of the old level is left when the new one is built.
  while (gameContainer->childCount() > 0)
    scene().DestroyImmediate(gameContainer->GetChild(gameContainer->childCount() - 1));
  _currentLevelInstance = nullptr;
}

void LevelManager::ProgressToNextLevel() {
  // Reported before the number goes up, while the save still names the level just won.
  AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Complete);
  // The last level a save holds is played again and again rather than passed:
  // a number past it would be mended back at every launch.
  auto& level = SaveManager::saveContainer->progression.level;
  if (level < SaveRepair::kMaxLevel) level += 1;
  SaveManager::Save(true);
}

void LevelManager::OnGameEnd(bool isVictory) {
  if (isVictory) {
    // A win prepares nothing here, since OnGameStart already asked for the next level.
    ProgressToNextLevel();
    return;
  }
  // A generated level lost is proved again with the board that just lost it,
  // so the next attempt asks what that board can dig.
  if (levelSettings && generatedLevels && levelSettings->IsGenerated(SavedLevelNumber()))
    generatedLevels->Prepare(SavedLevelNumber());
}

LevelType LevelManager::GetLevelTypeOnStepLevel(int _i) const {
  return levelSettings ? levelSettings->GetLevelTypeOnStepLevel(_i) : LevelType::Normal;
}

LevelType LevelManager::GetCurrentLevelType() const {
  return levelSettings ? levelSettings->GetCurrentLevelType() : LevelType::Normal;
}

}  // namespace Quenvo
