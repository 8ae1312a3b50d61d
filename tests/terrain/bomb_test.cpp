// The bomb's timeline on game and real time, its blast (carve, dig, crush by
// level) and gemstones.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/terrain/destructible_block.h"
#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/disc_clip.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "gameplay/units/unit.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/animation_player.h"
#include "platform/render/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace {

class BombTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    blockLayer = plat::LayerMask::NameToLayer("Block");
    gemLayer = plat::LayerMask::NameToLayer("GemStone");

    // An 8 x 8 terrain of 0.5 cells at the world origin (x and z from 0 to 4).
    plat::Node& root = scene().CreateNode("Level");
    root.SetActive(false);
    level = &root.AddComponent<Level>();
    plat::Node& tn = scene().CreateNode("Terrain", &root);
    terrain = &tn.AddComponent<DestructibleTerrain>();
    terrain->blockSize = 0.5f;
    terrain->resolutionX = 8;
    terrain->resolutionY = 8;
    terrain->blockLayer = blockLayer;
    root.SetActive(true);

    units = &scene().CreateNode("Board").AddComponent<UnitsManager>();
    units->GetLevelRef(level);

    plat::Node& unitNode = scene().CreateNode("Unit");
    unit = &unitNode.AddComponent<Unit>();
    body = &scene().CreateNode("Body", &unitNode);
    body->SetLocalPosition({2.f, 1.f, 2.f});
    plat::Node& bombNode = scene().CreateNode("Bomb", body);
    holder = &scene().CreateNode("Holder", &bombNode);
    fx = &scene().CreateNode("ExplosionFX", &bombNode).AddComponent<plat::ParticleSystem>();
    fx->playOnAwake = false;
    fx->loop = false;
    bomb = &bombNode.AddComponent<Bomb>();
    bomb->bombHolder = holder;
    bomb->explosionFX = fx;
    bomb->terrainBlockLayerMask = 1 << blockLayer;
    bomb->gemStoneLayerMask = 1 << gemLayer;
    bomb->Init(unit);
  }

  GemStone& MakeStone(glm::vec3 at, int hardness, float gain) {
    plat::Node& n = scene().CreateNode("GemStone");
    n.SetTag("GemStone");
    n.SetLayer(gemLayer);
    n.SetPosition(at);
    scene().CreateNode("Model", &n);
    auto& box = n.AddComponent<plat::BoxCollider>();
    box.size = glm::vec3(0.8f);
    auto& player = n.AddComponent<plat::AnimationPlayer>();
    auto clip = std::make_shared<plat::AnimationClip>("Resist");
    clip->Scale("Model", {{0.f, glm::vec3(1.f)}, {0.3f, glm::vec3(1.2f)}});
    player.clip = clip;
    player.playAutomatically = false;
    auto& stone = n.AddComponent<GemStone>();
    stone.Level = hardness;
    stone.gain = gain;
    stone.anim = &player;
    stone.boxCollider = &box;
    return stone;
  }

  int blockLayer = 0, gemLayer = 0;
  Level* level = nullptr;
  DestructibleTerrain* terrain = nullptr;
  UnitsManager* units = nullptr;
  Unit* unit = nullptr;
  plat::Node* body = nullptr;
  plat::Node* holder = nullptr;
  plat::ParticleSystem* fx = nullptr;
  Bomb* bomb = nullptr;
};

}  // namespace

TEST_F(BombTest, TimelineRunsOnGameTimeUntilTheBlastAndOnRealTimeAfterIt) {
  // At half speed the game clock runs at half the real one: the drop takes
  // twice as long in real time, the respawn and the effect's return do not.
  plat::Time::setTimeScale(0.5f);
  const double start = engine().time().realtimeSinceStartup;
  auto at = [&](double realSeconds) { Run(start + realSeconds - engine().time().realtimeSinceStartup); };

  plat::Node* unitNode = body->parent();
  bomb->Deposit(unitNode);
  EXPECT_EQ(bomb->node().parent(), unitNode);
  EXPECT_EQ(bomb->node().position(), glm::vec3(2.f, 1.f, 2.f));

  at(0.95);  // 0.475 s of game time: still hopping
  EXPECT_GT(bomb->node().position().y, 0.f);
  at(1.05);  // landed at 0.5 s of game time
  EXPECT_EQ(bomb->node().position(), glm::vec3(2.f, 0.f, 2.f));

  at(3.95);  // 1.975 s of game time: swelling, close to twice its size
  EXPECT_TRUE(bomb->node().activeSelf());
  EXPECT_GT(holder->localScale().x, 1.9f);
  EXPECT_EQ(level->CompletionPercent(), 0.f);

  at(4.05);  // the blast, at 2 s of game time
  EXPECT_FALSE(bomb->node().activeSelf());
  EXPECT_EQ(bomb->node().parent(), body);
  EXPECT_EQ(bomb->node().localPosition(), glm::vec3(0.f));
  EXPECT_EQ(fx->node().parent(), nullptr);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_GT(level->CompletionPercent(), 0.f);

  at(5.95);  // the respawn comes 2 s of real time after the blast
  EXPECT_FALSE(bomb->node().activeSelf());
  at(6.1);
  EXPECT_TRUE(bomb->node().activeSelf());
  EXPECT_LT(holder->localScale().x, 1.f);  // growing from nothing
  at(7.1);  // the growth takes 0.5 s of game time
  EXPECT_EQ(holder->localScale(), glm::vec3(1.f));

  at(8.95);  // the effect comes back 5 s of real time after the blast
  EXPECT_EQ(fx->node().parent(), nullptr);
  at(9.1);
  EXPECT_EQ(fx->node().parent(), &bomb->node());
  EXPECT_EQ(fx->node().localPosition(), glm::vec3(0.f));
}

