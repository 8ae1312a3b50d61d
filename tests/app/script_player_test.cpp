// Timed input scripts: parsing, errors naming file and line, playback through
// the touch list, and the app's run modes driven by them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_app.h"
#include "app/script_player.h"
#include "platform/render/png.h"
#include "tests/support/engine_fixture.h"

namespace {

using Kind = ScriptEvent::Kind;

TEST(ScriptParseTest, ValidLinesBecomeEvents) {
  const std::string text =
      "# a tap, a drag and a screenshot\n"
      "0.5 down 0.25 0.75\n"
      "\n"
      "0.6 move 0.3 0.7\n"
      "  0.6 move 1 0   \n"
      "1 up\n"
      "1.25 key F2\n"
      "2 shot /tmp/a b.png\n"
      "3 quit\n";
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "tap.txt", events, error)) << error;
  struct Want {
    double time;
    Kind kind;
    glm::vec2 point;
    int line;
  } want[] = {{0.5, Kind::Down, {0.25f, 0.75f}, 2}, {0.6, Kind::Move, {0.3f, 0.7f}, 4}, {0.6, Kind::Move, {1.f, 0.f}, 5},
              {1.0, Kind::Up, {0.f, 0.f}, 6},      {1.25, Kind::Key, {0.f, 0.f}, 7},     {2.0, Kind::Shot, {0.f, 0.f}, 8},
              {3.0, Kind::Quit, {0.f, 0.f}, 9}};
  // Fatal on mismatch, because the loop and the two checks after it index events by position.
  ASSERT_EQ(events.size(), std::size(want));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_DOUBLE_EQ(events[i].time, want[i].time) << i;
    EXPECT_EQ(events[i].kind, want[i].kind) << i;
    EXPECT_EQ(events[i].point, want[i].point) << i;
    EXPECT_EQ(events[i].line, want[i].line) << i;
  }
  EXPECT_EQ(events[4].key, plat::Key::F2);
  // The path runs to the end of the line, so the space inside it is kept.
  EXPECT_EQ(events[5].path, "/tmp/a b.png");
}

