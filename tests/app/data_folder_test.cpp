// Where the game keeps its save when no folder is given on the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/run_app.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(DataFolder, WithoutDataDirTheSaveGoesToTheUsersDataFolderNotTheWorkingDirectory) {
  testsupport::TempDir home;
  testsupport::TempDir work;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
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

}  // namespace
