/*
 * Fills a GameSettings from a JSON file, with the code defaults as fallbacks for the switches. The
 * tutorial kind is written as a name and turned into its enum value through a table, and a name
 * outside the table stops the load.
 */
#include "sdk/services/game_settings.h"

#include <utility>

#include "platform/data/json_document.h"
#include "platform/data/strict_json_object.h"

namespace Quenvo {

GameSettings GameSettings::Load(const std::string& path) {
  const nlohmann::json document = plat::JsonDocument::Load(path);
  plat::StrictJsonObject o(document, path);
  GameSettings s;
  s.showVirtualStick = o.Bool("showVirtualStick", s.showVirtualStick);
  s.disableTapToPlayText = o.Bool("disableTapToPlayText", s.disableTapToPlayText);
  s.forceFpsCamera = o.Bool("forceFpsCamera", s.forceFpsCamera);
  s.showTikTokUI = o.Bool("showTikTokUI", s.showTikTokUI);
  s.neutralCommentInContinue = o.Bool("neutralCommentInContinue", s.neutralCommentInContinue);
  // This read passes no fallback, so it is made only when the field is present; otherwise the
  // default, None, stands.
  if (o.Has("tutoOnStartScreen")) {
    const std::string tuto = o.String("tutoOnStartScreen");
    // Names are compared exactly, case included: "TapHold" matches, "taphold" does not. A new kind
    // needs a row here and a mention in the message below.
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
      o.Fail("tutoOnStartScreen", "unknown tutorial kind " + plat::JsonDocument::Quoted(tuto) +
                                      " (None, TapSwerve, TapHold, TapSlide or VirtualStickTuto)");
  }
  o.Finish();
  return s;
}

}  // namespace Quenvo
