// Terrains in the scene: block objects, the carve in the level's plane,
// marking blocks dug, completion, gains and the HUD push.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/terrain/destructible_block.h"
#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/disc_clip.h"
#include "gameplay/terrain/level.h"
#include "gameplay/terrain/level_progress_view.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/pooling/spawn_pool.h"
#include "platform/render/mesh_renderer.h"
#include "sdk/pools/spawn_pool_ref.h"
#include "tests/support/engine_fixture.h"

namespace {

// Keeps every pushed value, so tests can check how often the display was updated as well as what
// it shows last.
struct RecordingView : ILevelProgressView {
  void SetProgression(float p) override { values.push_back(p); }
  std::vector<float> values;
};

// The position is local to the level root. An inactive terrain is switched off before its
// component is added.
struct TerrainSetup {
  int rx, ry;
  glm::vec3 position{0.f};
  bool active = true;
};

// Level reaches its display through a static pointer, so the fixture lends it a view for the
// length of each test and takes it back afterwards.
class LevelCompletionTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Level::progressView = &view;
  }
  void TearDown() override {
    // The view dies with the fixture but the static pointer does not, so it is cleared, and before
    // the engine goes down.
    Level::progressView = nullptr;
    EngineTest::TearDown();
  }

  // A level root with the given terrains, built inactive and switched on, as the level builder does.
  Level& MakeLevel(const std::vector<TerrainSetup>& setups, std::shared_ptr<Quenvo::SpawnPoolRef> pool = nullptr) {
    plat::Node& root = scene().CreateNode("Level");
    root.SetActive(false);
    Level& level = root.AddComponent<Level>();
    level.fxPoolRef = std::move(pool);
    for (const auto& s : setups) {
      plat::Node& n = scene().CreateNode("Terrain", &root);
      n.SetLocalPosition(s.position);
      n.SetActive(s.active);
      auto& t = n.AddComponent<DestructibleTerrain>();
      t.blockSize = 0.5f;
      t.resolutionX = s.rx;
      t.resolutionY = s.ry;
      t.simplifyEpsilonPercent = 2.f;
      t.blockLayer = 10;
      t.material = plat::MakeMaterial(glm::vec4(0.5f));
    }
    // Terrain fields are set after AddComponent, so building the blocks has to wait for this
    // switch. Once it returns, the level's terrain list and the blocks can be read.
    root.SetActive(true);
    return level;
  }

  // Marks blocks directly, with no clip involved, in the order of Blocks(). The caller must keep n
  // within the number of blocks.
  static void DigFirst(DestructibleTerrain& t, int n) {
    for (int i = 0; i < n; ++i) t.Blocks()[static_cast<std::size_t>(i)]->Dig();
  }

  RecordingView view;
};

}  // namespace

TEST_F(LevelCompletionTest, BlocksAreTriggerBoxesOnTheBlockLayerInTheLevelPlane) {
  Level& level = MakeLevel({{3, 2, {10.f, 1.f, 20.f}}});
  ASSERT_EQ(level.destructibleTerrains.size(), 1u);
  DestructibleTerrain& t = *level.destructibleTerrains[0];
  EXPECT_EQ(level.BlockLayer(), 10);
  // The level plane is x and z, so the terrain's height of 1 drops out of the offset.
  EXPECT_EQ(t.GetPositionOffset(), glm::vec2(10.f, 20.f));
  EXPECT_FLOAT_EQ(t.width, 1.5f);
  EXPECT_FLOAT_EQ(t.height, 1.f);
  // 0.5 units at 100000 clipper units per unit.
  EXPECT_EQ(t.blockSizeScaled, 50000);
  ASSERT_EQ(t.Blocks().size(), 6u);

  // Column 2, row 1 sits at index 2 + 3 * 1; its box centre is the cell centre at half depth,
  // which lies below the top face once the slab is laid flat.
  DestructibleBlock& b = *t.Blocks()[5];
  EXPECT_EQ(b.node().name(), "DestructableBlock");
  EXPECT_EQ(b.node().layer(), 10);
  EXPECT_TRUE(b.detectionCollider->isTrigger);
  // The box spans half the cell in the plane, 0.25 of 0.5, and the full depth of 1.
  EXPECT_EQ(b.detectionCollider->size, glm::vec3(0.25f, 0.25f, 1.f));
  // The cell centre (1.25, 0.75) plus the offset (10, 20) gives x 11.25 and z 20.75; half the
  // depth below the top face at 1 gives y 0.5.
  const glm::vec3 boxCentre = b.node().TransformPoint(b.detectionCollider->center);
  EXPECT_NEAR(boxCentre.x, 11.25f, 1e-5f);
  EXPECT_NEAR(boxCentre.y, 0.5f, 1e-5f);
  EXPECT_NEAR(boxCentre.z, 20.75f, 1e-5f);
  EXPECT_EQ(b.meshRenderer->material, t.material);
  EXPECT_EQ(b.meshRenderer->mesh, b.mesh);
  EXPECT_EQ(b.Polygons().size(), 1u);
  EXPECT_TRUE(b.mesh->dynamic);

  // A disc placed at a world point carves the block under it, and the block's
  // top face stays at the terrain's height.
  DiscClip disc;
  // Clips are built in the terrain's own plane, hence the subtraction, which leaves (1.25, 0.75).
  // The disc's radius of 0.6 covers the cell's half diagonal of about 0.35, while the nearest
  // corner of block 0, at (0.5, 0.5), is about 0.79 away.
  disc.BuildVertices(glm::vec2(11.25f, 20.75f) - t.GetPositionOffset());
  t.ExecuteClip(disc);
  EXPECT_TRUE(b.Polygons().empty());
  EXPECT_FALSE(t.Blocks()[0]->Polygons().empty());
  const glm::vec3 corner = t.Blocks()[0]->node().TransformPoint(t.Blocks()[0]->mesh->vertices[0]);
  EXPECT_NEAR(corner.y, 1.f, 1e-5f);
}

