// Gemstones wear their tier's model and a tag with the unit level that breaks
// them; a crushed stone takes its tag along.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/content/gem_looks.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "platform/core/node.h"
#include "platform/gui/label.h"
#include "platform/render/mesh_renderer.h"
#include "sdk/levels/level_manager.h"
#include "sdk/levels/level_settings.h"
#include "tests/app/game_fixture.h"

namespace {

// Checks how a stone's level turns into its looks, first in the GemLooks mapping alone and then on
// stones built in a running game. Levels 1 and 2 share a tier, 3 and 4 the next, and 5 and 7 both
// land in the last. The fixture makes the game load one chosen level, so the stones come from the
// normal level creation.
TEST(GemLooks, ThreeTiersOfThreeLooks) {
  EXPECT_EQ(GemLooks::Tier(1), 0);
  EXPECT_EQ(GemLooks::Tier(2), 0);
  EXPECT_EQ(GemLooks::Tier(3), 1);
  EXPECT_EQ(GemLooks::Tier(4), 1);
  EXPECT_EQ(GemLooks::Tier(5), 2);
  EXPECT_EQ(GemLooks::Tier(7), 2);
  // Models are compared by address, so two tiers sharing one mesh would leave fewer than three
  // entries.
  std::set<const plat::Mesh*> models;
  for (int t = 0; t < GemLooks::kTierCount; ++t) models.insert(GemLooks::Model(t).get());
  EXPECT_EQ(models.size(), 3u);
}

class DressedStones : public GameTest {
 protected:
  void Play(const char* levelName) {
    auto& settings = *game().handles().levelManager->levelSettings;
    // Both lists get the same single level, so the chosen one is created whichever list the
    // manager reads.
    settings.simpleLevels = {Quenvo::SubLevel{plat::TemplateRef{levelName}}};
    settings.worldLevels = {Quenvo::WorldLevel{{Quenvo::SubLevel{plat::TemplateRef{levelName}}}}};
    game().handles().levelManager->CreateCurrentLevel(false);
    game().Frames(1);
  }
};

TEST_F(DressedStones, WearTheirTiersModelAndTag) {
  Play("level_028");  // stones of levels 4, 6 and 7
  const auto stones = game().currentLevel()->node().GetComponentsInChildren<GemStone>(true);
  ASSERT_FALSE(stones.empty());
  for (GemStone* stone : stones) {
    SCOPED_TRACE(stone->Level);
    plat::Node* model = stone->node().GetChild(0);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetComponent<plat::MeshRenderer>()->mesh, GemLooks::Model(GemLooks::Tier(stone->Level)));
    // The label is searched for under the model, which is why hiding the model on Crush hides the
    // tag too.
    const auto labels = model->GetComponentsInChildren<plat::Label>(true);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "Lv " + std::to_string(stone->Level));
  }
  stones[0]->Crush();
  EXPECT_FALSE(stones[0]->node().GetChild(0)->activeSelf()) << "the tag goes with the stone";
}

}  // namespace
