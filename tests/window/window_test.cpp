// The game in a real window on an X display, as a player meets it: the
// program starts on a fresh save, the X server's pointer clicks Play where
// the layout puts it, the run is seen to start on the window's pixels, the
// window manager's close request quits the program, and the save it leaves
// holds the run that was under way.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_driver.h"
#include "app/screens_driver.h"
#include "platform/gui/button.h"
#include "platform/gui/rect_transform.h"
#include "platform/render/png.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/child_process.h"
#include "tests/window/virtual_display.h"
#include "ui/ui_style.h"

namespace {

using namespace windowtest;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Generous for a loaded machine; each wait ends as soon as its state is seen.
constexpr double kStartSeconds = 20.0;
constexpr double kStateSeconds = 10.0;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class WindowTest : public testsupport::EngineTest {
 protected:
  plat::EngineConfig MakeConfig() override {
    plat::EngineConfig c = EngineTest::MakeConfig();
    c.screenWidth = kWidth;
    c.screenHeight = kHeight;
    return c;
  }

  // Play's rectangle on a fresh save, in X's pixels (origin top-left), from
  // the game's own layout once its pop-in is over.
  plat::UIRect PlayButton() {
    GameDriver game(engine());
    plat::Button& play = *game.handles().buttonStart;
    for (int i = 0; i < ScreensDriver::kMaxWaitFrames && !ScreensDriver::Reachable(play); ++i) game.Frames(1);
    EXPECT_TRUE(ScreensDriver::Reachable(play));
    plat::UIRect r = play.rectTransform().pixelRect();
    r.y = static_cast<float>(kHeight) - (r.y + r.height);
    return r;
  }

  // Whether the window shows Play's face at `spot`: its fill, not the scene behind.
  static bool ShowsPlay(const plat::Image& shot, glm::ivec2 spot) {
    if (shot.empty()) return false;
    const glm::vec4 want = Quenvo::UIStyle::kPlay * 255.f;
    const std::uint8_t* p = shot.Row(spot.y) + spot.x * 4;
    for (int c = 0; c < 3; ++c)
      if (std::abs(static_cast<float>(p[c]) - want[c]) > 12.f) return false;
    return true;
  }

  // Grabs the window until it shows (or stops showing) Play at `spot`.
  bool WaitForPlay(VirtualDisplay& display, unsigned long window, glm::ivec2 spot, bool shown, plat::Image& last) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStateSeconds);
    do {
      last = display.Grab(window);
      if (!last.empty() && ShowsPlay(last, spot) == shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < deadline);
    return false;
  }

  // Keeps what the window showed, next to the test's output, when a step fails.
  static std::string Keep(const plat::Image& shot, const std::string& name) {
    const std::string path = (std::filesystem::current_path() / name).string();
    return plat::SavePng(shot, path) ? " (the window: " + path + ")" : "";
  }
};

TEST_F(WindowTest, ThePointerStartsARunAndTheCloseRequestSavesIt) {
  const plat::UIRect play = PlayButton();
  // A spot on the button's fill, clear of its caption and of the tutorial's hand.
  const glm::ivec2 spot(static_cast<int>(play.x + play.width * 0.08f), static_cast<int>(play.y + play.height * 0.5f));
  const glm::ivec2 click(static_cast<int>(play.x + play.width * 0.3f), static_cast<int>(play.y + play.height * 0.5f));

  testsupport::TempDir dir;
  VirtualDisplay display;
  ASSERT_TRUE(display.Start(kWidth + 100, kHeight + 100, dir.path() + "/xvfb.log", kStartSeconds)) << display.error();
  const std::string data = dir.path() + "/data";
  // In a sanitizer build the window's system libraries (the GL driver, D-Bus)
  // leave allocations at exit that would turn a clean quit into a failure;
  // the game's own memory is checked by the in-process tests.
  const std::vector<std::string> env = {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                        "ASAN_OPTIONS=detect_leaks=0"};
  ChildProcess game;
  ASSERT_TRUE(game.Start({BURROWERS_EXE, "--data-dir", data, "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)}, env,
                         dir.path() + "/game.log"))
      << game.error();
  const auto launched = Clock::now();

  const unsigned long window = display.WaitForWindow("Burrowers", kStartSeconds);
  ASSERT_NE(window, 0ul) << "no window: " << game.Output();
  ASSERT_TRUE(display.AcceptsCloseRequest(window)) << "a window manager would not ask this window to close";
  plat::Image shot;
  ASSERT_TRUE(WaitForPlay(display, window, spot, true, shot)) << "the start screen never showed Play" << Keep(shot, "window_test_start.png");

  const std::string w = std::to_string(window);
  std::string out;
  ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "--window", w, std::to_string(click.x), std::to_string(click.y), "click", "1"},
                     {"DISPLAY=" + display.name()}, kStateSeconds, &out),
            0)
      << "xdotool: " << out << " (scripts/setup.sh installs xdotool)";
  const auto clicked = Clock::now();
  ASSERT_TRUE(WaitForPlay(display, window, spot, false, shot)) << "the run did not start" << Keep(shot, "window_test_click.png");

  ASSERT_TRUE(display.SendCloseRequest(window));
  const std::optional<int> status = game.WaitFor(kStateSeconds);
  ASSERT_TRUE(status.has_value()) << "the close request did not end the program";
  const double sinceClick = Seconds(Clock::now() - clicked);
  const double sinceLaunch = Seconds(Clock::now() - launched);
  EXPECT_EQ(*status, 0) << game.Output();

  // The save written on the way out holds the run under way: its time was
  // counted from the click, within the program's lifetime, and the board and
  // the lesson are as they were when it started.
  std::unique_ptr<Quenvo::SaveContainer> saved;
  ASSERT_NO_THROW(saved = Quenvo::SaveContainer::Load(data + "/" + Quenvo::SaveManager::filename));
  ASSERT_TRUE(saved);
  const auto& p = saved->progression;
  EXPECT_GT(p.levelDuration, 0.f);
  EXPECT_LE(p.levelDuration, sinceClick + 0.5);
  EXPECT_GT(p.timePlayed, p.levelDuration);  // the time before the click counts only as played
  EXPECT_LE(p.timePlayed, sinceLaunch + 0.5);
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.tutorialStep, 1);
  ASSERT_EQ(p.unitList.size(), 1u);
  EXPECT_EQ(p.unitList[0], glm::vec4(0.f, 0.f, 0.f, 1.f));
}

}  // namespace
