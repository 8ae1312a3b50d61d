/*
 * Keeps the scene's drawables in flat arrays, plus a queue of mesh renderers that changed. Each
 * mesh renderer stores its own place in the list and in the queue, so adding, removing and
 * queueing need no search, but those indices must be kept in step with the arrays. Claim switches
 * tracking on, MarkChanged then queues a renderer at most once, and TakeChanged empties the queue.
 */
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
  r->list_ = this;
  meshRenderers_.push_back(r);
  ++orderVersion_;
  if (!tracked()) return;
  r->StartWatching();
  MarkChanged(r);
}

void RenderList::Remove(MeshRenderer* r) {
  const std::size_t i = r->listIndex_;
  // A renderer that is not in this list is ignored, so a second Remove does nothing.
  if (i >= meshRenderers_.size() || meshRenderers_[i] != r) return;
  // Order does not matter to batching, so removal swaps the last one in.
  meshRenderers_[i] = meshRenderers_.back();
  meshRenderers_[i]->listIndex_ = i;
  meshRenderers_.pop_back();
  ++orderVersion_;
  Unqueue(r);
  r->StopWatching();
  r->list_ = nullptr;
  // The slot number is passed on for the GPU back end to collect; 0 means none is held.
  if (r->renderSlot != 0) {
    releasedSlots_.push_back(r->renderSlot);
    r->renderSlot = 0;
  }
}

bool RenderList::Claim(std::uint32_t consumer) {
  if (consumer == consumer_) return false;
  consumer_ = consumer;
  // A flag left set would make MarkChanged skip that renderer from then on.
  for (MeshRenderer* r : changed_)
    if (r) r->queued_ = false;
  changed_.clear();
  for (MeshRenderer* r : meshRenderers_) r->StartWatching();
  return true;
}

void RenderList::MarkChanged(MeshRenderer* r) {
  if (!tracked() || r->queued_) return;
  r->queued_ = true;
  r->changedIndex_ = changed_.size();
  changed_.push_back(r);
}

void RenderList::Unqueue(MeshRenderer* r) {
  if (!r->queued_) return;
  r->queued_ = false;
  // A null hole keeps the changedIndex_ of the others valid, which erasing would shift.
  if (r->changedIndex_ < changed_.size() && changed_[r->changedIndex_] == r) changed_[r->changedIndex_] = nullptr;
}

const std::vector<MeshRenderer*>& RenderList::TakeChanged() {
  taken_.clear();
  for (MeshRenderer* r : changed_)
    if (r) {
      r->queued_ = false;
      taken_.push_back(r);
    }
  changed_.clear();
  // In list order, as a walk of the whole list would meet them: buffers are
  // laid out in the order renderers are met, and that order shows where
  // coplanar faces overlap.
  std::sort(taken_.begin(), taken_.end(), [](const MeshRenderer* a, const MeshRenderer* b) { return a->listIndex_ < b->listIndex_; });
  return taken_;
}

std::size_t RenderList::IndexOf(const MeshRenderer& r) { return r.listIndex_; }

void RenderList::Add(ParticleSystem* p) { particleSystems_.push_back(p); }
void RenderList::Remove(ParticleSystem* p) { std::erase(particleSystems_, p); }
void RenderList::Add(Light* l) { lights_.push_back(l); }
// Erasing keeps the order, so when the first light leaves, mainLight() becomes the next one added.
void RenderList::Remove(Light* l) { std::erase(lights_, l); }

}  // namespace plat
