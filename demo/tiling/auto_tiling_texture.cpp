#include "demo/tiling/auto_tiling_texture.h"

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/node.h"
#include "platform/render/mesh_renderer.h"

namespace Quenvo {

// Blocks share their material; each gets its own copy so that blocks of
// different sizes each tile at their own scale.
void AutoTilingTexture::Awake() {
  if (auto* renderer = node().GetComponent<plat::MeshRenderer>(); renderer && renderer->material) {
    auto own = std::make_shared<plat::Material>(*renderer->material);
    own->textureScale = glm::vec2(node().localScale().x, node().localScale().y);
    renderer->material = own;
  }
  SetEnabled(false);
}

}  // namespace Quenvo
