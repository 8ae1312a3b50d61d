#include "sdk/services/build_settings.h"

#include "sdk/services/settings_file.h"

namespace Quenvo {

BuildSettings BuildSettings::Load(const std::string& path) {
  const SettingsFile file(path);
  const auto& o = file.root();
  file.RejectUnknownFields(o, "", {"gameIcon", "gameName", "companyName", "bundleID", "gameVersion", "targetFPS"});
  BuildSettings s;
  file.Read(o, "", "gameIcon", s.gameIcon);
  file.Read(o, "", "gameName", s.gameName);
  file.Read(o, "", "companyName", s.companyName);
  file.Read(o, "", "bundleID", s.bundleID);
  file.Read(o, "", "gameVersion", s.gameVersion);
  file.Read(o, "", "targetFPS", s.targetFPS);
  if (s.targetFPS <= 0) file.Fail("targetFPS", "must be a positive number of frames per second, got " + std::to_string(s.targetFPS));
  if (s.targetFPS > 240) file.Fail("targetFPS", "must be at most 240 frames per second, got " + std::to_string(s.targetFPS));
  return s;
}

}  // namespace Quenvo
