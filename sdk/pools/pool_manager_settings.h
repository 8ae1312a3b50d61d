#pragma once
// PoolManagerSettings: the pools the game builds (name, template, start quantity).
#include <string>
#include <vector>

#include "sdk/pools/pool_manager.h"

namespace Quenvo {

class PoolManagerSettings {
 public:
  std::vector<PoolManager::Pool> pools;

  // Each entry: {"poolName": "Ball", "poolTemplate": "<template name>",
  // "startPoolQuantity": 10}. Throws std::runtime_error with one line naming
  // the file, the field and the fault.
  static PoolManagerSettings Load(const std::string& path);
  static constexpr const char* kAssetPath = "settings/pool_manager_settings.json";
};

}  // namespace Quenvo
