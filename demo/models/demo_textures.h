#pragma once
// Small procedural textures for the demo courses: a checker for crates and
// walls, bands for the runner's track, a chequered flag for the goals. Each
// repeats seamlessly, so tiling components can stretch it over any size.
#include <glm/glm.hpp>
#include <memory>

namespace plat {
class Texture;
}

namespace Quenvo {

struct DemoTextures {
  // Two by two squares of the given colours, one repeat of the texture.
  static std::shared_ptr<plat::Texture> Checker(const glm::vec4& a, const glm::vec4& b);
  // A band of `color` over the first half of u, clear over the other half.
  static std::shared_ptr<plat::Texture> Bands(const glm::vec4& color);
  // A fine black and white chequer, four by four squares.
  static std::shared_ptr<plat::Texture> Flag();
};

}  // namespace Quenvo
