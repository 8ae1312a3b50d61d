#pragma once
// RenderList: the scene's drawable things (mesh renderers, particle systems,
// lights) and its lighting settings. Components add themselves when enabled,
// so the renderer never walks the node tree; headless it is only a list.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/scene.h"

namespace plat {

class MeshRenderer;
class ParticleSystem;
class Light;

struct RenderSettings {
  glm::vec3 ambientLight{0.4f, 0.42f, 0.48f};
  // Blob shadows lie on this horizontal plane.
  float shadowPlaneHeight = 0.f;
  float shadowStrength = 0.45f;  // opacity of a blob right at the plane
  float shadowFadeHeight = 4.f;  // the blob fades out this far above the plane
  float shadowScale = 1.1f;      // blob radius over the object's half footprint

  // The settings of the current engine's scene.
  static RenderSettings& Current();
};

class RenderList final : public SceneSystem {
 public:
  explicit RenderList(Scene&) {}

  RenderSettings settings;

  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
  const std::vector<Light*>& lights() const { return lights_; }
  // The first enabled light, or null.
  Light* mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  void Add(Light* l);
  void Remove(Light* l);

  // Renderer bookkeeping left behind by mesh renderers that were removed; the
  // GPU back end drains it each frame.
  std::vector<std::uint32_t>& releasedSlots() { return releasedSlots_; }

  // Change tracking, for the GPU back end. Until one claims the list nothing
  // is tracked (headless costs nothing). Claiming with a new id starts
  // tracking afresh: the claimer then looks at every renderer once, and from
  // then on at those that were added, moved, reshaped or rewritten.
  // Claim is true when the id is new to the list.
  bool Claim(std::uint32_t consumer);
  bool tracked() const { return consumer_ != 0; }
  // The renderers changed since the last TakeChanged, in list order; the list
  // is reused, so it holds until the next call.
  const std::vector<MeshRenderer*>& TakeChanged();
  // Bumped when the list's order changes (a renderer added or removed).
  std::uint64_t orderVersion() const { return orderVersion_; }
  static std::size_t IndexOf(const MeshRenderer& r);

 private:
  friend class MeshRenderer;
  void MarkChanged(MeshRenderer* r);
  void Unqueue(MeshRenderer* r);

  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<MeshRenderer*> changed_;  // holes (null) where a queued renderer left
  std::vector<MeshRenderer*> taken_;
  std::uint32_t consumer_ = 0;
  std::uint64_t orderVersion_ = 0;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<Light*> lights_;
  std::vector<std::uint32_t> releasedSlots_;
};

}  // namespace plat
