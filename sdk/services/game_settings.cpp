#include "sdk/services/game_settings.h"

#include <utility>

#include "sdk/services/settings_file.h"

namespace Quenvo {

GameSettings GameSettings::Load(const std::string& path) {
  const SettingsFile file(path);
  const auto& o = file.root();
  file.RejectUnknownFields(o, "", {"showVirtualStick", "tutoOnStartScreen", "disableTapToPlayText", "forceFpsCamera",
                                   "showTikTokUI", "neutralCommentInContinue"});
  GameSettings s;
  file.Read(o, "", "showVirtualStick", s.showVirtualStick);
  file.Read(o, "", "disableTapToPlayText", s.disableTapToPlayText);
  file.Read(o, "", "forceFpsCamera", s.forceFpsCamera);
  file.Read(o, "", "showTikTokUI", s.showTikTokUI);
  file.Read(o, "", "neutralCommentInContinue", s.neutralCommentInContinue);
  std::string tuto;
  file.Read(o, "", "tutoOnStartScreen", tuto);
  if (o.contains("tutoOnStartScreen")) {
    static const std::pair<const char*, eTutoOnScreen> kinds[] = {{"None", eTutoOnScreen::None},
                                                                  {"TapSwerve", eTutoOnScreen::TapSwerve},
                                                                  {"TapHold", eTutoOnScreen::TapHold},
                                                                  {"TapSlide", eTutoOnScreen::TapSlide},
                                                                  {"VirtualStickTuto", eTutoOnScreen::VirtualStickTuto}};
    bool known = false;
    for (auto& [name, kind] : kinds)
      if (tuto == name) {
        s.tutoOnStartScreen = kind;
        known = true;
      }
    if (!known)
      file.Fail("tutoOnStartScreen", "unknown tutorial kind \"" + tuto + "\" (None, TapSwerve, TapHold, TapSlide or VirtualStickTuto)");
  }
  return s;
}

}  // namespace Quenvo
