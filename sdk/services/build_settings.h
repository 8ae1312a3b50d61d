#pragma once
// BuildSettings: the designer's description of the build.
#include <cstdint>
#include <string>

namespace Quenvo {

class BuildSettings {
 public:
  std::string gameIcon;  // picture name; not read at run time
  std::string gameName = "Write Name Here";
  std::string companyName = "Wopple Games";
  std::string bundleID = "com.wopplegames.game";
  std::string gameVersion = "0.1";
  std::int32_t targetFPS = 60;

  // Throws std::runtime_error with one line naming the file, the field and the fault.
  static BuildSettings Load(const std::string& path);
  static constexpr const char* kAssetPath = "settings/build_settings.json";  // under the assets folder
};

}  // namespace Quenvo
