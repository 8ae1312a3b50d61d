// The digging body's contact rules, with the handlers called as the physics
// step would call them: the engine's switch, the units zone, gemstones, and
// the bomber's single drop.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/terrain/destructible_block.h"
#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "gameplay/terrain/level_file.h"
#include "gameplay/terrain/level_templates.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "gameplay/units/unit_template.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "sdk/save/save_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

// A terrain and two stones far ahead, so that nothing is met unless a test says so.
constexpr const char* kLevel = R"({
  "terrains": [ { "position": [0, 0, 40], "blockSize": 0.5, "resolutionX": 2, "resolutionY": 2,
                  "simplifyEpsilonPercent": 2, "blockLayer": "Block" } ],
  "gemstones": [ { "position": [0, 0, 30], "Level": 1, "gain": 3 }, { "position": [3, 0, 30], "Level": 2, "gain": 5 } ]
})";

// Calls a unit body's trigger and collision handlers by hand and checks what they do to the body,
// the blocks, the stones and the level's gains. SetUp registers the unit and level templates
// first, then builds a board, the level it hands out and a tagged trigger zone. A test makes a
// unit, launches it and passes in colliders from that level or zone. Handlers act on triggers only
// once the engine is on, so most tests go through Launch(), which waits for that.
class BodyContacts : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A new container for each test, so no progress carries over from the one before.
    Quenvo::SaveManager::saveContainer = std::make_unique<Quenvo::SaveContainer>();
    UnitTemplate straight = UnitTemplate::Load(plat::JoinPath(BURROWERS_ASSETS_DIR, "units/straight_unit.json"));
    straight.Register(engine().templates());
    // The same data is registered again under a second name, so the bomber differs from the
    // straight unit by its flag alone.
    straight.name = "Bomber";
    straight.bomber = true;
    straight.Register(engine().templates());
    LevelTemplates::Register(LevelFile::Parse(kLevel, "contacts.json"), engine().templates());

    plat::Node& boardNode = scene().CreateNode("Board");
    board_ = &boardNode.AddComponent<UnitsManager>();
    // The template goes by the level file's name without its extension, and must be registered
    // before this call.
    level_ = plat::Instantiate({"contacts"}, nullptr)->GetComponent<::Level>();
    board_->_level = level_;
    plat::Node& zone = scene().CreateNode("UnitsZone");
    zone.SetTag("UnitsZone");
    auto& box = zone.AddComponent<plat::BoxCollider>();
    box.isTrigger = true;
    box.size = {7.f, 2.f, 4.f};
    zone_ = &box;
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The save container is static and would outlive the test, so it is reset once the engine has
    // been taken down.
    Quenvo::SaveManager::ResetStatics();
  }
  Unit& Make(const char* templateName, int level = 0) {
    Unit& u = *plat::Instantiate({templateName}, &board_->node())->GetComponent<Unit>();
    // Set before InitializeUnit(), which works out the unit's state from the level.
    u.level = level;
    u.InitializeUnit();
    return u;
  }
  // Launched, and one physics step later flying with the engine on.
  UnitModel& Launch(Unit& u) {
    u.Launch();
    // Right after Launch() the body is moving but cannot dig yet, and a trigger handler called
    // then would do nothing.
    Frames(2);
    return *u._unitModel;
  }
  // The index follows the order of Blocks() in the level's one terrain.
  DestructibleBlock& Block(int i) { return *level_->destructibleTerrains[0]->Blocks()[static_cast<std::size_t>(i)]; }
  plat::Collider& BlockBox(int i) { return *Block(i).detectionCollider; }
  GemStone& Stone(int i) {
    std::vector<GemStone*> stones = level_->node().GetComponentsInChildren<GemStone>();
    // Throws on an index past the last stone instead of reading beyond the list.
    return *stones.at(static_cast<std::size_t>(i));
  }
  // Fills in the collider alone; the other fields keep their defaults.
  static plat::Collision Hit(plat::Collider& other) {
    plat::Collision c;
    c.collider = &other;
    return c;
  }

  UnitsManager* board_ = nullptr;
  ::Level* level_ = nullptr;
  plat::Collider* zone_ = nullptr;
};

TEST_F(BodyContacts, WithTheEngineOffATriggerContactChangesNothing) {
  Unit& u = Make("StraightUnit");
  UnitModel& body = *u._unitModel;
  u.Launch();  // the engine comes on only after the next physics step
  ASSERT_TRUE(body._moving);
  ASSERT_FALSE(body._canDigMatter);
  // Either call would leave a mark with the engine on: the first would dig the block, the second
  // would note that the zone was left.
  body.OnTriggerEnter(BlockBox(0));
  body.OnTriggerExit(*zone_);
  EXPECT_FALSE(Block(0).Digged());
  EXPECT_FALSE(body._insideDigArea);
  EXPECT_FALSE(body._zoneQuitted);
}

