// A unit on its own: restored levels, merges, and the floor dots of its shot preview.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/board/label_text.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_template.h"
#include "platform/core/app_info.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/services/analytics.h"
#include "sdk/save/save_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

// Tests a single unit made from its template, with no board or level around it. Setting a level
// and calling InitializeUnit() restores a unit, while LevelUp() raises it by one as a merge does;
// label, model and damage must follow in both cases. The preview tests read circleList, the list
// of floor dots, after each drawing call.
class UnitTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Quenvo::SaveManager::saveContainer = std::make_unique<Quenvo::SaveContainer>();
    // This number comes back in the merge event as "Merge:7": it is the player's level, not the
    // unit's.
    Quenvo::SaveManager::saveContainer->progression.level = 7;
    UnitTemplate::Load(plat::JoinPath(BURROWERS_ASSETS_DIR, "units/diag_right_unit.json")).Register(engine().templates());
  }
  void TearDown() override {
    EngineTest::TearDown();
    Quenvo::SaveManager::ResetStatics();
  }
  Unit& Make() { return *plat::Instantiate({"DiagRightUnit"}, nullptr)->GetComponent<Unit>(); }
  void WallAt(float z) {
    plat::Node& n = scene().CreateNode("Wall");
    n.SetLayer(plat::LayerMask::NameToLayer("Wall"));
    // The box is 0.5 deep around this point, so the face towards the origin lies 0.25 nearer: a
    // wall at 5.25 is met at 5.
    n.SetPosition({0.f, 0.f, z});
    n.AddComponent<plat::BoxCollider>().size = {40.f, 4.f, 0.5f};
  }
};

TEST_F(UnitTest, ARestoredUnitShowsItsLevelAndCarriesItsDamage) {
  Unit& u = Make();
  EXPECT_EQ(u.level, 0);  // as bought: the template's level and damage
  EXPECT_EQ(u._damage, 1);
  u.level = 3;
  u.InitializeUnit();
  EXPECT_EQ(LabelText(u.levelText), "Lv 4");
  // Damage doubles with each level from 1 at level 0: 1, 2, 4, 8. The label counts from one, so
  // level 3 reads "Lv 4".
  EXPECT_EQ(u._damage, 8);
  for (std::size_t i = 0; i < u._modelList.size(); ++i) EXPECT_EQ(u._modelList[i]->activeSelf(), i == 3) << i;
}

TEST_F(UnitTest, ALevelUpShowsTheNextModelDoublesTheDamageAndReportsTheMerge) {
  auto analytics = std::make_shared<plat::MemoryAnalytics>();
  // Put in place before LevelUp(), so that the event is recorded here.
  plat::Analytics::SetBackend(analytics);
  Unit& u = Make();
  u.level = 2;
  u.InitializeUnit();
  u.LevelUp();
  EXPECT_EQ(u.level, 3);
  EXPECT_EQ(u._damage, 8);
  EXPECT_TRUE(u._modelList[3]->activeSelf());
  EXPECT_FALSE(u._modelList[2]->activeSelf());
  ASSERT_EQ(analytics->events().size(), 1u);
  EXPECT_EQ(analytics->events()[0].name, "Merge:7");
}

TEST_F(UnitTest, DotsLieAQuarterApartOnTheFloorWithoutOneAtTheEnd) {
  Unit& u = Make();
  struct Case {
    float length;
    std::size_t dots;
  };
  // The count is the length over 0.25, rounded down: 1.1 gives 4.4 and so 4 dots, 0.2 gives none,
  // 2 gives 8.
  for (Case c : {Case{1.1f, 4}, Case{0.2f, 0}, Case{2.f, 8}}) {
    // Emptied first, so the count below belongs to one call.
    u.circleList.clear();
    u.DrawCircles({0.f, 0.7f, 0.f}, {0.f, 0.7f, c.length});
    EXPECT_EQ(u.circleList.size(), c.dots) << c.length;
    for (plat::Node* dot : u.circleList) EXPECT_EQ(dot->position().y, 0.f);
  }
}

TEST_F(UnitTest, ThePreviewNeedsAWallWithinReachAndCanBeSwitchedOff) {
  Unit& u = Make();
  u.previewSegments = 1;
  u.RecursivePreviewTrajectory({0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f}, 1);
  EXPECT_TRUE(u.circleList.empty());  // nothing within 20 units
  WallAt(5.25f);
  Frames(1);
  // 5 / 0.25 = 20 dots.
  u.RecursivePreviewTrajectory({0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f}, 1);
  EXPECT_EQ(u.circleList.size(), 20u);  // five units to the wall's face
  u.previewTrajectory = false;
  // The list still holds 20 dots here, so this shows that the call clears old dots even when it
  // draws no new ones.
  u.RecursivePreviewTrajectory({0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f}, 1);
  EXPECT_TRUE(u.circleList.empty());  // cleared, and none drawn
}

}  // namespace
