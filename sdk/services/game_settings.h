#pragma once
// GameSettings: presentation switches shared by the screens, the HUD and the demo characters.
#include <cstdint>
#include <string>

namespace Quenvo {

// The tutorial hint the start screen shows (VirtualStickTuto is shown by the HUD's stick instead).
enum class eTutoOnScreen : std::int32_t { None = 0, TapSwerve = 1, TapHold = 2, TapSlide = 3, VirtualStickTuto = 4 };

class GameSettings {
 public:
  bool showVirtualStick = false;
  eTutoOnScreen tutoOnStartScreen = eTutoOnScreen::None;
  bool disableTapToPlayText = false;
  bool forceFpsCamera = false;
  bool showTikTokUI = false;
  bool neutralCommentInContinue = false;

  // `tutoOnStartScreen` is written by member name ("TapHold"). Throws
  // std::runtime_error with one line naming the file, the field and the fault.
  static GameSettings Load(const std::string& path);
  static constexpr const char* kAssetPath = "settings/game_settings.json";
};

}  // namespace Quenvo
