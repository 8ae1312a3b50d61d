#pragma once
// A tiny scene for image tests: a camera 6 units in front of a lit box, a
// light shining the way the camera looks, and a red particle burst above the box.
#include <glm/glm.hpp>

#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"

namespace rendertest {

struct SampleScene {
  static constexpr glm::vec4 kBackground{0.1f, 0.2f, 0.3f, 1.f};
  static constexpr glm::vec3 kAlbedo{0.8f, 0.4f, 0.2f};
  static constexpr float kAmbient = 0.25f;
  static constexpr float kLight = 0.5f;

  plat::Camera* camera = nullptr;
  plat::Node* box = nullptr;
  plat::MaterialPtr boxMaterial;
  plat::ParticleSystem* burst = nullptr;
  glm::vec3 burstPosition{0.f, 2.2f, 0.f};

  // The box's lit colour where its face looks straight at the light.
  static glm::vec3 LitColor() { return kAlbedo * (kAmbient + kLight); }
};

SampleScene BuildSampleScene(plat::Scene& scene);

}  // namespace rendertest
