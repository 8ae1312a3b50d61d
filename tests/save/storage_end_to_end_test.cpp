// The bot plays two runs, as `burrowers --headless --bot 2` does, on storage
// that refuses the save and on saves a hand or a fault has broken: the game
// plays on, exits normally, and never harms the file it found.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/bot.h"
#include "app/game_driver.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_file.h"
#include "sdk/save/save_manager.h"
#include "tests/save/storage_mount.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/read_file.h"

namespace {

using Quenvo::SaveContainer;
namespace fs = std::filesystem;

using testsupport::ReadFile;

class StorageEndToEnd : public testsupport::EngineTest {
 public:  // the cases' set-up steps reach these through a reference
  void TearDown() override {
    mount_.reset();
    EngineTest::TearDown();
  }
  std::string savePath() { return engine().app().persistentDataPath + "/Save.s"; }
  // Two bot runs on the current engine; the exit status RunBot gives the command line.
  int PlayTwoRuns() {
    std::FILE* out = std::tmpfile();
    const int status = RunBot(engine(), 2, 1, out);
    std::rewind(out);
    char line[256];
    lines_ = 0;
    while (std::fgets(line, sizeof line, out)) ++lines_;
    std::fclose(out);
    return status;
  }
  static SaveContainer OldSave() {
    SaveContainer old;
    old.progression.level = 5;
    old.progression.coins = 1234;
    old.progression.tutorialStep = 4;
    old.progression.unitList = {{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 0.f, 2.f}};
    return old;
  }
  std::optional<savetest::StorageMount> mount_;
  int lines_ = 0;
};

TEST_F(StorageEndToEnd, TwoRunsOnStorageThatRefusesEveryWriteEndNormallyAndKeepTheOldSave) {
  struct Case {
    const char* name;
    std::function<bool(StorageEndToEnd&)> prepare;  // false: skip, the storage cannot be made here
  };
  const Case cases[] = {
      {"read-only storage",
       [](StorageEndToEnd& t) {
         if (!t.mount_->mounted()) return false;
         OldSave().Save(t.savePath());
         return t.mount_->MakeReadOnly();
       }},
      {"full file system",
       [](StorageEndToEnd& t) {
         if (!t.mount_->mounted()) return false;
         OldSave().Save(t.savePath());
         t.mount_->Fill();
         return true;
       }},
      {"a folder where the temporary file goes",
       [](StorageEndToEnd& t) {
         OldSave().Save(t.savePath());
         fs::create_directory(Quenvo::SaveFile::TempPathFor(t.savePath()));
         return true;
       }},
      {"a folder where the save goes",
       [](StorageEndToEnd& t) {
         fs::create_directory(t.savePath());
         std::ofstream(t.savePath() + "/inside") << "kept";
         return true;
       }},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dataDir() + "/storage" + std::to_string(++index);
    mount_.emplace(folder, 128 * 1024);
    if (!mount_->mounted()) fs::create_directories(folder);
    engine().mutableApp().persistentDataPath = folder;
    if (!c.prepare(*this)) {
      std::printf("skipped %s: %s\n", c.name, mount_->error().c_str());
      continue;
    }
    const bool folderInPlace = fs::is_directory(savePath());
    const std::string before = ReadFile(folderInPlace ? savePath() + "/inside" : savePath());
    EXPECT_EQ(PlayTwoRuns(), 0);
    EXPECT_EQ(lines_, 2);
    EXPECT_EQ(ReadFile(folderInPlace ? savePath() + "/inside" : savePath()), before);
    EXPECT_NE(Quenvo::SaveManager::problem, Quenvo::SaveProblem::None);
    mount_.reset();
  }
}

TEST_F(StorageEndToEnd, ABotRunEndsWithItsLastRecordOnDisk) {
  OldSave().Save(savePath());
  EXPECT_EQ(PlayTwoRuns(), 0);
  // Nothing waits for the save writer here: the bot's way out does.
  EXPECT_EQ(ReadFile(savePath()), Quenvo::SaveManager::saveContainer->ToXml());
  EXPECT_EQ(Quenvo::SaveManager::problem, Quenvo::SaveProblem::None);
}

TEST_F(StorageEndToEnd, AUnitFarOffTheBoardIsDroppedAndTheGamePlaysTwiceInARow) {
  SaveContainer hostile = OldSave();
  hostile.progression.unitList.push_back({1e30f, -1e30f, 0.f, 1.f});
  hostile.Save(savePath());
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE(launch);
    EXPECT_EQ(PlayTwoRuns(), 0);
    EXPECT_EQ(lines_, 2);
    const auto onDisk = SaveContainer::Load(savePath());
    ASSERT_TRUE(onDisk);
    for (const auto& u : onDisk->progression.unitList) {
      EXPECT_GE(u.x, -2.f);
      EXPECT_LE(u.x, 3.f);
      EXPECT_GE(u.y, -1.f);
      EXPECT_LE(u.y, 1.f);
    }
  }
}

TEST_F(StorageEndToEnd, ThousandsOfUnitRecordsBuildOneBoardsWorth) {
  // Before, every record became a unit: 5,000 took over a minute to start
  // (startup_bench's BM_LaunchOnACrowdedSave measures it now).
  SaveContainer crowded = OldSave();
  crowded.progression.unitList.clear();
  for (int i = 0; i < 5000; ++i)
    crowded.progression.unitList.push_back({static_cast<float>(i % 7 - 2), static_cast<float>(i % 4 - 1), 0.f, 1.f});
  crowded.Save(savePath());
  GameDriver game(engine());
  game.Frames(1);
  const auto units = game.units();
  EXPECT_LE(units.size(), 18u);
  EXPECT_GT(units.size(), 0u);
  for (std::size_t i = 0; i < units.size(); ++i)
    for (std::size_t j = i + 1; j < units.size(); ++j) EXPECT_NE(units[i].tile, units[j].tile);
  EXPECT_EQ(game.savedUnits().size(), units.size());
}

}  // namespace
