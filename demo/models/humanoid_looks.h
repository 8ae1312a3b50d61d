#pragma once
// Looks of the demo humanoid, built from primitive meshes: a style names the
// colours and the headwear, and MakeHumanoidLook turns it into a SkinMesh for
// the humanoid rig. HumanoidMeshes holds the shared shapes, made once per scene.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "demo/humanoid/skin_mesh.h"

namespace plat {
class Mesh;
}

namespace Quenvo {

enum class Headwear { None, Hair, Helmet, Antenna, PointedHat, Cap };

struct HumanoidStyle {
  std::string name;
  glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.f};
  glm::vec4 shirt{0.9f, 0.3f, 0.3f, 1.f};
  glm::vec4 pants{0.25f, 0.3f, 0.55f, 1.f};
  glm::vec4 shoes{0.2f, 0.15f, 0.12f, 1.f};
  glm::vec4 headwearColor{0.3f, 0.2f, 0.1f, 1.f};
  Headwear headwear = Headwear::None;
  bool boxy = false;  // square head and limbs, for machines
};

struct HumanoidMeshes {
  std::shared_ptr<plat::Mesh> torso, pelvis, headRound, headBox, limb, limbBox, hand, shoe, eye, hair, cone, cap, capBrim,
      antenna, antennaTip;
  static HumanoidMeshes Make();
};

SkinMeshPtr MakeHumanoidLook(const HumanoidMeshes& meshes, const HumanoidStyle& style);

}  // namespace Quenvo
