// A frame looks only at the renderers that changed since the last one, and
// every kind of change still shows: a moved parent carries its children, a
// written material, mesh, extra pass or visibility is drawn the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_list.h"
#include "tests/render/render_fixture.h"
#include "tests/render/sample_scene.h"
#include "tests/support/engine_fixture.h"

namespace rendertest {
namespace {

plat::MaterialPtr Flat(glm::vec3 c) { return plat::MakeMaterial(glm::vec4(c, 1.f), false); }

TEST_F(RenderTest, AFrameVisitsOnlyChangedRenderersAndDrawsEveryChange) {
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  s.boxMaterial->lit = false;
  plat::MeshRenderer& box = *s.box->GetComponent<plat::MeshRenderer>();
  // Many still renderers off to the side: a still frame must not look at them.
  for (int i = 0; i < 300; ++i) {
    plat::Node& n = scene().CreateNode("Still");
    n.SetPosition({static_cast<float>(i % 20) * 0.15f + 1.5f, static_cast<float>(i / 20) * 0.3f - 2.f, 8.f});
    auto& mr = n.AddComponent<plat::MeshRenderer>();
    mr.mesh = plat::Primitives::Box(glm::vec3(0.2f));
    mr.material = Flat({0.5f, 0.5f, 0.5f});
  }
  // Two renderers under one parent, above the box.
  plat::Node& arm = scene().CreateNode("Arm");
  arm.SetPosition({0.f, 0.f, -2.f});
  const glm::vec3 red(1.f, 0.f, 0.f), green(0.f, 1.f, 0.f), blue(0.f, 0.f, 1.f);
  for (float x : {-0.6f, 0.6f}) {
    plat::Node& child = scene().CreateNode("Hand", &arm);
    child.SetLocalPosition({x, 1.6f, 0.f});
    auto& mr = child.AddComponent<plat::MeshRenderer>();
    mr.mesh = plat::Primitives::Box(glm::vec3(0.4f));
    mr.material = Flat(red);
  }
  Frames(1);
  EXPECT_GE(renderer().lastFrameStats().visitedRenderers, 303);  // the first frame meets every one
  const glm::vec3 bg(SampleScene::kBackground);
  const glm::vec3 face(0.f, 0.f, -1.f), handUp(-0.6f, 1.6f, -2.2f), handDown(-0.6f, -1.6f, -2.2f);

  struct Case {
    std::string name;
    std::function<void()> change;
    int visited;
    std::vector<std::pair<glm::vec3, glm::vec3>> pixels;  // world point, expected colour
  };
  const std::vector<Case> cases = {
      {"nothing changes", [] {}, 0, {{face, SampleScene::kAlbedo}, {handUp, red}}},
      {"the parent moves both children", [&] { arm.Translate({0.f, -3.2f, 0.f}); }, 2, {{handDown, red}, {handUp, bg}}},
      {"a material is written", [&] { box.material = Flat(blue); }, 1, {{face, blue}}},
      {"a smaller mesh is written", [&] { box.mesh = plat::Primitives::Box(glm::vec3(0.5f)); }, 1,
       {{{-0.8f, -0.8f, -1.f}, bg}, {{0.f, 0.f, -0.25f}, blue}}},
      {"the extra passes are written",
       [&] {
         box.material = nullptr;
         box.extraMaterials = {Flat(green)};
       },
       1, {{{0.f, 0.f, -0.25f}, green}}},
      {"an extra pass is written in place", [&] { box.extraMaterials[0] = Flat(red); }, 1, {{{0.f, 0.f, -0.25f}, red}}},
      {"the renderer is hidden", [&] { box.visible = false; }, 1, {{{0.f, 0.f, -0.25f}, bg}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    Frames(1);
    EXPECT_EQ(renderer().lastFrameStats().visitedRenderers, c.visited);
    const plat::Image img = renderer().ReadPixels();
    for (const auto& [point, colour] : c.pixels) EXPECT_TRUE(Near(PixelOf(img, *s.camera, point), colour));
  }
  EXPECT_EQ(renderer().lastFrameStats().renderers, 302);  // the hidden box is not drawn
}

// Without a GPU renderer nothing is tracked: headless frames queue nothing.
using HeadlessRenderListTest = testsupport::EngineTest;

TEST_F(HeadlessRenderListTest, AnUntrackedRenderListQueuesNoChanges) {
  plat::Node& n = scene().CreateNode("Box");
  auto& mr = n.AddComponent<plat::MeshRenderer>();
  mr.mesh = plat::Primitives::Box(glm::vec3(1.f));
  mr.material = Flat({1.f, 1.f, 1.f});
  Frames(1);
  n.Translate({1.f, 0.f, 0.f});
  mr.mesh->MarkChanged();
  mr.visible = false;
  plat::RenderList& list = scene().System<plat::RenderList>();
  EXPECT_FALSE(list.tracked());
  EXPECT_TRUE(list.TakeChanged().empty());
}

}  // namespace
}  // namespace rendertest
