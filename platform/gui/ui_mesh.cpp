/*
 * Turns each quad into four consecutive vertices and counts it in the batch list. A batch grows
 * only while neighbouring quads share a texture, so the order of drawing is kept and quad n owns
 * vertices 4n to 4n + 3.
 */
#include "platform/gui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace plat {

void UIMesh::Clear() {
  vertices_.clear();
  batches_.clear();
}

void UIMesh::Add(const glm::mat4& toClip, const UIQuad& q) {
  if (q.local.width == 0.f || q.local.height == 0.f) return;
  const glm::vec2 c = q.local.center();
  const glm::vec2 half = q.local.size() * 0.5f;
  const glm::vec4 shape(static_cast<float>(q.shape), q.shapeParam, q.outlineWidth, static_cast<float>(q.mode));
  const glm::vec4 extent(std::abs(half.x), std::abs(half.y), std::clamp(q.fillAmount, 0.f, 1.f),
                         static_cast<float>(q.fill));
  // Corners counter-clockwise from the lower-left; the texture's rows run top-down.
  const glm::vec2 corners[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
  for (const glm::vec2& k : corners) {
    const glm::vec2 p = q.local.min() + k * q.local.size();
    const glm::vec2 uv(q.uv.x + k.x * q.uv.width, 1.f - (q.uv.y + k.y * q.uv.height));
    vertices_.push_back(UIVertex{toClip * glm::vec4(p, 0.f, 1.f), p - c, uv, q.color, q.color2, shape, extent});
  }
  // The quad's vertices are already stored, so its index is one less than the count: after the
  // second quad, 8 / 4 - 1 = 1.
  const std::uint32_t index = static_cast<std::uint32_t>(vertices_.size() / 4 - 1);
  if (!batches_.empty() && batches_.back().texture.SameAs(q.texture))
    ++batches_.back().quadCount;
  else
    batches_.push_back(UIDrawBatch{q.texture, index, 1});
}

}  // namespace plat
