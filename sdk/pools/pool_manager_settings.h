#pragma once
// PoolManagerSettings: the pools the game builds (name, template, start quantity).
#include <string>
#include <vector>

#include "platform/core/templates.h"
#include "sdk/pools/pool_manager.h"

namespace Quenvo {

class PoolManagerSettings {
 public:
  std::vector<PoolManager::Pool> pools;
  std::string sourcePath;  // the file the pools came from, for messages

  // Each entry: {"poolName": "Ball", "poolTemplate": "<template name>",
  // "startPoolQuantity": 10}. Throws std::runtime_error with one line naming
  // the file, the field and the fault.
  static PoolManagerSettings Load(const std::string& path);
  // Every pool must name a registered template; checked once the content is
  // registered, so a misspelt name stops start-up instead of the first frame.
  // Throws std::runtime_error with one line naming the file and the name.
  void CheckTemplates(const plat::TemplateRegistry& templates) const;
  static constexpr const char* kAssetPath = "settings/pool_manager_settings.json";
};

}  // namespace Quenvo
