/*
 * Answers which level the saved number stands for, what type it has and what its gains are
 * multiplied by, using lists read from a JSON asset. Load reads and checks the asset,
 * RequireTemplates checks its template names, and CheckHasLevels stores the effective progression
 * type that the level lookups branch on. With Step the number is walked through the worlds;
 * otherwise it cycles through simpleLevels. Lookups of the current level read the saved number
 * again on each call, so their answers follow the save at once.
 */
#include "sdk/levels/level_settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/data/json_document.h"
#include "platform/data/strict_json_object.h"
#include "sdk/save/save_manager.h"

namespace Quenvo {

// The number comes back as saved, even when it is 0 or less; WalkWorlds and SimpleLevelIndex raise
// it to 1 themselves.
std::int32_t SavedLevelNumber() {
  return SaveManager::saveContainer ? SaveManager::saveContainer->progression.level : 1;
}

namespace {

// A record edited by hand may hold 0 or less; the walk and the cycle treat it
// as the first level instead of indexing before the lists.
std::int32_t FirstLevelAtLeast(std::int32_t savedLevel) { return savedLevel < 1 ? 1 : savedLevel; }

}  // namespace

// Step wins from either setting; otherwise the start screen's choice comes before the gameplay
// one, and Bar stands in when both are None. Start screen Bar with gameplay Step therefore gives
// Step, and None is never returned.
LevelProgressionType LevelSettings::DeriveProgressionType() const {
  if (levelProgressionTypeOnStartScreen == LevelProgressionType::Step ||
      levelProgressionTypeOnGameplay == LevelProgressionType::Step)
    return LevelProgressionType::Step;
  if (levelProgressionTypeOnStartScreen != LevelProgressionType::None) return levelProgressionTypeOnStartScreen;
  if (levelProgressionTypeOnGameplay != LevelProgressionType::None) return levelProgressionTypeOnGameplay;
  return LevelProgressionType::Bar;
}

// Besides answering, this overwrites levelProgressionType, which the level lookups branch on, so a
// type read from the asset lasts only until this call. For Step only the first world is looked at,
// the same demand Load makes.
bool LevelSettings::CheckHasLevels() {
  levelProgressionType = DeriveProgressionType();
  if (levelProgressionType == LevelProgressionType::Step)
    return !worldLevels.empty() && !worldLevels.front().subLevels.empty();
  return !simpleLevels.empty();
}

// Worked example: worlds of 3, 0 and 2 sub-levels with saved level 9 give total 5 and n 8. One
// whole cycle is skipped, leaving n 3 and number 4; the first world takes n to 0, the empty one
// leaves it at 0, and the third takes it to -2. The result is worldNumber 6, worldIndex 2 and
// stepIndex 0.
WorldPosition LevelSettings::WalkWorlds(std::int32_t savedLevel) const {
  WorldPosition at;
  std::int64_t total = 0;
  for (const WorldLevel& w : worldLevels) total += static_cast<std::int64_t>(w.subLevels.size());
  // With no sub-level anywhere the walk would never stop.
  if (total == 0) return at;
  std::int64_t n = FirstLevelAtLeast(savedLevel) - 1;
  // Whole cycles through every world are skipped at once: each adds one to the
  // world number per world passed, empty worlds included.
  const std::int64_t cycles = n / total;
  n -= cycles * total;
  std::int64_t number = 1 + cycles * static_cast<std::int64_t>(worldLevels.size());
  std::size_t index = 0;
  // n is now below total, so some world brings it under zero before index can wrap; empty worlds
  // are passed over because they leave n unchanged.
  for (;;) {
    const auto count = static_cast<std::int64_t>(worldLevels[index].subLevels.size());
    n -= count;
    if (n < 0) {
      at.worldNumber = static_cast<std::int32_t>(number);
      at.worldIndex = static_cast<std::int32_t>(index);
      at.stepIndex = static_cast<std::int32_t>(n + count);
      return at;
    }
    ++number;
    index = (index + 1) % worldLevels.size();
  }
}

// Repeats the list without end: with 3 levels, saved level 3 gives index 2 and saved level 4 gives
// index 0. The remainder by an empty list's size would be undefined, so CurrentSubLevel tests for
// that first.
std::size_t LevelSettings::SimpleLevelIndex(std::int32_t savedLevel) const {
  return static_cast<std::size_t>(FirstLevelAtLeast(savedLevel) - 1) % simpleLevels.size();
}

const SubLevel* LevelSettings::CurrentSubLevel() const {
  if (levelProgressionType == LevelProgressionType::Step) {
    const WorldPosition at = WalkWorlds(SavedLevelNumber());
    // WalkWorlds answers index 0 and step 0 when there is no sub-level at all, so both bounds need
    // testing: this one catches a missing world, the next an empty one.
    if (at.worldIndex >= static_cast<std::int32_t>(worldLevels.size())) return nullptr;
    const auto& subs = worldLevels[static_cast<std::size_t>(at.worldIndex)].subLevels;
    if (at.stepIndex >= static_cast<std::int32_t>(subs.size())) return nullptr;
    return &subs[static_cast<std::size_t>(at.stepIndex)];
  }
  if (simpleLevels.empty()) return nullptr;
  return &simpleLevels[SimpleLevelIndex(SavedLevelNumber())];
}

plat::TemplateRef LevelSettings::GetLevel() const {
  const SubLevel* sub = CurrentSubLevel();
  return sub ? sub->level : plat::TemplateRef{};
}

std::int32_t LevelSettings::GetCurrentWorldNumber() const { return WalkWorlds(SavedLevelNumber()).worldNumber; }
std::int32_t LevelSettings::GetCurrentWorldIndex() const { return WalkWorlds(SavedLevelNumber()).worldIndex; }
std::int32_t LevelSettings::GetCurrentStepLevelWorldIndex() const {
  return WalkWorlds(SavedLevelNumber()).stepIndex;
}

// i is a position inside the current world, not a level number, and one outside that world reads
// as Normal. Without Step it is ignored and the current level's type is returned.
LevelType LevelSettings::GetLevelTypeOnStepLevel(int i) const {
  if (levelProgressionType == LevelProgressionType::Step) {
    const WorldPosition at = WalkWorlds(SavedLevelNumber());
    if (worldLevels.empty()) return LevelType::Normal;
    const auto& subs = worldLevels[static_cast<std::size_t>(at.worldIndex)].subLevels;
    if (i < 0 || i >= static_cast<int>(subs.size())) return LevelType::Normal;
    return subs[static_cast<std::size_t>(i)].levelType;
  }
  const SubLevel* sub = CurrentSubLevel();
  return sub ? sub->levelType : LevelType::Normal;
}

// The level payGrowthFromLevel itself still has factor 1: with growth 1.1 from level 10, level 12
// is 2 past and gets 1.1 * 1.1 = 1.21. With growth 1.2 the cap takes over at 41 levels past, where
// the power would be about 1764.
float LevelSettings::PayFactor(std::int32_t savedLevel) const {
  const std::int32_t past = savedLevel - payGrowthFromLevel;
  if (past <= 0 || payGrowthPerLevel == 1.f) return 1.f;
  // Capped: past it the richest level's gains (a float) would stop counting single coins.
  constexpr float kMostPayFactor = 1500.f;
  return std::min(kMostPayFactor, std::pow(payGrowthPerLevel, static_cast<float>(past)));
}

LevelType LevelSettings::GetCurrentLevelType() const {
  const SubLevel* sub = CurrentSubLevel();
  return sub ? sub->levelType : LevelType::Normal;
}

// --- Loading -----------------------------------------------------------------

namespace {

using plat::JsonDocument;
using plat::StrictJsonObject;

LevelProgressionType ReadProgressionType(StrictJsonObject& o, const char* key, LevelProgressionType fallback) {
  if (!o.Has(key)) return fallback;
  const std::string name = o.String(key);
  if (name == "None") return LevelProgressionType::None;
  if (name == "Bar") return LevelProgressionType::Bar;
  if (name == "Step") return LevelProgressionType::Step;
  o.Fail(key, "expected \"None\", \"Bar\" or \"Step\", got " + JsonDocument::Quoted(name));
}

SubLevel ReadSubLevel(StrictJsonObject& o) {
  SubLevel sub;
  sub.level.name = o.String("level");
  if (sub.level.name.empty()) o.Fail("level", "empty template name");
  const std::string type = o.String("levelType", "Normal");
  if (type == "Normal")
    sub.levelType = LevelType::Normal;
  else if (type == "Bonus")
    sub.levelType = LevelType::Bonus;
  else if (type == "Boss")
    sub.levelType = LevelType::Boss;
  else
    o.Fail("levelType", "expected \"Normal\", \"Bonus\" or \"Boss\", got " + JsonDocument::Quoted(type));
  return sub;
}

std::vector<SubLevel> ReadSubLevels(StrictJsonObject& o, const char* key) {
  std::vector<SubLevel> out;
  o.Objects(key, [&](StrictJsonObject& entry) { out.push_back(ReadSubLevel(entry)); });
  return out;
}

}  // namespace

LevelSettings LevelSettings::Load(const std::string& path) {
  const nlohmann::json document = JsonDocument::Load(path);
  StrictJsonObject o(document, path);
  LevelSettings s;
  s.forceLevel = o.Int32("forceLevel", s.forceLevel);
  s.levelProgressionTypeOnStartScreen =
      ReadProgressionType(o, "levelProgressionTypeOnStartScreen", s.levelProgressionTypeOnStartScreen);
  s.levelProgressionTypeOnGameplay =
      ReadProgressionType(o, "levelProgressionTypeOnGameplay", s.levelProgressionTypeOnGameplay);
  s.levelProgressionType = ReadProgressionType(o, "levelProgressionType", s.levelProgressionType);
  s.hasChangingBackgrounds = o.Bool("hasChangingBackgrounds", s.hasChangingBackgrounds);
  s.simpleLevels = ReadSubLevels(o, "simpleLevels");
  o.Objects("worldLevels", [&](StrictJsonObject& world) { s.worldLevels.push_back(WorldLevel{ReadSubLevels(world, "subLevels")}); });
  o.Array("worldEnvironmentSprites", [&](const nlohmann::json& sprite, const std::string& where) {
    if (!sprite.is_string()) StrictJsonObject::FailAt(path, where, "must be a string, got " + StrictJsonObject::Shown(sprite));
    s.worldEnvironmentSprites.push_back(sprite.get<std::string>());
  });

  s.generatedFromLevel = o.Int32("generatedFromLevel", s.generatedFromLevel);
  if (s.generatedFromLevel < 0 || s.generatedFromLevel == 1)
    o.Fail("generatedFromLevel", "must be 0 (never) or 2 or more, got " + std::to_string(s.generatedFromLevel));
  // The range test below is negated as a whole so that NaN, which fails both comparisons, is
  // refused too.
  s.payGrowthPerLevel = o.Float("payGrowthPerLevel", s.payGrowthPerLevel);
  // Above 1.2 a level's pay would pass what a float counts exactly within a few hundred levels.
  if (!(s.payGrowthPerLevel >= 1.f && s.payGrowthPerLevel <= 1.2f))
    o.Fail("payGrowthPerLevel", "must be from 1 to 1.2, got " + std::to_string(s.payGrowthPerLevel));
  s.payGrowthFromLevel = o.Int32("payGrowthFromLevel", s.payGrowthFromLevel);
  if (s.payGrowthFromLevel < 1)
    o.Fail("payGrowthFromLevel", "must be 1 or more, got " + std::to_string(s.payGrowthFromLevel));
  o.Finish();

  // Settings that can never build a level are refused here rather than leaving
  // the game without a level (or, for worlds that are all empty, walking them forever).
  const bool stepSomewhere =
      s.DeriveProgressionType() == LevelProgressionType::Step || s.levelProgressionType == LevelProgressionType::Step;
  // The stored type can differ from the derived one, and lookups follow the stored one until
  // CheckHasLevels runs, so either being Step requires a sub-level. Only a derived Step also
  // requires one in the first world, where CheckHasLevels looks.
  if (stepSomewhere) {
    bool anySubLevel = false;
    for (const WorldLevel& w : s.worldLevels) anySubLevel = anySubLevel || !w.subLevels.empty();
    if (!anySubLevel) o.Fail("worldLevels", "Step progression needs at least one world with a sub-level");
    if (s.DeriveProgressionType() == LevelProgressionType::Step && s.worldLevels.front().subLevels.empty())
      StrictJsonObject::FailAt(path, "worldLevels[0].subLevels", "Step progression needs a sub-level in the first world");
  }
  if (s.DeriveProgressionType() == LevelProgressionType::Bar && s.simpleLevels.empty())
    o.Fail("simpleLevels", "Bar progression needs at least one level");
  return s;
}

// Both lists are checked whichever progression type is in use, and the first unknown name throws
// with its place, such as worldLevels[1].subLevels[0].level.
void LevelSettings::RequireTemplates(const plat::TemplateRegistry& templates, const std::string& path) const {
  auto check = [&](const SubLevel& sub, const std::string& where) {
    if (!templates.Has(sub.level.name))
      throw std::runtime_error(path + ": " + where + ".level: no level template named \"" + sub.level.name + "\"");
  };
  for (std::size_t i = 0; i < simpleLevels.size(); ++i)
    check(simpleLevels[i], "simpleLevels[" + std::to_string(i) + "]");
  for (std::size_t w = 0; w < worldLevels.size(); ++w)
    for (std::size_t i = 0; i < worldLevels[w].subLevels.size(); ++i)
      check(worldLevels[w].subLevels[i],
            "worldLevels[" + std::to_string(w) + "].subLevels[" + std::to_string(i) + "]");
}

}  // namespace Quenvo
