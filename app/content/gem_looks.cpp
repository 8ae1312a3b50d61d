/*
 * Assembles the three gemstone meshes from tinted primitive parts and maps a tier to its model and
 * main colour. Each builder fills its own MeshKit: the nugget from squashed low spheres, the other
 * two from a base plus prisms added through Crystal. Model builds all three on its first call and
 * then hands out the same shared meshes, so altering a returned mesh changes every stone that
 * wears it.
 */
#include "app/content/gem_looks.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "app/content/mesh_kit.h"

namespace {

const glm::vec4 kEmerald{0.25f, 0.9f, 0.45f, 1.f};
const glm::vec4 kEmeraldDeep{0.12f, 0.62f, 0.32f, 1.f};
const glm::vec4 kSapphire{0.3f, 0.6f, 1.f, 1.f};
const glm::vec4 kSapphireDeep{0.16f, 0.34f, 0.85f, 1.f};
const glm::vec4 kRuby{1.f, 0.25f, 0.4f, 1.f};
const glm::vec4 kRubyDeep{0.72f, 0.1f, 0.3f, 1.f};
const glm::vec4 kGold{1.f, 0.78f, 0.22f, 1.f};
const glm::vec4 kRock{0.55f, 0.5f, 0.48f, 1.f};

// A crystal point: a prism with a pointed tip, growing from `base` along its tilt.
void Crystal(MeshKit& kit, glm::vec3 base, float radius, float height, glm::vec3 tilt, glm::vec4 side, glm::vec4 tip) {
  const glm::quat turn(glm::radians(tilt));
  // The prism takes 62% of the height and the tip the rest, so a height of 0.95 splits into 0.589
  // and 0.361.
  const float prism = height * 0.62f, point = height - prism;
  // The parts are placed by their centres, so both centres must be moved along the tilted axis;
  // stepping along plain y would pull the tip off a leaning prism.
  const glm::vec3 up = turn * glm::vec3(0.f, 1.f, 0.f);
  // Cylinder and cone have radius 0.5 at scale 1, hence the doubled radius in x and z.
  kit.Add(PartMeshes::Cylinder(), {base + up * (prism * 0.5f), {radius * 2.f, prism, radius * 2.f}, tilt}, side);
  kit.Add(PartMeshes::Cone(), {base + up * (prism + point * 0.5f), {radius * 2.f, point, radius * 2.f}, tilt}, tip);
}

std::shared_ptr<plat::Mesh> Nugget() {
  MeshKit kit;
  kit.Add(PartMeshes::LowSphere(), {{0.f, -0.05f, 0.f}, {0.85f, 0.7f, 0.8f}, {0.f, 15.f, 0.f}}, kEmerald);
  kit.Add(PartMeshes::LowSphere(), {{0.18f, 0.12f, -0.1f}, {0.42f, 0.38f, 0.4f}, {0.f, 50.f, 20.f}}, kEmeraldDeep);
  kit.Add(PartMeshes::LowSphere(), {{-0.2f, 0.1f, 0.12f}, {0.3f, 0.28f, 0.3f}, {10.f, 70.f, 0.f}}, glm::vec4(0.7f, 1.f, 0.8f, 1.f));
  kit.Add(PartMeshes::LowSphere(), {{0.f, -0.36f, 0.f}, {0.9f, 0.2f, 0.9f}}, kRock);
  return kit.Finish();
}

std::shared_ptr<plat::Mesh> Sapphire() {
  MeshKit kit;
  kit.Add(PartMeshes::LowSphere(), {{0.f, -0.34f, 0.f}, {0.95f, 0.24f, 0.9f}}, kRock);
  Crystal(kit, {0.f, -0.35f, 0.f}, 0.2f, 0.95f, {0.f, 0.f, 0.f}, kSapphire, glm::vec4(0.75f, 0.88f, 1.f, 1.f));
  Crystal(kit, {0.2f, -0.35f, 0.05f}, 0.13f, 0.6f, {0.f, 0.f, -25.f}, kSapphireDeep, kSapphire);
  Crystal(kit, {-0.18f, -0.35f, -0.08f}, 0.12f, 0.55f, {15.f, 0.f, 28.f}, kSapphireDeep, kSapphire);
  return kit.Finish();
}

std::shared_ptr<plat::Mesh> RubyCluster() {
  MeshKit kit;
  kit.Add(PartMeshes::Cylinder(), {{0.f, -0.34f, 0.f}, {0.95f, 0.12f, 0.95f}}, kGold);
  kit.Add(PartMeshes::Torus(), {{0.f, -0.28f, 0.f}, {0.95f, 0.5f, 0.95f}}, kGold);
  Crystal(kit, {0.f, -0.3f, 0.f}, 0.2f, 1.f, {0.f, 0.f, 0.f}, kRuby, glm::vec4(1.f, 0.7f, 0.8f, 1.f));
  for (int i = 0; i < 4; ++i) {
    // The four side crystals stand at 45, 135, 225 and 315 degrees round the middle one.
    const float a = glm::radians(90.f * static_cast<float>(i) + 45.f);
    // A positive x turn leans the top towards +z and a negative z turn towards +x, so these signs
    // tip each crystal outwards. At 45 degrees the base is near (0.156, -0.3, 0.156) and the tilt
    // near (21.2, 0, -21.2).
    Crystal(kit, {0.22f * std::sin(a), -0.3f, 0.22f * std::cos(a)}, 0.12f, 0.6f,
            {30.f * std::cos(a), 0.f, -30.f * std::sin(a)}, kRubyDeep, kRuby);
  }
  return kit.Finish();
}

}  // namespace

glm::vec4 GemLooks::TierColor(int tier) {
  switch (tier) {
    case 0: return kEmerald;
    case 1: return kSapphire;
    default: return kRuby;
  }
}

std::shared_ptr<plat::Mesh> GemLooks::Model(int tier) {
  static const std::array<std::shared_ptr<plat::Mesh>, kTierCount> models = {Nugget(), Sapphire(), RubyCluster()};
  // Out-of-range tiers are clamped to the array: -1 gives the nugget and 5 the ruby cluster.
  return models[static_cast<std::size_t>(tier < 0 ? 0 : tier >= kTierCount ? kTierCount - 1 : tier)];
}
