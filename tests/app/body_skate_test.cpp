// A body that a corner has left skating square across the pit, along the far
// wall, is turned back and comes home: the run still ends.
#include <gtest/gtest.h>

#include "gameplay/board/units_manager.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigid_body.h"
#include "tests/app/game_fixture.h"

namespace {

class BodySkate : public GameTest {};

TEST_F(BodySkate, ABodySkatingAlongTheFarWallTurnsHomeAndTheRunEnds) {
  LaunchWith(PastTutorial(0, {Record(3, 1, 0, EnumUnitType::DiagRight)}));
  ASSERT_TRUE(game().Start());
  game().Frames(3);  // launched
  UnitModel& body = *game().board().unitList[0]->_unitModel;
  ASSERT_TRUE(body._moving);
  body._zoneQuitted = true;
  body.node().SetPosition({3.6f, 0.f, 11.6f});
  body._rb->SetVelocity({-6.f, 0.f, 0.f});
  game().Frames(2);
  EXPECT_LT(body._rb->velocity().z, -1.f) << "turned towards the board";
  EXPECT_NEAR(glm::length(body._rb->velocity()), 6.f, 0.01f);
  EXPECT_TRUE(game().RunUntilEnded(20.0));
}

TEST_F(BodySkate, HomeIsWhereverTheBoardFaces) {
  LaunchWith(PastTutorial(0, {Record(3, 1, 0, EnumUnitType::DiagRight)}));
  ASSERT_TRUE(game().Start());
  game().Frames(3);
  UnitModel& body = *game().board().unitList[0]->_unitModel;
  // A board turned a quarter round launches along +x, so home lies towards -x.
  game().board().node().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
  EXPECT_NEAR(body.HomewardAxis().x, -1.f, 1e-5f);
  body._zoneQuitted = true;
  body.node().SetPosition({8.f, 0.f, 5.f});
  body._rb->SetVelocity({0.f, 0.f, 6.f});  // square to that board
  game().Frames(2);
  EXPECT_LT(body._rb->velocity().x, -1.f) << "turned towards the board";
  EXPECT_GT(body._rb->velocity().z, 1.f) << "keeps its sideways sense";
  EXPECT_NEAR(glm::length(body._rb->velocity()), 6.f, 0.01f);
}

}  // namespace

namespace {

TEST_F(BodySkate, ABodyCaughtBetweenAStoneAndTheFarWallGlidesHomeWhenItsFlightRunsOut) {
  LaunchWith(PastTutorial(0, {Record(3, 1, 0, EnumUnitType::DiagRight)}));
  ASSERT_TRUE(game().Start());
  game().Frames(3);
  UnitModel& body = *game().board().unitList[0]->_unitModel;
  body._zoneQuitted = true;
  // Along the side wall, bouncing between the far wall and a stone for good.
  plat::Node& stone = game().engine().scene().CreateNode("Stone");
  stone.SetLayer(plat::LayerMask::NameToLayer("Wall"));
  stone.SetPosition({3.65f, 0.f, 8.f});
  auto& box = stone.AddComponent<plat::BoxCollider>();
  box.size = {0.6f, 2.f, 0.6f};
  box.material.bounciness = 1.f;
  box.material.bounceCombine = plat::PhysicMaterialCombine::Maximum;
  body.node().SetPosition({3.65f, 0.f, 10.f});
  body._rb->SetVelocity({0.f, 0.f, 6.f});
  game().Run(UnitModel::kMaxFlightSeconds - 2.0);
  EXPECT_FALSE(game().runEnded()) << "caught: it keeps bouncing";
  EXPECT_GT(body.node().position().z, 8.f);
  EXPECT_TRUE(game().RunUntilEnded(8.0));
}

}  // namespace
