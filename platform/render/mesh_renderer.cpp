#include "platform/render/mesh_renderer.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/render_list.h"

namespace plat {

MeshRenderer::~MeshRenderer() {
  // Disabled first as a rule; a renderer freed with its scene half gone still lets go.
  StopWatching();
}

std::vector<MaterialPtr> MeshRenderer::materials() const {
  std::vector<MaterialPtr> all;
  all.reserve(1 + extraMaterials.size());
  all.push_back(material);
  all.insert(all.end(), extraMaterials.begin(), extraMaterials.end());
  return all;
}

void MeshRenderer::SetMaterials(const std::vector<MaterialPtr>& list) {
  material = list.empty() ? nullptr : list.front();
  extraMaterials = std::vector<MaterialPtr>(list.size() > 1 ? list.begin() + 1 : list.end(), list.end());
}

void MeshRenderer::OnEnable() { scene().System<RenderList>().Add(this); }
void MeshRenderer::OnDisable() {
  if (auto* list = scene().FindSystem<RenderList>()) list->Remove(this);
}

void MeshRenderer::FieldChanging() {
  // The old mesh may go with the write: stop watching it while it is still there.
  if (watching_)
    if (const Mesh* m = mesh.get()) m->RemoveWatcher(*this);
}

void MeshRenderer::FieldChanged() {
  if (watching_)
    if (const Mesh* m = mesh.get()) m->AddWatcher(*this);
  Changed();
}

void MeshRenderer::OnTransformChanged() { Changed(); }
void MeshRenderer::OnMeshChanged() { Changed(); }

void MeshRenderer::Changed() {
  if (list_) list_->MarkChanged(this);
}

void MeshRenderer::StartWatching() {
  if (watching_) return;
  watching_ = true;
  node().Watch(*this);
  if (const Mesh* m = mesh.get()) m->AddWatcher(*this);
}

void MeshRenderer::StopWatching() {
  if (!watching_) return;
  watching_ = false;
  node().Unwatch(*this);
  if (const Mesh* m = mesh.get()) m->RemoveWatcher(*this);
}

}  // namespace plat
