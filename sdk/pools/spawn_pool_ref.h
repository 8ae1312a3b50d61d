#pragma once
// SpawnPoolRef: a shared asset through which level templates reach a spawn
// pool that lives in the scene. SpawnPoolRefSetter, on the pool's object,
// fills it when created.
#include <memory>

#include "platform/core/component.h"

namespace plat {
class SpawnPool;
}

namespace Quenvo {

class SpawnPoolRef {
 public:
  plat::SpawnPool* spawnPool = nullptr;  // read at the moment of spawning
};

class SpawnPoolRefSetter : public plat::Component {
 public:
  std::shared_ptr<SpawnPoolRef> spawnPoolRef;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  plat::SpawnPool* written_ = nullptr;
};

}  // namespace Quenvo
