// A large mesh that never changes or moves keeps being drawn, however many
// frames go by: its GPU copy is in use for as long as it is drawn.
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "tests/render/render_fixture.h"
#include "tests/render/sample_scene.h"

namespace rendertest {
namespace {

TEST_F(RenderTest, AStillLargeMeshIsStillDrawnLongAfterItsUpload) {
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  auto& mr = *s.box->GetComponent<plat::MeshRenderer>();
  mr.mesh = plat::Primitives::Sphere(1.5f, 96, 64);
  ASSERT_GT(mr.mesh->vertices.size(), 2048u);
  s.boxMaterial->lit = false;
  Frames(1);
  ASSERT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, {0.f, 0.f, -1.5f}), SampleScene::kAlbedo));
  Frames(400);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, {0.f, 0.f, -1.5f}), SampleScene::kAlbedo));
}

}  // namespace
}  // namespace rendertest
