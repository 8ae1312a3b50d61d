/*
 * Keeps the sound and vibration switches in step with the save. Start reads the saved values into
 * the toggles, and each change is written back at once. Sound also sets the master volume, while
 * vibration only stores its flag. The save container must exist before Start.
 */
#include "ui/screen_settings.h"

#include "platform/audio/audio.h"
#include "platform/gui/toggle.h"
#include "platform/services/url_opener.h"
#include "sdk/save/save_manager.h"
#include "sdk/services/build_settings.h"
#include "ui/store_page.h"
#include "ui/ui_manager.h"

namespace Quenvo {
namespace {
SaveContainer::Settings& Saved() { return SaveManager::saveContainer->settings; }
void ApplyVolume(bool soundOn) { plat::Audio::Backend().SetMasterVolume(soundOn ? 1.f : 0.f); }
}  // namespace

void ScreenSettings::Start() {
  // The switches only show the saved state here; nothing is saved back.
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(Saved().isSoundsOn);
  if (toggleVibration) toggleVibration->SetIsOnWithoutNotify(Saved().isVibrationsOn);
  // The toggle was just set from the save, so both branches start from the same saved choice.
  ApplyVolume(toggleSound ? toggleSound->isOn() : Saved().isSoundsOn);
}

void ScreenSettings::EnableVibration(bool enable) {
  Saved().isVibrationsOn = enable;
  SaveManager::Save(false);
}

void ScreenSettings::EnableSound(bool enable) {
  Saved().isSoundsOn = enable;
  ApplyVolume(enable);
  SaveManager::Save(false);
}

void ScreenSettings::DisplayPopupNotation(bool show) { UIManager::StaticShowScreen(show, UIManager::kNotationScreen); }

void ScreenSettings::OpenRateTheGame() {
  // Without build settings, the bundle ID of a default-constructed BuildSettings is used.
  plat::Url::Open(StorePage::ForThisDevice(buildSettings ? buildSettings->bundleID : BuildSettings{}.bundleID));
  DisplayPopupNotation(false);
}

}  // namespace Quenvo
