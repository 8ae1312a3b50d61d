#pragma once
// SkinMesh: one look of a rigged character, as pieces hung on the rig's bones.
// Looks are shared, immutable data; a SkinnedMeshRenderer wears one at a time.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace Quenvo {

struct SkinPart {
  int bone = 0;  // index into the wearer's bones
  std::shared_ptr<plat::Mesh> mesh;
  plat::MaterialPtr material;
  // Placement in the bone's space.
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
  bool castShadow = false;
};

struct SkinMesh {
  std::string name;
  std::vector<SkinPart> parts;
};

using SkinMeshPtr = std::shared_ptr<const SkinMesh>;

}  // namespace Quenvo
