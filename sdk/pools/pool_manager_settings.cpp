#include "sdk/pools/pool_manager_settings.h"

#include <stdexcept>
#include <string>

#include "sdk/services/settings_file.h"

namespace Quenvo {

PoolManagerSettings PoolManagerSettings::Load(const std::string& path) {
  const SettingsFile file(path);
  const auto& o = file.root();
  file.RejectUnknownFields(o, "", {"pools"});
  PoolManagerSettings s;
  s.sourcePath = path;
  const auto& list = file.Array(o, "", "pools");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "pools[" + std::to_string(i) + "]";
    file.RequireObject(list[i], where);
    file.RejectUnknownFields(list[i], where, {"poolName", "poolTemplate", "startPoolQuantity"});
    PoolManager::Pool pool;
    file.Read(list[i], where, "poolName", pool.poolName);
    file.Read(list[i], where, "poolTemplate", pool.poolTemplate.name);
    // Each instance is built at start-up: a pool is for dozens, not millions.
    file.ReadIn(list[i], where, "startPoolQuantity", pool.startPoolQuantity, 0, 1000);
    if (pool.poolName.empty()) file.Fail(where + ".poolName", "missing or empty");
    if (pool.poolTemplate.name.empty()) file.Fail(where + ".poolTemplate", "missing or empty");
    s.pools.push_back(std::move(pool));
  }
  return s;
}

void PoolManagerSettings::CheckTemplates(const plat::TemplateRegistry& templates) const {
  for (std::size_t i = 0; i < pools.size(); ++i)
    if (!templates.Has(pools[i].poolTemplate.name))
      throw std::runtime_error(sourcePath + ": pools[" + std::to_string(i) + "].poolTemplate: no template named '" +
                               pools[i].poolTemplate.name + "'");
}

}  // namespace Quenvo