TEST_F(BodyContacts, TheZoneSendsTheBodyHomeOnlyAfterItWasLeft) {
  UnitModel& body = Launch(Make("StraightUnit"));
  ASSERT_TRUE(body._canDigMatter);
  // The zone has not been left yet, so this contact must not count as a return, or a unit would be
  // stopped at its own launch.
  body.OnTriggerEnter(*zone_);
  EXPECT_TRUE(body._moving);
  body.OnTriggerExit(*zone_);
  EXPECT_TRUE(body._zoneQuitted);
  body.OnTriggerEnter(*zone_);
  EXPECT_FALSE(body._moving);
  EXPECT_FALSE(body._canDigMatter);
  EXPECT_TRUE(body.ReturnedInsideZone());
  EXPECT_TRUE(body._rb->isKinematic());
  // The end of the game clears the returned state, so it does not last into the next one.
  body.GameManager_OnGameEnd(true);
  EXPECT_FALSE(body.ReturnedInsideZone());
}

TEST_F(BodyContacts, BlocksAreDugOnceEachAndTheFirstStartsTheDigAnimation) {
  UnitModel& body = Launch(Make("StraightUnit"));
  body.OnTriggerEnter(BlockBox(0));
  body.OnTriggerEnter(BlockBox(1));
  body.OnTriggerEnter(BlockBox(1));
  EXPECT_TRUE(body._insideDigArea);
  EXPECT_TRUE(Block(0).Digged());
  EXPECT_TRUE(Block(1).Digged());
  // Two of the four blocks are dug. Had the repeated contact with block 1 counted, this would be
  // 0.75.
  EXPECT_FLOAT_EQ(level_->CompletionPercent(), 0.5f);
  EXPECT_FLOAT_EQ(level_->Gains(), 1.f);
  EXPECT_TRUE(body._moving);  // a digging body digs on
}

// Unit levels count from 0 and stone levels from 1, so in these rows a stone gives way when the
// unit's level plus one reaches its own: 0 + 1 crushes Level 1 but not Level 2, and 1 + 1 crushes
// Level 2.
struct StoneCase {
  const char* name;
  int unitLevel;
  int stone;  // index: Level 1, Level 2
  bool crushed;
};

class Stones : public BodyContacts, public ::testing::WithParamInterface<StoneCase> {};

TEST_P(Stones, CrushedByStrongEnoughUnitsOtherwiseResistedAndTheSpeedIsKept) {
  UnitModel& body = Launch(Make("StraightUnit", GetParam().unitLevel));
  GemStone& stone = Stone(GetParam().stone);
  // This heading is about 4.24 long and the bounce below is 2, so the speed of 6 checked
  // afterwards can come from neither: the handler has to set it.
  body._lastVelocity = {3.f, 0.f, 3.f};  // the heading before the impact
  body._rb->SetVelocity({0.f, 0.f, -2.f});  // what the bounce left
  body.OnCollisionEnter(Hit(*stone.boxCollider));
  const glm::vec3 v = body._rb->velocity();
  EXPECT_NEAR(glm::length(v), 6.f, 1e-4f);
  if (GetParam().crushed) {
    EXPECT_NEAR(v.x, v.z, 1e-4f);  // straight on along the old heading
    EXPECT_FALSE(stone.boxCollider->enabled());
    // The stone's own gain is credited, 3 for the first and 5 for the second; a stone that resists
    // gives nothing.
    EXPECT_FLOAT_EQ(level_->Gains(), stone.gain);
  } else {
    EXPECT_NEAR(v.z, -6.f, 1e-4f);  // the bounce, at full speed
    EXPECT_TRUE(stone.boxCollider->enabled());
    EXPECT_FLOAT_EQ(level_->Gains(), 0.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Stones,
                         ::testing::Values(StoneCase{"LevelZeroCrushesLevelOne", 0, 0, true},
                                           StoneCase{"LevelZeroBouncesOffLevelTwo", 0, 1, false},
                                           StoneCase{"LevelOneCrushesLevelTwo", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyContacts, ABomberDigsTurnsBackAndDropsItsBombOncePerLaunch) {
  Unit& u = Make("Bomber");
  UnitModel& body = Launch(u);
  ASSERT_NE(body._bomb, nullptr);
  body.OnTriggerEnter(BlockBox(0));
  EXPECT_TRUE(Block(0).Digged());
  EXPECT_EQ(body._bomb->node().parent(), &u.node());  // left behind on the board's side
  EXPECT_TRUE(body._depositingStarted);
  EXPECT_TRUE(body.ReturnedInsideZone());  // it had not left the zone: home at once
  plat::Node* bombNode = &body._bomb->node();
  // Taken off the unit by hand, so that a second drop would show as the bomb getting a parent
  // again.
  bombNode->SetParent(nullptr);
  body.OnCollisionEnter(Hit(*zone_));
  body.OnTriggerEnter(BlockBox(1));
  EXPECT_EQ(bombNode->parent(), nullptr);  // not dropped a second time
}

}  // namespace
