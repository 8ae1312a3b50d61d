/*
 * Keeps ready-made objects in named pools so that they can be reused instead of built for each
 * request. Start copies the pool settings and builds the starting objects; GetFromPool moves an
 * object from poolAvailable to poolUnAvailable, and SendBackToPool clears it and moves it back.
 * WarmPool adds objects to poolReserve, which GetFromPool draws on when none is available.
 */
#include "sdk/pools/pool_manager.h"

#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "sdk/pools/pool_manager_settings.h"

namespace Quenvo {

namespace {
PoolObject* Build(const PoolManager::Pool& pool) {
  plat::Node* n = plat::Instantiate(pool.poolTemplate, pool.poolParent);
  if (!n) throw std::runtime_error("pool \"" + pool.poolName + "\": poolTemplate: no template named \"" + pool.poolTemplate.name + "\"");
  PoolObject* object = n->GetComponent<PoolObject>();
  if (!object)
    throw std::runtime_error("pool \"" + pool.poolName + "\": poolTemplate: template \"" + pool.poolTemplate.name + "\" has no PoolObject");
  return object;
}
}  // namespace

void PoolManager::Pool::InstantiateInPool() {
  poolAvailable.push_back(Build(*this));
  poolAvailable.back()->Init();
}

void PoolManager::Pool::InstantiateInReserve() {
  poolReserve.push_back(Build(*this));
  poolReserve.back()->Init();
}

void PoolManager::Awake() { Instance = this; }

void PoolManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PoolManager::Start() { InitPools(); }

void PoolManager::InitPools() {
  pools.clear();
  poolsParent = &scene().CreateNode("poolsParent");
  if (!poolSettings) return;
  for (const Pool& entry : poolSettings->pools) {
    // Each pool works on its own copy with fresh lists, and lives behind a pointer so that the
    // address GetPool hands out stays valid while pools grows.
    pools.push_back(std::make_unique<Pool>(entry.ShallowCopy()));
    Pool& pool = *pools.back();
    pool.poolAvailable = {};
    pool.poolUnAvailable = {};
    pool.poolReserve = {};
    pool.poolParent = &scene().CreateNode(kPoolParentName);
    for (int i = 0; i < pool.startPoolQuantity; ++i) pool.InstantiateInPool();
  }
}

// The first pool with the name wins; an unknown name is served from pool 0.
PoolObject* PoolManager::GetFromPool(const std::string& _poolName) {
  for (std::size_t i = 0; i < pools.size(); ++i)
    if (pools[i]->poolName == _poolName) return GetFromPool(static_cast<int>(i));
  return GetFromPool(0);
}

PoolObject* PoolManager::GetFromPool(int _poolId) {
  if (_poolId < 0 || static_cast<std::size_t>(_poolId) >= pools.size()) return nullptr;
  Pool& pool = *pools[static_cast<std::size_t>(_poolId)];
  // With nothing available, a reserve object is used first, and a new one is built only when the
  // reserve is empty too.
  if (pool.poolAvailable.empty()) {
    if (pool.poolReserve.empty()) {
      pool.InstantiateInPool();
    } else {
      pool.poolAvailable.push_back(pool.poolReserve.front());
      pool.poolReserve.erase(pool.poolReserve.begin());
    }
  }
  // Objects leave from the front and come back at the back, so they are reused in the order they
  // became available.
  pool.poolUnAvailable.push_back(pool.poolAvailable.front());
  pool.poolAvailable.erase(pool.poolAvailable.begin());
  return pool.poolUnAvailable.back();
}

PoolManager::Pool* PoolManager::GetPool(const std::string& _poolName) {
  for (auto& pool : pools)
    if (pool->poolName == _poolName) return pool.get();
  return nullptr;
}

bool PoolManager::WarmPool(const std::string& _poolName, int count) {
  // Objects in use count towards the target: with 2 available, 1 in use, none in reserve and count
  // 5, two are built.
  Pool* pool = GetPool(_poolName);
  if (!pool) return false;
  while (static_cast<int>(pool->poolAvailable.size() + pool->poolUnAvailable.size() + pool->poolReserve.size()) < count)
    pool->InstantiateInReserve();
  return true;
}

// Only objects in use are matched, so sending the same one back twice in a row does nothing the
// second time.
void PoolManager::SendBackToPool(PoolObject* _poolObject) {
  if (!_poolObject) return;
  for (auto& pool : pools) {
    auto& inUse = pool->poolUnAvailable;
    for (std::size_t i = 0; i < inUse.size();) {
      if (inUse[i] != _poolObject) {
        ++i;
        continue;
      }
      _poolObject->Clear();
      pool->poolAvailable.push_back(_poolObject);
      inUse.erase(inUse.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace Quenvo
