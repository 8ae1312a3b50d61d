// The settings screen: the switches show and write the saved settings, sound
// drives the output volume, and rating opens the store page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/gui/toggle.h"
#include "platform/services/url_opener.h"
#include "tests/ui/screens_fixture.h"
#include "ui/screen_settings.h"
#include "ui/store_page.h"

namespace {

// Presses the settings screen's own controls and compares three places that must agree: the save
// container in memory, the save file on disk and the audio backend's master volume. Values placed
// in the container before Boot() test the way from save to switch, and presses after it test the
// way back. Rating is followed from the popup to the address handed to a recording opener, and the
// address builder is then tried alone.
class SettingsTest : public uitest::ScreensTest {
 protected:
  Quenvo::SaveContainer::Settings& saved() { return Quenvo::SaveManager::saveContainer->settings; }
};

TEST_F(SettingsTest, TheSwitchesStartFromTheSaveAndSetTheVolume) {
  Frames(0);
  // Set before Boot(), because the screens start in its first frame and the switches take their
  // state from the save there.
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
  Quenvo::SaveManager::Flush();
  // Read back into a container of its own, so the check is on what Flush() wrote and not on the
  // copy in memory.
  auto disk = Quenvo::SaveContainer::Load(Quenvo::SaveManager::SavePath());
  ASSERT_TRUE(disk);
  EXPECT_FALSE(disk->settings.isSoundsOn);
  ASSERT_TRUE(Press(screens.vibrationToggle));
  EXPECT_FALSE(saved().isVibrationsOn);
  ASSERT_TRUE(Press(screens.soundToggle));
  EXPECT_TRUE(saved().isSoundsOn);
  EXPECT_FLOAT_EQ(plat::Audio::Backend().MasterVolume(), 1.f);
}

TEST_F(SettingsTest, RatingOpensTheStorePageTheDeviceCanOpenAndClosesThePopup) {
  const struct {
    bool phone;
    const char* url;
  } cases[] = {
      {false, "https://play.google.com/store/apps/details?id=com.example.burrowers"},
      {true, "market://details?id=com.example.burrowers"},
  };
  Boot();
  for (const auto& c : cases) {
    // A new recorder for each case, so opened() must hold exactly one address and not the previous
    // one too.
    auto opener = std::make_shared<plat::RecordingUrlOpener>(c.phone);
    plat::Url::SetBackend(opener);
    screens.settings->DisplayPopupNotation(true);
    EXPECT_TRUE(Shown(screens.notation));
    Run(1.0);
    ASSERT_TRUE(PressNamed("ButtonRateNow"));
    EXPECT_EQ(opener->opened(), std::vector<std::string>{c.url});
    EXPECT_FALSE(Shown(screens.notation));
  }
}

TEST(StorePage, TheBundleIdIsEncodedIntoBothLinks) {
  const struct {
    const char* id;
    const char* encoded;
  } cases[] = {
      {"com.example.game_2", "com.example.game_2"},
      {"com.x&referrer=evil", "com.x%26referrer%3Devil"},
      {"a b/c", "a%20b%2Fc"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // An id is one query value: an '&' or '=' left as it stands would end it and begin another
    // parameter, so they become %26 and %3D.
    EXPECT_EQ(Quenvo::StorePage::Url(c.id), std::string("market://details?id=") + c.encoded) << c.id;
    EXPECT_EQ(Quenvo::StorePage::WebUrl(c.id), std::string("https://play.google.com/store/apps/details?id=") + c.encoded) << c.id;
  }
}

}  // namespace