TEST_F(BombTest, BlastCarvesDigsEveryBlockInReachAndCrushesOnlyStonesTheUnitCanBreak) {
  unit->level = 2;  // shown level 3
  GemStone& breakable = MakeStone({2.5f, 0.f, 2.f}, 3, 4.f);
  GemStone& tooHard = MakeStone({1.5f, 0.f, 2.f}, 4, 9.f);

  // The block right under the bomb is carved away before the blast: the blast
  // still marks it, since marking goes by the trigger boxes, not by what is left.
  DestructibleBlock& under = *terrain->Blocks()[4 + 8 * 4];  // cell (4, 4): x and z 2.0 .. 2.5
  DiscClip pre;
  pre.BuildVertices({2.25f, 2.25f});
  terrain->ExecuteClip(pre);
  ASSERT_TRUE(under.Polygons().empty());

  bomb->node().SetPosition({2.f, 0.f, 2.f});
  bomb->Explode();

  int dug = 0;
  for (const DestructibleBlock* b : terrain->Blocks()) dug += b->Digged() ? 1 : 0;
  EXPECT_TRUE(under.Digged());
  // Boxes of 0.25 whose centres are within about 1.18 of the blast centre: a ring of cells around it.
  EXPECT_GE(dug, 12);
  EXPECT_LE(dug, 24);
  EXPECT_FALSE(terrain->Blocks()[0]->Digged());
  // The disc of diameter 2 carved the blocks next to the centre away.
  EXPECT_TRUE(terrain->Blocks()[3 + 8 * 3]->Polygons().empty());
  EXPECT_FALSE(terrain->Blocks()[0]->Polygons().empty());

  EXPECT_FALSE(breakable.boxCollider->enabled());
  EXPECT_FALSE(breakable.node().GetChild(0)->activeSelf());
  EXPECT_TRUE(tooHard.boxCollider->enabled());
  EXPECT_TRUE(tooHard.node().GetChild(0)->activeSelf());
  EXPECT_FALSE(tooHard.anim->isPlaying()) << "a stone left alone by a blast plays nothing";
  EXPECT_FLOAT_EQ(level->Gains(), 0.5f * static_cast<float>(dug) + 4.f);
}

TEST_F(BombTest, GemstonesBreakFromTheLevelTheyAskForAndResistBelowIt) {
  struct Case {
    int unitLevel, stoneLevel;
    bool crushable;
  };
  for (const Case c : {Case{0, 1, true}, Case{0, 2, false}, Case{2, 3, true}, Case{2, 4, false}, Case{5, 0, true}}) {
    GemStone& s = MakeStone({10.f, 0.f, 10.f}, c.stoneLevel, 1.f);
    EXPECT_EQ(s.CrushableBy(c.unitLevel), c.crushable) << c.unitLevel << " vs " << c.stoneLevel;
    scene().DestroyImmediate(&s.node());
  }

  GemStone& stone = MakeStone({10.f, 0.f, 10.f}, 2, 3.f);
  stone.Resist();
  EXPECT_TRUE(stone.anim->isPlaying());
  EXPECT_TRUE(stone.boxCollider->enabled());
  stone.Crush();
  EXPECT_FALSE(stone.boxCollider->enabled());
  EXPECT_FALSE(stone.node().GetChild(0)->activeSelf());
  EXPECT_FLOAT_EQ(level->Gains(), 3.f);

  // With no level on the board a crush still breaks the stone, and adds nothing anywhere.
  units->GetLevelRef(nullptr);
  GemStone& other = MakeStone({12.f, 0.f, 10.f}, 1, 5.f);
  other.Crush();
  EXPECT_FALSE(other.boxCollider->enabled());
  EXPECT_FLOAT_EQ(level->Gains(), 3.f);
}