TEST(ScriptParseTest, AMalformedLineIsOneErrorNamingFileAndLine) {
  // Each text breaks one rule, and the message is compared whole. The parser carries state from
  // line to line: time may repeat, as 0.6 does in the test above, but going from 1 back to 0.5 is
  // refused, and whether the finger is down decides if down, move and up are legal.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 down 0.5 0.5\nsoon up\n", "script s.txt:2: expected a time in seconds, got 'soon'"},
      {"1 down 0.5 0.5\n0.5 up\n", "script s.txt:2: time 0.5 is earlier than the line before"},
      {"0 jump\n", "script s.txt:1: unknown event 'jump' (down, move, up, key, shot or quit)"},
      {"0 down 0.5\n", "script s.txt:1: 'down' needs X and Y"},
      {"0 down 1.5 0.5\n", "script s.txt:1: X must be between 0 and 1, got 1.5"},
      {"0 down 0.5 y\n", "script s.txt:1: Y is not a number: 'y'"},
      {"# comment\n0 move 0.1 0.1\n", "script s.txt:2: 'move' without a finger down"},
      {"0 up\n", "script s.txt:1: 'up' without a finger down"},
      {"0 down 0 0\n1 down 0 0\n", "script s.txt:2: 'down' while the finger is already down"},
      {"0 down 0 0\n1 up 0 0\n", "script s.txt:2: 'up' takes nothing after it"},
      {"0 key\n", "script s.txt:1: 'key' needs one key name"},
      {"0 key hyperspace\n", "script s.txt:1: unknown key 'hyperspace'"},
      {"0 shot\n", "script s.txt:1: 'shot' needs a file path"},
      {"0 quit now\n", "script s.txt:1: 'quit' takes nothing after it"},
      {"-1 quit\n", "script s.txt:1: expected a time in seconds, got '-1'"},
      {"2\n", "script s.txt:1: expected an event after the time"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s.txt", events, error)) << c.text;
    EXPECT_EQ(error, c.error);
    // The message carries no line break of its own; in the start-up test below, stderr shows the
    // same kind of message followed by a single newline.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

class ScriptPlaybackTest : public testsupport::EngineTest {
 protected:
  // Unequal sides make a swapped or wrongly scaled axis show up: (0.25, 0.75) must land on pixel
  // (25, 150), which also shows that Y is not flipped.
  plat::EngineConfig MakeConfig() override {
    plat::EngineConfig c = EngineTest::MakeConfig();
    c.screenWidth = 100;
    c.screenHeight = 200;
    return c;
  }
  // A parse failure is recorded with EXPECT, since the fatal ASSERT form cannot be used in a
  // function that returns a value.
  ScriptPlayer& Play(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseScript(text, "t", events, error)) << error;
    return engine().AddModule<ScriptPlayer>(engine(), std::move(events));
  }
  // Refers to the engine's own list rather than a copy, so calling it again after more frames
  // shows the current touches.
  const std::vector<plat::Touch>& Touches() { return engine().input().touches(); }
};

TEST_F(ScriptPlaybackTest, FingerZeroFollowsTheScriptInPixelsOfTheScreen) {
  Play("0.1 down 0.25 0.75\n0.2 move 0.5 0.5\n0.3 up\n");
  Run(0.05);
  EXPECT_TRUE(Touches().empty());
  Run(0.05);  // t = 0.1
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].fingerId, 0);
  EXPECT_EQ(Touches()[0].phase, plat::TouchPhase::Began);
  EXPECT_EQ(Touches()[0].position, glm::vec2(25.f, 150.f));
  // A frame with no script event keeps the finger in the list, but its phase turns Stationary.
  Frames(1);
  EXPECT_EQ(Touches()[0].phase, plat::TouchPhase::Stationary);
  // Takes off the single 1/60 s frame already run, so the clock lands on 0.2 and the move is seen
  // in the very frame it happens.
  Run(0.1 - 1.0 / 60.0);  // t = 0.2
  EXPECT_EQ(Touches()[0].phase, plat::TouchPhase::Moved);
  EXPECT_EQ(Touches()[0].position, glm::vec2(50.f, 100.f));
  Run(0.1);
  // The lifted finger is still listed in the frame where it ends. The up line has no coordinates,
  // so the position is that of the last move.
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, plat::TouchPhase::Ended);
  EXPECT_EQ(Touches()[0].position, glm::vec2(50.f, 100.f));
}

// Six events share time 0 but are spread over three frames, so that no touch phase is lost: the
// down alone, then both moves merged with the last one winning (0.7 of 100 pixels is 70), then the
// up together with the key and the quit.
TEST_F(ScriptPlaybackTest, ATapInOneInstantStillBeginsThenEnds) {
  ScriptPlayer& p = Play("0 down 0.5 0.5\n0 move 0.6 0.5\n0 move 0.7 0.5\n0 up\n0 key space\n0 quit\n");
  Frames(1);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, plat::TouchPhase::Began);
  EXPECT_FALSE(engine().quitRequested());  // later lines wait their turn
  Frames(1);
  EXPECT_EQ(Touches()[0].phase, plat::TouchPhase::Moved);
  EXPECT_EQ(Touches()[0].position, glm::vec2(70.f, 100.f));  // both moves in one frame
  Frames(1);
  EXPECT_EQ(Touches()[0].phase, plat::TouchPhase::Ended);
  EXPECT_TRUE(engine().input().GetKeyDown(plat::Key::Space));
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlaybackTest, ShotLinesReachTheirHandler) {
  ScriptPlayer& p = Play("0.5 shot one.png\n1 shot two.png\n");
  std::vector<std::string> shots;
  p.onShot = [&](const std::string& path) { shots.push_back(path); };
  // The second shot is due exactly when the run ends, so an event whose time equals the clock must
  // already have fired.
  Run(1.0);
  EXPECT_EQ(shots, (std::vector<std::string>{"one.png", "two.png"}));
}

