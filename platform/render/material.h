#pragma once
// Material: how a mesh is shaded. Materials are shared by pointer; small meshes
// with the same material are drawn in one batch. Lit colour = colour x texture
// x (ambient + light colour x intensity x max(0, n.l)) + emission.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace plat {

class Texture;  // owned by the renderer back end

struct Material {
  std::string name;
  glm::vec4 color{1.f};
  bool lit = true;
  bool transparent = false;        // blended, drawn after opaque meshes
  std::shared_ptr<Texture> texture;  // optional
  glm::vec2 textureScale{1.f};      // tiling
  glm::vec2 textureOffset{0.f};
  // A second pass drawn as an outline around the mesh (back faces pushed out).
  bool outline = false;
  glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
  float outlineWidth = 0.03f;
  glm::vec4 emission{0.f};
  // False for a material that only adds its outline (the second entry of a
  // renderer's material list, say).
  bool drawSurface = true;
  bool doubleSided = false;  // no back-face culling
  bool additive = false;     // transparent materials: add instead of blend (glows, sparks)
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(const glm::vec4& color, bool lit = true, std::string name = {}) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->lit = lit;
  m->name = std::move(name);
  return m;
}

}  // namespace plat
