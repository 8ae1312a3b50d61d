// A scripted offscreen run is on the driven clock from its first frame to its
// last: the same script on the same save draws the same pictures every time,
// the end screen's count and its confetti included, however busy the machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_app.h"
#include "platform/render/png.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Shots {
  plat::Image mid, end;
};

// The tap on Play, a shot mid-run, and the end screen once every body is home.
Shots PlayToTheEndScreen(const std::string& save) {
  testsupport::TempDir dir;
  std::filesystem::copy_file(save, dir.path() + "/Save.s");
  const std::string mid = dir.path() + "/mid.png", end = dir.path() + "/end.png";
  const std::string script = dir.path() + "/end.txt";
  std::ofstream(script) << "2.5 down 0.5 0.56\n2.6 up\n4.0 shot " << mid << "\n20.5 quit\n";
  const std::string data = dir.path();
  std::vector<const char*> argv = {"burrowers", "--offscreen", "--size", "108x192", "--data-dir", data.c_str(),
                                   "--script", script.c_str(), "--screenshot", end.c_str()};
  std::string error, help;
  auto cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error, help);
  EXPECT_TRUE(cl.has_value()) << error;
  Shots shots;
  if (!cl) return shots;
  EXPECT_EQ(RunApp(*cl), 0);
  std::string why;
  EXPECT_TRUE(plat::LoadPng(mid, shots.mid, &why)) << why;
  EXPECT_TRUE(plat::LoadPng(end, shots.end, &why)) << why;
  return shots;
}

TEST(ScriptedRun, TheSameScriptOnTheSameSaveDrawsTheSamePicturesTwice) {
  const std::string save = std::string(BURROWERS_ASSETS_DIR) + "/../docs/game/saves/mid_game.s";
  ASSERT_TRUE(std::filesystem::exists(save)) << save;
  const Shots first = PlayToTheEndScreen(save);
  const Shots second = PlayToTheEndScreen(save);
  ASSERT_EQ(first.end.width, 108);
  ASSERT_EQ(first.end.height, 192);
  EXPECT_TRUE(first.mid.rgba == second.mid.rgba) << "mid-run frames differ";
  EXPECT_TRUE(first.end.rgba == second.end.rgba) << "end screens differ";
  EXPECT_FALSE(first.mid.rgba == first.end.rgba) << "the run went nowhere";
}

}  // namespace
