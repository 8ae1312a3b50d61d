#pragma once
// ScreenSettings: the player's sound and vibration switches, and the way to
// the rate-the-game popup ("NotationScreen"). Switching writes the save.
#include <memory>

#include "ui/screen_ui.h"

namespace plat {
class Toggle;
}

namespace Quenvo {

class BuildSettings;

class ScreenSettings : public ScreenUI {
 public:
  plat::Toggle* toggleSound = nullptr;
  plat::Toggle* toggleVibration = nullptr;
  std::shared_ptr<const BuildSettings> buildSettings;  // names the store page

  void EnableSound(bool enable);
  void EnableVibration(bool enable);
  // Opens the game's store page, then closes the popup.
  void OpenRateTheGame();
  void DisplayPopupNotation(bool show);

 protected:
  void Start() override;
};

}  // namespace Quenvo
