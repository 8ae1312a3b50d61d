// The settings screen: the switches show and write the saved settings, sound
// drives the output volume, and rating opens the store page.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio.h"
#include "platform/gui/toggle.h"
#include "platform/services/url_opener.h"
#include "tests/ui/screens_fixture.h"
#include "ui/screen_settings.h"
#include "ui/store_page.h"

namespace {

class SettingsTest : public uitest::ScreensTest {
 protected:
  Quenvo::SaveContainer::Settings& saved() { return Quenvo::SaveManager::saveContainer->settings; }
};

TEST_F(SettingsTest, TheSwitchesStartFromTheSaveAndSetTheVolume) {
  Frames(0);
  Quenvo::SaveManager::saveContainer->settings.isSoundsOn = false;
  Quenvo::SaveManager::saveContainer->settings.isVibrationsOn = true;
  Boot();
  EXPECT_FALSE(screens.soundToggle->isOn());
  EXPECT_TRUE(screens.vibrationToggle->isOn());
  EXPECT_FLOAT_EQ(plat::Audio::Backend().MasterVolume(), 0.f);
}

TEST_F(SettingsTest, PressingTheSwitchesWritesTheSettings) {
  Boot();
  Quenvo::SaveManager::lastTimeSaved = -100.f;  // let the throttled save through
  ASSERT_TRUE(screens.soundToggle->isOn());
  screens.settings->ShowScreen(true);
  Run(1.0);
  ASSERT_TRUE(Press(screens.soundToggle));
  EXPECT_FALSE(saved().isSoundsOn);
  EXPECT_FLOAT_EQ(plat::Audio::Backend().MasterVolume(), 0.f);
  auto disk = Quenvo::SaveContainer::Load(Quenvo::SaveManager::SavePath());
  ASSERT_TRUE(disk);
  EXPECT_FALSE(disk->settings.isSoundsOn);
  ASSERT_TRUE(Press(screens.vibrationToggle));
  EXPECT_FALSE(saved().isVibrationsOn);
  ASSERT_TRUE(Press(screens.soundToggle));
  EXPECT_TRUE(saved().isSoundsOn);
  EXPECT_FLOAT_EQ(plat::Audio::Backend().MasterVolume(), 1.f);
}

TEST_F(SettingsTest, RatingOpensTheStorePageAndClosesThePopup) {
  Boot();
  screens.settings->DisplayPopupNotation(true);
  EXPECT_TRUE(Shown(screens.notation));
  Run(1.0);
  ASSERT_TRUE(PressNamed("ButtonRateNow"));
  ASSERT_EQ(plat::Url::Recorder()->opened().size(), 1u);
  EXPECT_EQ(plat::Url::Recorder()->opened()[0], "market://details?id=com.example.burrowers");
  EXPECT_FALSE(Shown(screens.notation));
}

TEST(StorePage, TheBundleIdIsEncodedIntoTheLink) {
  const struct {
    const char* id;
    const char* url;
  } cases[] = {
      {"com.example.game_2", "market://details?id=com.example.game_2"},
      {"com.x&referrer=evil", "market://details?id=com.x%26referrer%3Devil"},
      {"a b/c", "market://details?id=a%20b%2Fc"},
      {"", "market://details?id="},
  };
  for (const auto& c : cases) EXPECT_EQ(Quenvo::StorePage::Url(c.id), c.url) << c.id;
}

}  // namespace
