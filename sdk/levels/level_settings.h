#pragma once
// LevelSettings: the designers' list of levels and how progress is shown.
// Everything here derives from the saved level number at the moment of the
// call; the settings keep no progress of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/templates.h"
#include "sdk/levels/level_type.h"

namespace Quenvo {

struct SubLevel {
  plat::TemplateRef level;  // a template whose root carries a Level
  LevelType levelType = LevelType::Normal;
};

struct WorldLevel {
  std::vector<SubLevel> subLevels;
};

// Where the saved level falls among the worlds.
struct WorldPosition {
  std::int32_t worldNumber = 1;  // 1-based, keeps rising while the worlds repeat
  std::int32_t worldIndex = 0;
  std::int32_t stepIndex = 0;  // index of the level inside its world
};

class LevelSettings {
 public:
  std::int32_t forceLevel = -1;
  LevelProgressionType levelProgressionTypeOnStartScreen = LevelProgressionType::None;
  LevelProgressionType levelProgressionTypeOnGameplay = LevelProgressionType::None;
  // The effective type, rewritten by CheckHasLevels; read by the HUD.
  LevelProgressionType levelProgressionType = LevelProgressionType::None;
  bool hasChangingBackgrounds = false;
  std::vector<SubLevel> simpleLevels;
  std::vector<WorldLevel> worldLevels;
  std::vector<std::string> worldEnvironmentSprites;  // picture names, one per world environment
  // From this saved level on, levels come from the generator (the worlds'
  // own levels still give each level its type and world); 0: never.
  std::int32_t generatedFromLevel = 0;
  // Pay grows by this factor for every level past `payGrowthFromLevel`, so
  // that the rising prices stay within reach; 1: flat pay.
  float payGrowthPerLevel = 1.f;
  std::int32_t payGrowthFromLevel = 1;

  // Derives and stores the effective type, then says whether a level can be built.
  bool CheckHasLevels();
  // The template of the current level (an empty reference when there is none).
  plat::TemplateRef GetLevel() const;
  std::int32_t GetCurrentWorldNumber() const;
  std::int32_t GetCurrentWorldIndex() const;
  std::int32_t GetCurrentStepLevelWorldIndex() const;
  LevelType GetLevelTypeOnStepLevel(int i) const;
  LevelType GetCurrentLevelType() const;

  // Whether a saved level number is served by the generator.
  bool IsGenerated(std::int32_t savedLevel) const { return generatedFromLevel > 0 && savedLevel >= generatedFromLevel; }
  // What a level's gains are multiplied by.
  float PayFactor(std::int32_t savedLevel) const;

  // The effective type the display settings ask for (what CheckHasLevels stores).
  LevelProgressionType DeriveProgressionType() const;
  // The world walk for a saved level number.
  WorldPosition WalkWorlds(std::int32_t savedLevel) const;
  // Index into simpleLevels for a saved level number (the list must not be empty).
  std::size_t SimpleLevelIndex(std::int32_t savedLevel) const;

  // Reads a settings asset; a missing or impossible value throws one line
  // naming the file and the field.
  static LevelSettings Load(const std::string& path);
  // Every referenced level must be a known template; throws one line otherwise.
  void RequireTemplates(const plat::TemplateRegistry& templates, const std::string& path) const;

 private:
  const SubLevel* CurrentSubLevel() const;
};

// The saved level number, 1 when no record is loaded yet.
std::int32_t SavedLevelNumber();

}  // namespace Quenvo
