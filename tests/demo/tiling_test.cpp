/*
 * Gives two blocks of different sizes the same two materials and checks that a tiling component
 * writes its texture scale to a material of the block's own, leaving the shared one unchanged.
 * Block attaches the component last, when scale and materials are already in place. The platform
 * results are read after one frame, the block results at once.
 */
#include <gtest/gtest.h>

#include "demo/tiling/auto_tiling_texture.h"
#include "demo/tiling/platform_tiling.h"
#include "platform/core/node.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

// Two blocks of different sizes share their materials, as blocks of a level do.
class TilingTest : public testsupport::EngineTest {
 protected:
  template <typename Tiling>
  plat::MeshRenderer& Block(glm::vec3 scale) {
    plat::Node& n = scene().CreateNode("Block");
    n.SetLocalScale(scale);
    auto& r = n.AddComponent<plat::MeshRenderer>();
    r.material = base_;
    r.extraMaterials = {edge_};
    n.AddComponent<Tiling>();
    return r;
  }
  plat::MaterialPtr base_ = plat::MakeMaterial(glm::vec4(1.f));
  plat::MaterialPtr edge_ = plat::MakeMaterial(glm::vec4(1.f));
};

TEST_F(TilingTest, PlatformsTileTheirSecondMaterialFivePerUnitOfWidth) {
  auto& wide = Block<Quenvo::PlatformTiling>({4.f, 1.f, 20.f});
  auto& narrow = Block<Quenvo::PlatformTiling>({2.f, 1.f, 8.f});
  Frames(1);
  // Width 4 gives 4 × 5 = 20 and width 2 gives 10; the depths of 20 and 8 play no part.
  EXPECT_EQ(wide.extraMaterials[0]->textureScale, glm::vec2(20.f, 0.f));
  EXPECT_EQ(narrow.extraMaterials[0]->textureScale, glm::vec2(10.f, 0.f));
  EXPECT_EQ(edge_->textureScale, glm::vec2(1.f)) << "the shared material is left alone";
  EXPECT_EQ(wide.material, base_);
}

TEST_F(TilingTest, BlocksTileTheirMaterialByTheirSizeAndSwitchTheComponentOff) {
  auto& tall = Block<Quenvo::AutoTilingTexture>({2.f, 6.f, 1.f});
  auto& flat = Block<Quenvo::AutoTilingTexture>({3.f, 0.5f, 1.f});
  // The block's x and y scale become the texture scale directly, so {2, 6, 1} gives (2, 6) and z
  // is ignored.
  EXPECT_EQ(tall.material->textureScale, glm::vec2(2.f, 6.f));
  EXPECT_EQ(flat.material->textureScale, glm::vec2(3.f, 0.5f));
  EXPECT_EQ(base_->textureScale, glm::vec2(1.f));
  EXPECT_FALSE(tall.node().GetComponent<Quenvo::AutoTilingTexture>()->enabled());
  EXPECT_EQ(tall.extraMaterials[0], edge_);
}

}  // namespace
