#include "sdk/pools/pool_manager_settings.h"

#include <map>
#include <stdexcept>
#include <string>

#include "platform/data/json_document.h"
#include "platform/data/strict_json_object.h"

namespace Quenvo {

PoolManagerSettings PoolManagerSettings::Load(const std::string& path) {
  const nlohmann::json document = plat::JsonDocument::Load(path);
  plat::StrictJsonObject o(document, path);
  PoolManagerSettings s;
  s.sourcePath = path;
  // The game asks for a pool by its name and gets the first of that name: a
  // second pool of the same name would be built and never handed out.
  std::map<std::string, std::size_t> firstOfName;
  o.Objects("pools", [&](plat::StrictJsonObject& entry) {
    PoolManager::Pool pool;
    pool.poolName = entry.String("poolName", "");
    pool.poolTemplate.name = entry.String("poolTemplate", "");
    // Each instance is built at start-up: a pool is for dozens, not millions.
    pool.startPoolQuantity = entry.Int32In("startPoolQuantity", 0, 1000, pool.startPoolQuantity);
    if (pool.poolName.empty()) entry.Fail("poolName", "missing or empty");
    if (pool.poolTemplate.name.empty()) entry.Fail("poolTemplate", "missing or empty");
    if (const auto [first, isNew] = firstOfName.emplace(pool.poolName, s.pools.size()); !isNew)
      entry.Fail("poolName", plat::JsonDocument::Quoted(pool.poolName) + " is already the name of pools[" +
                                 std::to_string(first->second) + "]");
    s.pools.push_back(std::move(pool));
  });
  o.Finish();
  return s;
}

void PoolManagerSettings::CheckTemplates(const plat::TemplateRegistry& templates) const {
  for (std::size_t i = 0; i < pools.size(); ++i)
    if (!templates.Has(pools[i].poolTemplate.name))
      throw std::runtime_error(sourcePath + ": pools[" + std::to_string(i) + "].poolTemplate: no template named " +
                               plat::JsonDocument::SingleQuoted(pools[i].poolTemplate.name));
}

}  // namespace Quenvo
