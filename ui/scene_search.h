#pragma once
// Finding a component by type among the scene's active nodes. A search walks
// the whole scene, so it is for start-up only, never for a frame.
#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace Quenvo {

// The first active component of type T, depth-first over the scene's roots.
template <typename T>
T* FindFirstActive(const plat::Scene& scene) {
  for (plat::Node* root : scene.roots())
    if (T* found = root->GetComponentInChildren<T>(false)) return found;
  return nullptr;
}

}  // namespace Quenvo
