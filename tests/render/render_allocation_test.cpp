// A warm frame allocates nothing in the render path, even while meshes change,
// nodes move and particles stream.
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "tests/render/render_fixture.h"
#include "tests/render/sample_scene.h"
#include "tests/support/allocation_counter.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer owns the allocator; counting is left to the plain builds.
#define BURROWERS_COUNT_ALLOCATIONS 0
#else
#define BURROWERS_COUNT_ALLOCATIONS 1
#endif

namespace rendertest {
namespace {

TEST_F(RenderTest, WarmFramesAllocateNothingInTheRenderPath) {
  if (!BURROWERS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocation counting is off under the address sanitizer";
  SampleScene s = BuildSampleScene(scene());
  s.burst->loop = true;
  s.burst->rateOverTime = 60.f;
  s.burst->startLifetime = 1.f;
  auto mat = plat::MakeMaterial(glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
  std::vector<std::shared_ptr<plat::Mesh>> blocks;
  for (int i = 0; i < 300; ++i) {
    plat::Node& n = scene().CreateNode("Block");
    n.SetPosition({static_cast<float>(i % 20) * 0.2f - 2.f, static_cast<float>(i / 20) * 0.2f - 1.5f, -1.2f});
    auto& mr = n.AddComponent<plat::MeshRenderer>();
    mr.mesh = plat::Primitives::Box(glm::vec3(0.15f));
    mr.material = mat;
    blocks.push_back(mr.mesh);
  }
  auto tick = [&](int frame) {
    blocks[static_cast<std::size_t>(frame * 7 % 300)]->vertices[0].y += 0.001f;
    blocks[static_cast<std::size_t>(frame * 7 % 300)]->MarkChanged();
    s.box->SetLocalEulerAngles({0.f, static_cast<float>(frame), 0.f});
  };
  for (int f = 0; f < 120; ++f) {
    tick(f);
    Frames(1);
  }
  std::size_t allocations = 0;
  for (int f = 120; f < 140; ++f) {
    tick(f);
    Frames(1);  // game-side updates, then our own render call alone is counted
    testsupport::AllocationCounter counter;
    renderer().Render(scene());
    allocations += counter.count();
  }
  EXPECT_GT(renderer().lastFrameStats().particles, 20);
  EXPECT_EQ(allocations, 0u);
  // The counter itself works: reading a frame back does allocate.
  testsupport::AllocationCounter counter;
  const plat::Image img = renderer().ReadPixels();
  EXPECT_GT(counter.count(), 0u);
}

}  // namespace
}  // namespace rendertest
