#include "sdk/pools/spawn_pool_ref.h"

#include "platform/core/node.h"
#include "platform/pooling/spawn_pool.h"

namespace Quenvo {

void SpawnPoolRefSetter::Awake() {
  if (!spawnPoolRef) return;
  written_ = node().GetComponent<plat::SpawnPool>();
  spawnPoolRef->spawnPool = written_;
}

void SpawnPoolRefSetter::OnDestroy() {
  // The asset outlives the scene; it must not point at a pool that is gone.
  if (spawnPoolRef && written_ && spawnPoolRef->spawnPool == written_) spawnPoolRef->spawnPool = nullptr;
}

}  // namespace Quenvo
