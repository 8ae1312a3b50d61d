#include "demo/tiling/platform_tiling.h"

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/node.h"
#include "platform/render/mesh_renderer.h"

namespace Quenvo {

// Platforms share their materials; each gets its own copy first, or every
// platform would tile at the scale of the last one to start.
void PlatformTiling::Start() {
  auto* renderer = node().GetComponent<plat::MeshRenderer>();
  if (!renderer || renderer->extraMaterials.empty() || !renderer->extraMaterials[0]) return;
  auto own = std::make_shared<plat::Material>(*renderer->extraMaterials[0]);
  own->textureScale = glm::vec2(node().localScale().x * kRepeatsPerUnit, 0.f);
  renderer->extraMaterials[0] = own;
}

}  // namespace Quenvo
