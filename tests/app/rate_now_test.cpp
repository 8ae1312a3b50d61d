// "Rate now": the player's taps on the gear, the rating button and "Rate now"
// reach the platform's URL opener with the store's address, and each run mode
// gets the opener it should at start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/screens_driver.h"
#include "app/system_services.h"
#include "platform/services/sdl_url_opener.h"
#include "platform/services/url_opener.h"
#include "tests/app/game_fixture.h"
#include "ui/screen_ui.h"
#include "ui/ui_manager.h"

namespace {

class RateNowTest : public GameTest {
 protected:
  static bool NotationShown() {
    for (const Quenvo::ScreenUI* s : Quenvo::UIManager::Instance->screens)
      if (s->screenName == Quenvo::UIManager::kNotationScreen) return s->IsShown();
    return false;
  }
};

TEST_F(RateNowTest, TheRealButtonsOpenTheStoresWebPageOnceAndCloseThePopup) {
  plat::RecordingUrlOpener* recorder = plat::Url::Recorder();
  ASSERT_NE(recorder, nullptr);
  ASSERT_TRUE(ScreensDriver::PressNamed(engine(), "ButtonSettings"));
  ASSERT_TRUE(ScreensDriver::PressNamed(engine(), "ButtonRate"));
  EXPECT_TRUE(NotationShown());
  EXPECT_TRUE(recorder->opened().empty());  // the popup asks first
  ASSERT_TRUE(ScreensDriver::PressNamed(engine(), "ButtonRateNow"));
  // A desktop has no store app: the web address, from the build settings' bundle id.
  EXPECT_EQ(recorder->opened(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.wopplegames.burrowers"});
  game().Frames(60);
  EXPECT_FALSE(NotationShown());
  EXPECT_FALSE(ScreensDriver::PressNamed(engine(), "ButtonRateNow"));  // gone with its popup
  EXPECT_EQ(recorder->opened().size(), 1u);
}

TEST_F(RateNowTest, OnlyAWindowGetsTheSystemsOpener) {
  const struct {
    bool headless, offscreen, system;
  } modes[] = {{true, false, false}, {false, true, false}, {false, false, true}};
  for (const auto& m : modes) {
    plat::Url::SetBackend(nullptr);
    CommandLine cl;
    cl.headless = m.headless;
    cl.offscreen = m.offscreen;
    InstallSystemServices(cl);
    EXPECT_EQ(dynamic_cast<plat::SdlUrlOpener*>(&plat::Url::Backend()) != nullptr, m.system) << m.headless << m.offscreen;
    EXPECT_EQ(plat::Url::Recorder() != nullptr, !m.system);
  }
}

}  // namespace
