/*
 * Builds the small scene whose colours the image tests can work out by hand, and returns handles
 * to the parts they change. The pointers refer to nodes and components that live in the scene, so
 * they are valid only as long as those do. The material is shared with the box's renderer, so a
 * test that edits it changes the next frame.
 */
#include "tests/render/sample_scene.h"

#include "platform/core/node.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_list.h"

namespace rendertest {

SampleScene BuildSampleScene(plat::Scene& scene) {
  SampleScene s;
  plat::Node& cam = scene.CreateNode("Main Camera");
  cam.SetTag("MainCamera");
  cam.SetPosition({0.f, 0.f, -6.f});
  s.camera = &cam.AddComponent<plat::Camera>();
  s.camera->backgroundColor = SampleScene::kBackground;

  plat::Node& sun = scene.CreateNode("Light");
  auto& light = sun.AddComponent<plat::Light>();
  light.color = glm::vec4(1.f);
  light.intensity = SampleScene::kLight;
  scene.System<plat::RenderList>().settings.ambientLight = glm::vec3(SampleScene::kAmbient);

  s.box = &scene.CreateNode("Box");
  auto& mr = s.box->AddComponent<plat::MeshRenderer>();
  mr.mesh = plat::Primitives::Box(glm::vec3(2.f));
  s.boxMaterial = plat::MakeMaterial(glm::vec4(SampleScene::kAlbedo, 1.f), true, "Box");
  mr.material = s.boxMaterial;
  mr.castShadow = false;

  plat::Node& fx = scene.CreateNode("Burst");
  fx.SetPosition(s.burstPosition);
  auto& ps = fx.AddComponent<plat::ParticleSystem>();
  ps.shape = plat::ParticleSystem::Shape::Point;
  ps.startSpeed = 0.f;
  ps.startSize = 0.6f;
  ps.startLifetime = 10.f;
  ps.startColor = glm::vec4(1.f, 0.f, 0.f, 1.f);
  // No steady emission and no loop: one burst of 12 at time 0, with zero speed and a 10 second
  // life, stays at its point while a test runs.
  ps.rateOverTime = 0.f;
  ps.loop = false;
  ps.bursts = {{0.f, 12}};
  s.burst = &ps;
  return s;
}

}  // namespace rendertest
