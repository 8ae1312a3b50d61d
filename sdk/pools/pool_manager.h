#pragma once
// PoolManager: named pools of template instances built from a settings asset.
// It hands out an inactive instance (growing the pool by one when it is empty)
// and takes instances back. It starts before the other game components so that
// their start steps can already ask for instances.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/templates.h"
#include "sdk/pools/pool_object.h"

namespace plat {
class Node;
}

namespace Quenvo {

class PoolManagerSettings;

class PoolManager : public plat::Component {
 public:
  class Pool {
   public:
    std::string poolName;
    plat::TemplateRef poolTemplate;  // its root carries a PoolObject
    std::int32_t startPoolQuantity = 0;
    std::vector<PoolObject*> poolAvailable;    // ready, oldest first
    std::vector<PoolObject*> poolUnAvailable;  // handed out, in the order they were
    // Made ahead of need (WarmPool): where the pool grows from before it builds
    // one, so a warmed pool hands out its instances in the order a cold one would.
    std::vector<PoolObject*> poolReserve;
    plat::Node* poolParent = nullptr;

    Pool ShallowCopy() const { return *this; }
    // Makes one inactive instance under poolParent. Throws std::runtime_error
    // when the template is unknown or carries no PoolObject.
    void InstantiateInPool();
    // The same, into the reserve.
    void InstantiateInReserve();
  };

  static constexpr int kStartOrder = -100;
  static inline thread_local PoolManager* Instance = nullptr;
  std::shared_ptr<const PoolManagerSettings> poolSettings;
  std::vector<std::unique_ptr<Pool>> pools;  // records stay put, so pointers to them and their lists stay live
  plat::Node* poolsParent = nullptr;

  void InitPools();
  // An instance of the first pool with that name, or of the first pool when none has it.
  PoolObject* GetFromPool(const std::string& _poolName);
  // Null when the index is not that of a pool.
  PoolObject* GetFromPool(int _poolId);
  Pool* GetPool(const std::string& _poolName);
  // Builds inactive instances into the named pool's reserve until it holds
  // `count` in all (those handed out included), so the busy moments that follow
  // take from it instead of building; false when there is no such pool.
  bool WarmPool(const std::string& _poolName, int count);
  void SendBackToPool(PoolObject* _poolObject);

  int StartOrder() const override { return kStartOrder; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// The name every pool's parent object gets.
inline constexpr const char* kPoolParentName = "Quenvo::PoolManager::Pool";

}  // namespace Quenvo
