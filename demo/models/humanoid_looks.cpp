/*
 * Turns a style into a list of parts, each tying a shared mesh to a rig bone with its own colour
 * and placement. Make builds the meshes once, and MakeHumanoidLook can then be called for many
 * styles with the same set. The body parts are added first and the headwear last, and the finished
 * look is returned as read-only data.
 */
#include "demo/models/humanoid_looks.h"

#include <glm/gtc/quaternion.hpp>

#include "demo/models/humanoid_rig.h"
#include "platform/render/primitives.h"

namespace Quenvo {
namespace {

using plat::Primitives;

// Appends parts to a look it only refers to, so the look must outlive it. The look's name has to
// be set before the first Add, because each material takes it.
struct LookBuilder {
  SkinMesh& look;
  void Add(int bone, const std::shared_ptr<plat::Mesh>& mesh, const glm::vec4& color, glm::vec3 position,
           glm::vec3 scale = glm::vec3(1.f), glm::vec3 eulerDegrees = glm::vec3(0.f), bool shadow = false) {
    SkinPart p;
    p.bone = bone;
    p.mesh = mesh;
    p.material = plat::MakeMaterial(color, true, look.name);
    p.position = position;
    // Angles come in degrees, but glm's quaternion constructor takes radians.
    p.rotation = glm::quat(glm::radians(eulerDegrees));
    p.scale = scale;
    p.castShadow = shadow;
    look.parts.push_back(std::move(p));
  }
};

}  // namespace

HumanoidMeshes HumanoidMeshes::Make() {
  HumanoidMeshes m;
  m.torso = Primitives::RoundedBox({0.5f, 0.6f, 0.3f}, 0.1f, 3);
  m.pelvis = Primitives::RoundedBox({0.46f, 0.2f, 0.28f}, 0.07f, 3);
  m.headRound = Primitives::Sphere(0.21f, 20, 14);
  m.headBox = Primitives::RoundedBox({0.38f, 0.36f, 0.36f}, 0.06f, 2);
  m.limb = Primitives::Capsule(0.085f, 0.62f, 12, 4);
  m.limbBox = Primitives::RoundedBox({0.15f, 0.62f, 0.15f}, 0.04f, 2);
  m.hand = Primitives::Sphere(0.075f, 12, 8);
  m.shoe = Primitives::RoundedBox({0.16f, 0.1f, 0.28f}, 0.04f, 2);
  m.eye = Primitives::Sphere(0.035f, 10, 6);
  m.hair = Primitives::Sphere(0.225f, 20, 14);
  m.cone = Primitives::Cone(0.27f, 0.5f, 20);
  m.cap = Primitives::Sphere(0.225f, 20, 14);
  m.capBrim = Primitives::Cylinder(0.16f, 0.03f, 16);
  m.antenna = Primitives::Cylinder(0.02f, 0.22f, 8);
  m.antennaTip = Primitives::Sphere(0.05f, 10, 6);
  return m;
}

SkinMeshPtr MakeHumanoidLook(const HumanoidMeshes& m, const HumanoidStyle& s) {
  auto look = std::make_shared<SkinMesh>();
  look->name = s.name;
  LookBuilder b{*look};
  const glm::vec4 dark{0.08f, 0.08f, 0.1f, 1.f};
  const auto& limb = s.boxy ? m.limbBox : m.limb;

  // The torso must stay the first part: SkinnedMeshRenderer::sharedMaterial returns the first
  // part's material, which is thus the shirt. It is also the one part that casts a shadow.
  b.Add(Chest, m.torso, s.shirt, {0.f, 0.2f, 0.f}, glm::vec3(1.f), glm::vec3(0.f), true);
  b.Add(Hips, m.pelvis, s.pants, {0.f, 0.0f, 0.f});
  b.Add(Head, s.boxy ? m.headBox : m.headRound, s.skin, {0.f, 0.2f, 0.f});
  b.Add(Head, m.eye, dark, {-0.075f, 0.23f, s.boxy ? 0.18f : 0.185f});
  b.Add(Head, m.eye, dark, {0.075f, 0.23f, s.boxy ? 0.18f : 0.185f});
  for (int arm : {ArmL, ArmR}) {
    // Arms and legs are placed below their bone's origin, so turning the bone swings them from the
    // shoulder or hip.
    b.Add(arm, limb, s.shirt, {0.f, -0.27f, 0.f});
    b.Add(arm, m.hand, s.skin, {0.f, -0.6f, 0.f});
  }
  for (int leg : {LegL, LegR}) {
    b.Add(leg, limb, s.pants, {0.f, -0.38f, 0.f}, {1.15f, 1.f, 1.15f});
    // With the leg bone resting at 0.9 - 0.04 = 0.86, the shoe's centre comes to 0.06 above the
    // model's origin.
    b.Add(leg, m.shoe, s.shoes, {0.f, -0.8f, 0.05f});
  }
  switch (s.headwear) {
    case Headwear::None:
      break;
    case Headwear::Hair:
      // Set back by 0.03, the hair ends at z 0.195, behind the round head's front at 0.21, which
      // leaves the face free.
      b.Add(Head, m.hair, s.headwearColor, {0.f, 0.25f, -0.03f}, {1.f, 0.75f, 1.f});
      break;
    case Headwear::Helmet:
      b.Add(Head, m.cap, s.headwearColor, {0.f, 0.24f, 0.f}, {1.08f, 0.95f, 1.08f});
      // Scale acts before rotation, so the squash along z becomes the height once the disc is
      // stood on edge: a dark strip about 0.29 wide and 0.08 high.
      b.Add(Head, m.capBrim, dark, {0.f, 0.2f, 0.2f}, {0.9f, 1.f, 0.25f}, {90.f, 0.f, 0.f});
      break;
    case Headwear::Antenna:
      b.Add(Head, m.antenna, dark, {0.f, 0.48f, 0.f});
      b.Add(Head, m.antennaTip, s.headwearColor, {0.f, 0.6f, 0.f});
      break;
    case Headwear::PointedHat:
      b.Add(Head, m.cone, s.headwearColor, {0.f, 0.58f, 0.f});
      b.Add(Head, m.capBrim, s.headwearColor, {0.f, 0.35f, 0.f}, {2.2f, 1.f, 2.2f});
      break;
    case Headwear::Cap:
      b.Add(Head, m.cap, s.headwearColor, {0.f, 0.26f, 0.f}, {1.02f, 0.65f, 1.02f});
      b.Add(Head, m.capBrim, s.headwearColor, {0.f, 0.3f, 0.2f}, {1.1f, 1.f, 1.2f});
      break;
  }
  return look;
}

}  // namespace Quenvo
