#include "platform/render/render_list.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace plat {

RenderSettings& RenderSettings::Current() { return Engine::Current().scene().System<RenderList>().settings; }

void RenderList::Add(MeshRenderer* r) {
  r->listIndex_ = meshRenderers_.size();
  meshRenderers_.push_back(r);
}

void RenderList::Remove(MeshRenderer* r) {
  const std::size_t i = r->listIndex_;
  if (i >= meshRenderers_.size() || meshRenderers_[i] != r) return;
  // Order does not matter to batching, so removal swaps the last one in.
  meshRenderers_[i] = meshRenderers_.back();
  meshRenderers_[i]->listIndex_ = i;
  meshRenderers_.pop_back();
  if (r->renderSlot != 0) {
    releasedSlots_.push_back(r->renderSlot);
    r->renderSlot = 0;
  }
}

void RenderList::Add(ParticleSystem* p) { particleSystems_.push_back(p); }
void RenderList::Remove(ParticleSystem* p) { std::erase(particleSystems_, p); }
void RenderList::Add(Light* l) { lights_.push_back(l); }
void RenderList::Remove(Light* l) { std::erase(lights_, l); }

}  // namespace plat
