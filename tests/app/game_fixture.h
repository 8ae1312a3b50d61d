#pragma once
// A game scene on a fresh engine, played through the driver, with helpers to
// start from a given save and to decide a run's outcome.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/game_driver.h"
#include "gameplay/terrain/level.h"
#include "platform/core/app_info.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_manager.h"
#include "tests/support/engine_fixture.h"

// A player past the tutorial, on `level`, with `coins` and these units (x, z, level, type).
inline Quenvo::SaveContainer PastTutorial(std::int64_t coins, std::vector<glm::vec4> units, int level = 3) {
  Quenvo::SaveContainer s;
  s.progression.tutorialStep = 4;
  s.progression.level = level;
  s.progression.coins = coins;
  s.progression.unitList = std::move(units);
  return s;
}

class GameTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    driver_ = std::make_unique<GameDriver>(engine());
    game().Frames(1);  // the managers start: the board is rebuilt, the level built
  }
  void TearDown() override {
    driver_.reset();
    EngineTest::TearDown();
  }
  GameDriver& game() { return *driver_; }

  // The app started anew on this save file.
  void LaunchWith(const Quenvo::SaveContainer& save) {
    Quenvo::SaveManager::Flush();  // the app before has finished writing
    save.Save(plat::JoinPath(dataDir(), Quenvo::SaveManager::filename));
    game().Restart();
    game().Frames(1);
  }
  static Quenvo::SaveContainer& OnDisk(std::unique_ptr<Quenvo::SaveContainer>& holder) {
    Quenvo::SaveManager::Flush();  // what the writer was given is on disk
    holder = Quenvo::SaveContainer::Load(Quenvo::SaveManager::SavePath());
    return *holder;
  }
  Quenvo::SaveContainer::Progression& saved() { return Quenvo::SaveManager::saveContainer->progression; }

  // Decides the coming run's result whatever gets dug: completion is never above 1 nor below 0.
  void Decide(bool win) { game().currentLevel()->diggingPercentageToWin = win ? -1.f : 1.f; }
  // Start, wait for every body to come home, collect.
  void PlayRun(bool win) {
    Decide(win);
    ASSERT_TRUE(game().Start());
    ASSERT_TRUE(game().RunUntilEnded(60.0));
    ASSERT_EQ(game().lastRunWon(), win);
    ASSERT_TRUE(game().Collect());
    game().Frames(40);  // past the overlays' 0.45 s fade
  }

 private:
  std::unique_ptr<GameDriver> driver_;
};

inline glm::vec4 Record(float x, float z, int level, EnumUnitType type) {
  return {x, z, static_cast<float>(level), static_cast<float>(type)};
}
