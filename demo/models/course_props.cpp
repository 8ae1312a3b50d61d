/*
 * Builds each prop as a root node that carries the collider, with the visible shapes as child
 * nodes made by Look. The root is placed in world space and the children by offsets from it, so
 * moving the root moves the shape and its collider together. Sizes go into the collider and the
 * child nodes, not into the root's scale.
 */
#include "demo/models/course_props.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "demo/models/demo_textures.h"
#include "demo/tiling/auto_tiling_texture.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace Quenvo {
namespace {

// Hands back the renderer so that callers can go on to set castShadow, turn the node or add
// components to it.
plat::MeshRenderer& Look(plat::Scene& scene, plat::Node& parent, const std::string& name, std::shared_ptr<plat::Mesh> mesh,
                         const plat::MaterialPtr& material, glm::vec3 position, glm::vec3 scale = glm::vec3(1.f)) {
  plat::Node& n = scene.CreateNode(name, &parent);
  n.SetLocalPosition(position);
  n.SetLocalScale(scale);
  auto& r = n.AddComponent<plat::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.material = material;
  return r;
}

}  // namespace

plat::Node& CourseProps::Block(plat::Scene& scene, plat::Node* parent, const std::string& name, glm::vec3 center, glm::vec3 size,
                               const plat::MaterialPtr& look) {
  plat::Node& n = scene.CreateNode(name, parent);
  n.SetPosition(center);
  n.AddComponent<plat::BoxCollider>().size = size;
  // The size scales this child alone. On the root it would also scale whatever else is hung under
  // the block.
  plat::MeshRenderer& r = Look(scene, n, name + "Look", plat::Primitives::Box(), look, glm::vec3(0.f), size);
  r.node().AddComponent<AutoTilingTexture>();
  return n;
}

plat::Node& CourseProps::Enemy(plat::Scene& scene, plat::Node* parent, const std::string& name, glm::vec3 feet, glm::vec4 color) {
  plat::Node& n = scene.CreateNode(name, parent);
  n.SetPosition(feet);
  auto& body = n.AddComponent<plat::SphereCollider>();
  // The centre is one radius up, so the sphere's lowest point is level with `feet`.
  body.center = {0.f, 0.55f, 0.f};
  body.radius = 0.55f;
  const auto skin = plat::MakeMaterial(color, true, name);
  // The spikes are the body colour moved 45% of the way to white: a red of 0.2 becomes 0.56. Alpha
  // is mixed the same way.
  const auto spike = plat::MakeMaterial(glm::mix(color, glm::vec4(1.f), 0.45f), true, name + "Spikes");
  const auto eyeWhite = plat::MakeMaterial(glm::vec4(1.f), true, "EnemyEye");
  const auto pupil = plat::MakeMaterial(glm::vec4(0.05f, 0.05f, 0.08f, 1.f), true, "EnemyPupil");
  // The sphere of radius 0.5 is widened by 1.1 to 0.55, which matches the collider's radius.
  Look(scene, n, "Body", plat::Primitives::Sphere(0.5f, 20, 14), skin, {0.f, 0.55f, 0.f}, glm::vec3(1.1f, 1.f, 1.1f))
      .castShadow = true;
  const auto cone = plat::Primitives::Cone(0.12f, 0.35f, 10);
  for (int i = 0; i < 6; ++i) {
    // Six steps of 60 degrees close the ring. Spike 0 points along +Z and spike 1 along about
    // (0.87, 0, 0.5).
    const float yaw = glm::radians(60.f * static_cast<float>(i));
    const glm::vec3 out(std::sin(yaw), 0.f, std::cos(yaw));
    auto& r = Look(scene, n, "Spike" + std::to_string(i), cone, spike, glm::vec3(0.f, 0.6f, 0.f) + out * 0.55f);
    // Turns the cone's up axis to point outwards, tilted about 17 degrees above level by the added
    // 0.3. glm::rotation expects unit vectors, hence the normalize.
    r.node().SetLocalRotation(glm::rotation(glm::vec3(0.f, 1.f, 0.f), glm::normalize(out + glm::vec3(0.f, 0.3f, 0.f))));
  }
  Look(scene, n, "SpikeTop", cone, spike, {0.f, 1.12f, 0.f});
  for (float side : {-1.f, 1.f}) {
    Look(scene, n, "Eye", plat::Primitives::Sphere(0.12f, 12, 8), eyeWhite, {side * 0.18f, 0.72f, 0.45f});
    // The white ends at z 0.45 + 0.12 = 0.57 and the pupil at 0.62, so the pupil shows in front of
    // it.
    Look(scene, n, "Pupil", plat::Primitives::Sphere(0.06f, 10, 6), pupil, {side * 0.18f, 0.72f, 0.56f});
  }
  return n;
}

plat::Node& CourseProps::GoalArch(plat::Scene& scene, plat::Node* parent, const std::string& name, const std::string& tag,
                                  glm::vec3 feet, float width, glm::vec4 postColor) {
  plat::Node& n = scene.CreateNode(name, parent);
  n.SetPosition(feet);
  n.SetTag(tag);
  auto& trigger = n.AddComponent<plat::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {width, 3.f, 0.6f};
  // Half the height of 3, so the trigger starts at the ground.
  trigger.center = {0.f, 1.5f, 0.f};
  const auto post = plat::MakeMaterial(postColor, true, name + "Post");
  const auto postMesh = plat::Primitives::Cylinder(0.14f, 3.4f, 16);
  for (float side : {-1.f, 1.f}) Look(scene, n, "Post", postMesh, post, {side * width * 0.5f, 1.7f, 0.f}).castShadow = true;
  auto flag = plat::MakeMaterial(glm::vec4(1.f), true, name + "Flag");
  flag->texture = DemoTextures::Flag();
  // The scale across follows the width, so a wider banner gets more squares, not stretched ones: a
  // width of 4 gives a scale of 2.
  flag->textureScale = {width * 0.5f, 1.f};
  flag->doubleSided = true;
  Look(scene, n, "Banner", plat::Primitives::Box(), flag, {0.f, 3.2f, 0.f}, {width, 0.6f, 0.08f});
  return n;
}

}  // namespace Quenvo
