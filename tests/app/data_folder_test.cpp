// Where the game keeps its save when no folder is given on the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_app.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs three frames in this process with the data folder and the working directory pointed at two
// separate temporary folders, so where the save lands tells which one was used. Both settings
// belong to the whole process, hence they are put back before the expectations.
TEST(DataFolder, WithoutDataDirTheSaveGoesToTheUsersDataFolderNotTheWorkingDirectory) {
  testsupport::TempDir home;
  testsupport::TempDir work;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may change the storage getenv pointed into. From here on the
  // pointer only tells whether the variable was set at all.
  const std::string keepXdg = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const auto oldCwd = std::filesystem::current_path();
  std::filesystem::current_path(work.path());

  const char* argv[] = {"burrowers", "--headless", "--frames", "3"};
  std::string error, help;
  auto cl = ParseCommandLine(4, argv, error, help);
  ASSERT_TRUE(cl.has_value()) << error;
  const int status = RunApp(*cl);

  std::filesystem::current_path(oldCwd);
  if (oldXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(std::filesystem::exists(home.path() + "/Quenvo/Burrowers/Save.s"));
  EXPECT_FALSE(std::filesystem::exists(work.path() + "/Save.s"));
}

// Plants a file in the player's save place, lets the bot play one run, then compares that file
// byte for byte and counts its folder's entries.
TEST(DataFolder, TheBotWithoutDataDirPlaysOnAFreshSaveAndLeavesThePlayersAlone) {
  testsupport::TempDir home;
  testsupport::TempDir tmp;
  const std::string players = home.path() + "/Quenvo/Burrowers";
  std::filesystem::create_directories(players);
  // Not a readable save, so a load that mended, replaced or set it aside would show up in the
  // checks at the end.
  const std::string mine = "<?xml version=\"1.0\"?>not even a save the bot may touch";
  {
    std::FILE* f = std::fopen((players + "/Save.s").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(mine.data(), 1, mine.size(), f);
    std::fclose(f);
  }
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string keepXdg = oldXdg ? oldXdg : "";
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string keepTmp = oldTmp ? oldTmp : "";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  // The bot's save folder is made under TMPDIR; a folder of the test's own means that whatever is
  // found there came from this run.
  setenv("TMPDIR", tmp.path().c_str(), 1);

  const char* argv[] = {"burrowers", "--headless", "--bot", "1", "--seed", "3"};
  std::string error, help;
  auto cl = ParseCommandLine(6, argv, error, help);
  ASSERT_TRUE(cl.has_value()) << error;
  testing::internal::CaptureStderr();
  const int status = RunApp(*cl);
  const std::string said = testing::internal::GetCapturedStderr();

  if (oldXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldTmp) setenv("TMPDIR", keepTmp.c_str(), 1); else unsetenv("TMPDIR");
  EXPECT_EQ(status, 0);
  // One line says where the bot played, and its save is there.
  EXPECT_NE(said.find("--bot without --data-dir plays on a fresh save in " + tmp.path()), std::string::npos) << said;
  // The test doesn't know the name of the bot's folder, so it looks for a save one level down in
  // every entry.
  bool botSave = false;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
    botSave = botSave || std::filesystem::exists(entry.path() / "Save.s");
  EXPECT_TRUE(botSave);
  // The player's file is as it was, and nothing was moved aside next to it.
  std::FILE* f = std::fopen((players + "/Save.s").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The buffer is larger than the 54 bytes written, so text appended to the file would be read
  // back too and fail the comparison.
  std::string back(256, '\0');
  back.resize(std::fread(back.data(), 1, back.size(), f));
  std::fclose(f);
  EXPECT_EQ(back, mine);
  // The one entry is Save.s itself; a backup or a leftover temporary file would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(players), std::filesystem::directory_iterator{}), 1);
}

// The game itself, as launched: with no folder for its save it still starts,
// plays and quits normally, for a window of frames and for the bot's runs.
TEST(DataFolder, NoFolderForTheSaveStillPlaysAndExitsNormally) {
  testsupport::TempDir work;
  const std::string plainFile = work.path() + "/plain-file";
  std::FILE* f = std::fopen(plainFile.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // A path that goes through a regular file can't be created, whatever rights the user running the
  // tests has.
  const std::string underAFile = plainFile + "/Burrowers";
  const char* oldHome = std::getenv("HOME");
  const std::string keepHome = oldHome ? oldHome : "";
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string keepXdg = oldXdg ? oldXdg : "";
  const auto oldCwd = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool noPreferencePath;  // HOME and XDG_DATA_HOME unset: the platform has no folder to give
  };
  const Case cases[] = {
      {"--data-dir under a plain file", {"--headless", "--frames", "30", "--data-dir", underAFile}, false},
      {"--data-dir in /proc", {"--headless", "--frames", "30", "--data-dir", "/proc/burrowers-save"}, false},
      {"the bot, --data-dir under a plain file", {"--headless", "--bot", "1", "--seed", "2", "--data-dir", underAFile}, false},
      {"no preference path", {"--headless", "--frames", "30"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.noPreferencePath) {
      unsetenv("HOME");
      unsetenv("XDG_DATA_HOME");
    }
    // The pointers borrow from the strings in cases, which outlive the call. The first case gives
    // six arguments, program name included.
    std::vector<const char*> argv = {"burrowers"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    std::string error, help;
    auto cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error, help);
    ASSERT_TRUE(cl.has_value()) << error;
    testing::internal::CaptureStdout();
    const int status = RunApp(*cl);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Restored within the loop, so the next case starts from the original environment. HOME needs
    // no unset branch: if it was missing at the start, it still is.
    if (oldHome) setenv("HOME", keepHome.c_str(), 1);
    if (oldXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(status, 0);
    if (cl->botRuns > 0) {
      // Searching backwards from position 0 can match only at the very start, so 0 means the
      // output begins with the bot's line for run 1.
      EXPECT_EQ(printed.rfind("run=1 ", 0), 0u) << printed;
    }
  }
  std::filesystem::current_path(oldCwd);
  // Nothing went to the working directory in place of the missing folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), std::filesystem::directory_iterator{}), 1);
}

}  // namespace
