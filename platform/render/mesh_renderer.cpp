#include "platform/render/mesh_renderer.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/render_list.h"

namespace plat {

std::vector<MaterialPtr> MeshRenderer::materials() const {
  std::vector<MaterialPtr> all;
  all.reserve(1 + extraMaterials.size());
  all.push_back(material);
  all.insert(all.end(), extraMaterials.begin(), extraMaterials.end());
  return all;
}

void MeshRenderer::SetMaterials(const std::vector<MaterialPtr>& list) {
  material = list.empty() ? nullptr : list.front();
  extraMaterials.assign(list.size() > 1 ? list.begin() + 1 : list.end(), list.end());
}

void MeshRenderer::OnEnable() { scene().System<RenderList>().Add(this); }
void MeshRenderer::OnDisable() {
  if (auto* list = scene().FindSystem<RenderList>()) list->Remove(this);
}

}  // namespace plat