TEST_F(LevelCompletionTest, CompletionCountsDugBlocksAcrossTerrains) {
  struct Case {
    const char* name;
    std::vector<TerrainSetup> terrains;
    std::vector<int> dug;
    float completion;
  };
  // Blocks are pooled over all terrains, not averaged per terrain: 60 of 100 plus 0 of 20 is 60 /
  // 120 = 0.5, where a mean of 0.6 and 0 would give 0.3.
  const std::vector<Case> cases = {
      {"a quarter of one terrain", {{10, 10}}, {25}, 0.25f},
      {"weighted by block count", {{10, 10}, {4, 5}}, {60, 0}, 0.5f},
      {"all of the small one", {{10, 10}, {4, 5}}, {0, 20}, 20.f / 120.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The view outlives each level, so pushes from the previous case must go before this one is
    // counted.
    view.values.clear();
    Level& level = MakeLevel(c.terrains);
    for (std::size_t i = 0; i < c.dug.size(); ++i) DigFirst(*level.destructibleTerrains[i], c.dug[i]);
    EXPECT_FLOAT_EQ(level.CompletionPercent(), c.completion);
    ASSERT_FALSE(view.values.empty());
    // The display gets completion over the 0.9 threshold, so it reads 1 at the threshold: a
    // completion of 0.25 is shown as about 0.28.
    EXPECT_FLOAT_EQ(view.values.back(), c.completion / 0.9f);
    const int total = [&] {
      int n = 0;
      for (int d : c.dug) n += d;
      return n;
    }();
    // One push per block dug; neither building the level nor asking for its completion adds one.
    EXPECT_EQ(view.values.size(), static_cast<std::size_t>(total));
    EXPECT_FLOAT_EQ(level.Gains(), 0.5f * static_cast<float>(total));
    scene().DestroyImmediate(&level.node());
  }
}

TEST_F(LevelCompletionTest, DiggingTwiceCountsOnceAndGemstonesAddTheirGain) {
  Level& level = MakeLevel({{10, 10}});
  DestructibleTerrain& t = *level.destructibleTerrains[0];
  int raised = 0;
  // The handler captures a local by reference, so it is unsubscribed under the same key before the
  // test ends.
  t.Blocks()[0]->onDigged.Subscribe(this, [&] { ++raised; });
  DigFirst(t, 10);
  t.Blocks()[0]->Dig();
  EXPECT_EQ(raised, 1);
  EXPECT_FLOAT_EQ(t.CompletionPercent(), 0.1f);
  level.OnGemstoneCrushed(3.f);
  // Ten blocks at 0.5 each make 5, plus 3 for the gemstone; the second dig of block 0 adds
  // nothing.
  EXPECT_FLOAT_EQ(level.Gains(), 8.f);
  t.Blocks()[0]->onDigged.Unsubscribe(this);
}

TEST_F(LevelCompletionTest, OnlyACompletionStrictlyAboveTheThresholdWins) {
  Level& level = MakeLevel({{10, 1}});
  DestructibleTerrain& t = *level.destructibleTerrains[0];
  // Nine of ten blocks land right on the 0.9 threshold, which is not yet a win; the tenth goes
  // past it.
  DigFirst(t, 9);
  EXPECT_FLOAT_EQ(level.CompletionPercent(), 0.9f);
  EXPECT_FALSE(level.IsWon());
  t.Blocks()[9]->Dig();
  EXPECT_TRUE(level.IsWon());
  EXPECT_FLOAT_EQ(view.values.back(), 1.f / 0.9f);  // the display may pass the threshold
}

TEST_F(LevelCompletionTest, CarvingABlockAwayDoesNotMarkItDug) {
  Level& level = MakeLevel({{3, 3}});
  DestructibleTerrain& t = *level.destructibleTerrains[0];
  DiscClip disc;
  // (0.75, 0.75) is the centre of cell (1, 1), index 1 + 3 * 1 = 4. Completion follows Dig calls,
  // not missing geometry, so an emptied cell still counts as undug.
  disc.BuildVertices({0.75f, 0.75f});
  t.ExecuteClip(disc);
  DestructibleBlock& middle = *t.Blocks()[4];
  EXPECT_TRUE(middle.Polygons().empty());
  EXPECT_TRUE(middle.mesh->vertices.empty());
  EXPECT_FALSE(middle.Digged());
  EXPECT_EQ(level.CompletionPercent(), 0.f);
  EXPECT_TRUE(view.values.empty());
}

TEST_F(LevelCompletionTest, OnlyActiveTerrainsBelongToTheLevel) {
  Level& level = MakeLevel({{2, 2}, {3, 3, {}, false}, {1, 1}});
  ASSERT_EQ(level.destructibleTerrains.size(), 2u);
  // The inactive 3 x 3 terrain leaves no gap in the list: index 1 is the 1 x 1 terrain.
  EXPECT_EQ(level.destructibleTerrains[0]->Blocks().size(), 4u);
  EXPECT_EQ(level.destructibleTerrains[1]->Blocks().size(), 1u);

  // With no terrain there is no layer to report, hence -1, and completion must come out as 0
  // although there are no blocks to divide by.
  Level& empty = MakeLevel({});
  EXPECT_EQ(empty.BlockLayer(), -1);
  empty.OnBlockDigged();
  EXPECT_EQ(empty.CompletionPercent(), 0.f);
}

TEST_F(LevelCompletionTest, DigEffectAppearsOverWhatIsLeftOfTheBlockAndGoesBackAfterTwoSeconds) {
  engine().templates().Register("DigFX", [](plat::Scene& s, plat::Node* parent) -> plat::Node& {
    return s.CreateNode("DigFX", parent);
  });
  plat::Node& poolNode = scene().CreateNode("DigFXPool");
  auto& pool = poolNode.AddComponent<plat::SpawnPool>();
  pool.prefab = plat::TemplateRef{"DigFX"};
  auto ref = std::make_shared<Quenvo::SpawnPoolRef>();
  ref->spawnPool = &pool;

  // The pool is handed over while the level is still inactive, so it is in place before any block
  // can be dug.
  Level& level = MakeLevel({{3, 3, {10.f, 0.f, 0.f}}}, ref);
  DestructibleTerrain& t = *level.destructibleTerrains[0];

  // A whole block: the centre of its mesh (top face and walls) in the world.
  t.Blocks()[0]->Dig();
  ASSERT_EQ(pool.spawnedCount(), 1u);
  plat::Node* fx = scene().FindNode("DigFX");
  ASSERT_NE(fx, nullptr);
  glm::vec3 lo, hi;
  // Bounds are in the block's local space, so their midpoint goes through the node's transform
  // before it is compared with the effect's world position.
  t.Blocks()[0]->mesh->Bounds(lo, hi);
  const glm::vec3 expected = t.Blocks()[0]->node().TransformPoint((lo + hi) * 0.5f);
  EXPECT_NEAR(glm::distance(fx->position(), expected), 0.f, 1e-5f);

  // A block carved away entirely still shows its effect over its own cell.
  DiscClip disc;
  disc.BuildVertices({0.75f, 0.75f});
  t.ExecuteClip(disc);
  t.Blocks()[4]->Dig();
  ASSERT_EQ(pool.spawnedCount(), 2u);
  // No time passes between the two digs, so both effects fall due together: still out at 1.9 s,
  // back by 2.1 s.
  Run(1.9);
  EXPECT_EQ(pool.spawnedCount(), 2u);
  Run(0.2);
  EXPECT_EQ(pool.spawnedCount(), 0u);
  plat::Node* second = nullptr;
  // Returned effects remain in the scene as roots under the same name, so the second is found by
  // ruling out the first, and its position can still be read.
  for (plat::Node* r : scene().roots())
    if (r->name() == "DigFX" && r != fx) second = r;
  ASSERT_NE(second, nullptr);
  // With no mesh left to centre on, the cell's own centre is used: (0.75, 0.75) moved by 10 in x,
  // and half the depth of 1 below the terrain's height of 0.
  EXPECT_NEAR(glm::distance(second->position(), glm::vec3(10.75f, -0.5f, 0.75f)), 0.f, 1e-5f);
}