// The app itself, on an empty scene.
class RunModesTest : public ::testing::Test {
 protected:
  // Builds a command line through the real parser, with the program name first as in a real argv.
  // If parsing fails, the failure is recorded and a default CommandLine is used, so an empty
  // optional is never read.
  static CommandLine Args(std::vector<const char*> extra) {
    std::vector<const char*> argv = {"burrowers"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    std::string error, help;
    auto cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error, help);
    EXPECT_TRUE(cl.has_value()) << error;
    CommandLine out = cl.value_or(CommandLine{});
    out.scene = "(none)";  // nothing registered: an empty scene
    return out;
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_.path() + "/" + name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed to anyone.
    std::ofstream(path) << text;
    return path;
  }
  testsupport::TempDir dir_;
};

TEST_F(RunModesTest, ABadScriptStopsStartUpWithOneLineAndStatusTwo) {
  const std::string script = Write("bad.txt", "0 down 0.5 0.5\n0.5 wiggle\n");
  CommandLine cl = Args({"--headless", "--script", script.c_str()});
  ::testing::internal::CaptureStderr();
  const int status = RunApp(cl);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  // Compares the whole of stderr, so any extra output during start-up fails the test. The first
  // script line is valid, hence the 2.
  EXPECT_EQ(err, "script " + script + ":2: unknown event 'wiggle' (down, move, up, key, shot or quit)\n");
}

TEST_F(RunModesTest, HeadlessScriptQuitsWhenItSays) {
  const std::string script = Write("quit.txt", "0.1 down 0.5 0.5\n0.2 up\n0.5 quit\n");
  CommandLine cl = Args({"--headless", "--script", script.c_str(), "--frames", "1000"});
  EXPECT_EQ(RunApp(cl), 0);
  // This line parses, but a headless run draws nothing, so RunApp refuses it with the same status
  // 2 as a malformed script and still names file and line.
  const std::string shot = Write("shot.txt", "0 shot x.png\n");
  cl = Args({"--headless", "--script", shot.c_str()});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunApp(cl), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("shot.txt:1: 'shot' needs rendering"), std::string::npos);
}

// One run writes two pictures by different routes, the script's shot line and the --screenshot
// option, and both must have the 64x80 size given on the command line.
TEST_F(RunModesTest, OffscreenWritesScreenshotsOfTheRequestedSize) {
  const std::string mid = dir_.path() + "/mid.png";
  const std::string last = dir_.path() + "/last.png";
  const std::string script = Write("shots.txt", "0.05 shot " + mid + "\n0.1 quit\n");
  CommandLine cl = Args({"--offscreen", "--size", "64x80", "--script", script.c_str(), "--screenshot", last.c_str()});
  ASSERT_EQ(RunApp(cl), 0);
  for (const std::string& path : {mid, last}) {
    plat::Image img;
    std::string error;
    // Stops here on failure, as the size and pixel checks mean nothing without a loaded image.
    ASSERT_TRUE(plat::LoadPng(path, img, &error)) << path << ": " << error;
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 80);
    // The corner pixel must be fully opaque even though the scene is empty.
    EXPECT_EQ(img.PixelAt(0, 0).a, 255);
  }
  // The parent directories do not exist, so the picture cannot be written. That gives status 1,
  // apart from the 2 used for script errors. The temporary path string lives until the end of this
  // statement, which covers the parsing inside Args.
  cl = Args({"--offscreen", "--frames", "2", "--screenshot", (dir_.path() + "/missing/dir/x.png").c_str()});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunApp(cl), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("--screenshot"), std::string::npos);
  // Exactly one newline means the failure is reported as a single line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

}  // namespace
