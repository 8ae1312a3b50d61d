/*
 * Builds a still picture of one unit figure on a round tile and a wider bed, lit by a single
 * light. Both entry points run the same assembly and differ only in how far back the camera
 * stands. The figure comes from the unit's own designer file, so the assets folder must be
 * readable.
 */
#include "app/icon_scene.h"

#include "app/content/palette.h"
#include "app/content/unit_looks.h"
#include "gameplay/units/unit_template.h"
#include "platform/core/app_info.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_list.h"

namespace {

// The straight digger at its last level but one: every ornament that still
// reads at 48 pixels, and the crown.
constexpr int kFigureLevel = UnitTemplate::kModelCount - 2;

// Hands back the renderer so that the caller can place or turn the node through it.
plat::MeshRenderer& Show(plat::Scene& scene, const char* name, std::shared_ptr<plat::Mesh> mesh, plat::MaterialPtr look) {
  plat::Node& n = scene.CreateNode(name);
  auto& r = n.AddComponent<plat::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.material = std::move(look);
  r.castShadow = false;
  return r;
}

// `distance` is how far the camera stands back: the maskable icon's figure is
// smaller, the sky around it larger.
void Assemble(plat::Scene& scene, float distance) {
  const std::string& assets = plat::Engine::Current().app().assetsPath;
  // Index 1 is the straight unit, the same position from which the game scene fills the board's
  // straight slot.
  const UnitTemplate unit = UnitTemplate::Load(plat::JoinPath(assets, UnitTemplate::GameUnitFiles()[1]));

  plat::Node& light = scene.CreateNode("Directional Light");
  light.SetEulerAngles(glm::vec3(50.f, 28.f, 0.f));
  auto& sun = light.AddComponent<plat::Light>();
  sun.color = glm::vec4(1.f, 0.96f, 0.88f, 1.f);
  sun.intensity = 0.8f;
  plat::RenderSettings::Current().ambientLight = glm::vec3(0.45f, 0.47f, 0.54f);

  Show(scene, "Bed", plat::Primitives::Cylinder(1.25f, 0.3f, 48), plat::MakeMaterial(Palette::kBoardWood))
      .node().SetPosition({0.f, -0.15f, 0.f});
  // As thick as the bed but narrower and 0.05 higher, so the bed shows as a rim around it.
  Show(scene, "Tile", plat::Primitives::Cylinder(1.1f, 0.3f, 48), plat::MakeMaterial(Palette::kTileLight))
      .node().SetPosition({0.f, -0.1f, 0.f});
  // A file with fewer models falls back to its last one; it must hold at least one.
  const int level = kFigureLevel < static_cast<int>(unit.models.size()) ? kFigureLevel : static_cast<int>(unit.models.size()) - 1;
  plat::MeshRenderer& figure =
      Show(scene, "Figure", UnitLooks::Figure(unit.type, level, unit.models[static_cast<std::size_t>(level)]),
           plat::MakeMaterial(glm::vec4(1.f)));
  figure.node().SetLocalScale(glm::vec3(1.6f));
  figure.node().SetEulerAngles({0.f, 25.f, 0.f});  // turned a little towards the light

  plat::Node& eye = scene.CreateNode("Main Camera");
  eye.SetTag("MainCamera");
  auto& camera = eye.AddComponent<plat::Camera>();
  camera.backgroundColor = Palette::kSky;
  camera.fieldOfView = 30.f;
  // Height and depth scale together, so the viewing direction barely changes with distance: 5.6
  // gives (0, 3.08, 5.6) and 7 gives (0, 3.85, 7). The position must be set before LookAt, which
  // aims from it.
  eye.SetPosition(glm::vec3(0.f, 0.55f, 1.f) * distance);
  eye.LookAt({0.f, 0.45f, 0.f});
}

}  // namespace

void AssembleIconScene(plat::Scene& scene, const SceneOptions&) { Assemble(scene, 5.6f); }
void AssembleMaskableIconScene(plat::Scene& scene, const SceneOptions&) { Assemble(scene, 7.f); }
