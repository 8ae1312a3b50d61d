// The player is told about a save problem by a line over the game that takes
// no touch: the start button under it still plays, and the line goes away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "app/bot.h"
#include "app/game_driver.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/ui_image.h"
#include "sdk/save/save_file.h"
#include "sdk/save/save_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/read_file.h"
#include "ui/notice_banner.h"

namespace {

class NoticeBannerTest : public testsupport::EngineTest {
 protected:
  Quenvo::NoticeBanner* Banner() {
    plat::Node* n = engine().scene().FindNode("NoticeBanner");
    return n ? n->GetComponent<Quenvo::NoticeBanner>() : nullptr;
  }
};

TEST_F(NoticeBannerTest, ACorruptSaveIsToldOnceOverAGameThatStillPlays) {
  std::ofstream(dataDir() + "/Save.s") << "<SaveContainer><progression><coins>12";
  GameDriver game(engine());
  game.Frames(2);
  Quenvo::NoticeBanner* banner = Banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->showing());
  EXPECT_TRUE(banner->panel->activeInHierarchy());
  EXPECT_EQ(banner->text(), "Your saved game could not be read; a copy was kept");
  EXPECT_FALSE(banner->panel->GetComponent<plat::UIImage>()->raycastTarget);
  EXPECT_TRUE(game.Start());  // pressed through the screens' hit testing while the line is up
  game.Run(banner->showSeconds + 0.5);
  EXPECT_FALSE(banner->showing());
  EXPECT_FALSE(banner->panel->activeInHierarchy());
}

// The write fails on the save writer's thread; the frame on the game's thread
// takes the failure in and shows it.
TEST_F(NoticeBannerTest, AWriteThatKeepsFailingIsToldOnceUntilOneSucceeds) {
  GameDriver game(engine());
  game.Frames(2);
  Quenvo::NoticeBanner* banner = Banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->showing());  // a first launch has nothing to tell
  std::thread::id writtenOn;
  Quenvo::SaveFile::stepHook = [&writtenOn](Quenvo::SaveFile::Step) {
    writtenOn = std::this_thread::get_id();
    throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "full");
  };
  Quenvo::SaveManager::Save(true);
  Quenvo::SaveManager::writer().Flush();  // the worker is done; nothing is taken in yet
  EXPECT_NE(writtenOn, std::this_thread::get_id());
  EXPECT_EQ(Quenvo::SaveManager::problem, Quenvo::SaveProblem::None);
  EXPECT_FALSE(banner->showing());
  game.Frames(1);
  EXPECT_EQ(Quenvo::SaveManager::problem, Quenvo::SaveProblem::DiskFull);
  EXPECT_EQ(banner->text(), "Progress can't be saved: the disk is full");
  game.Run(banner->showSeconds + 0.5);
  Quenvo::SaveManager::Save(true);  // still full: nothing new to say
  Quenvo::SaveManager::writer().Flush();
  game.Frames(1);
  EXPECT_FALSE(banner->showing());
  Quenvo::SaveFile::stepHook = nullptr;
}

// No folder can be made for the save (here its path runs through a plain
// file, as --data-dir /proc/x does): the game tells the player once, plays on
// and keeps every later save from touching the disk.
TEST_F(NoticeBannerTest, NoDataFolderIsToldOnceAndTheGamePlaysOnWithoutSaving) {
  const std::string plainFile = dataDir() + "/plain-file";
  std::ofstream(plainFile) << "not a folder";
  engine().mutableApp().persistentDataPath = plainFile + "/Burrowers";
  GameDriver game(engine());
  game.Frames(2);
  Quenvo::NoticeBanner* banner = Banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->showing());
  EXPECT_EQ(banner->text(), "Progress can't be saved: there is no folder to keep it in");
  EXPECT_EQ(Quenvo::SaveManager::problem, Quenvo::SaveProblem::NoDataFolder);
  game.Run(banner->showSeconds + 0.5);
  EXPECT_FALSE(banner->showing());

  // A bought unit, a won or lost run, the collection and the reset all ask for saves.
  Bot bot(game, 1);
  for (int run = 1; run <= 2; ++run) ASSERT_TRUE(bot.PlayRun(run).played) << run;
  Quenvo::SaveManager::Save(true);
  Quenvo::SaveManager::Flush();
  EXPECT_FALSE(Quenvo::SaveManager::HasNotice());
  EXPECT_FALSE(banner->showing());
  EXPECT_TRUE(game.level() > 1 || game.coins() > 0);  // the record in memory went on with the game
  EXPECT_EQ(testsupport::ReadFile(plainFile), "not a folder");
  EXPECT_FALSE(std::filesystem::exists("Save.s"));  // nor next to the working directory
}

}  // namespace
