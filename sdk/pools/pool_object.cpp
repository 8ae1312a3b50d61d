/*
 * Deactivates the pooled instance's node at both creation and return.
 */
#include "sdk/pools/pool_object.h"

#include "platform/core/node.h"

namespace Quenvo {

void PoolObject::Init() { node().SetActive(false); }
void PoolObject::Clear() { node().SetActive(false); }

}  // namespace Quenvo
