// The merge lesson's hand drags: over one cycle its fingertip presses on the
// lesson's unit, slides across and rests on the twin it must be dropped on.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/board/units_manager.h"
#include "gameplay/units/unit.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "tests/app/game_fixture.h"
#include "ui/merge_drag_hint.h"

namespace {

TEST_F(GameTest, TheMergeLessonsHandDragsFromTheUnitToItsTwin) {
  PlayRun(false);
  saved().coins = 50;
  ASSERT_TRUE(game().BuyDiagRight());
  PlayRun(true);
  saved().coins = 50;
  ASSERT_TRUE(game().BuyStraight());
  UnitsManager& board = game().board();
  ASSERT_TRUE(board.tutoMerge && board.tutoMerge->activeInHierarchy());

  Unit* from = nullptr;
  Unit* to = nullptr;
  ASSERT_TRUE(Quenvo::MergeDragHint::LessonPair(from, to));
  EXPECT_EQ(glm::ivec3(glm::round(from->node().position())), (glm::ivec3{-1, 0, 0}));
  EXPECT_EQ(glm::ivec3(glm::round(to->node().position())), (glm::ivec3{0, 0, 0}));

  const plat::Camera& camera = *plat::Camera::main();
  const auto pick = [&camera](const Unit* u) {
    return glm::vec2(camera.WorldToScreenPoint(u->node().position() + glm::vec3(0.f, Quenvo::MergeDragHint::kPickHeight, 0.f)));
  };
  const auto& hand = *board.tutoMerge->Find("Hand")->GetComponent<plat::RectTransform>();
  // The fingertip: the top middle of the hand's picture.
  const auto tip = [&hand] {
    const plat::UIRect r = hand.pixelRect();
    return glm::vec2(r.center().x, r.max().y);
  };
  float nearFrom = 1e9f, nearTo = 1e9f, farthestFromBoth = 0.f;
  for (int frame = 0; frame < 120; ++frame) {  // two seconds: more than a cycle
    game().Frames(1);
    const float a = glm::distance(tip(), pick(from));
    const float b = glm::distance(tip(), pick(to));
    nearFrom = std::min(nearFrom, a);
    nearTo = std::min(nearTo, b);
    farthestFromBoth = std::max(farthestFromBoth, std::min(a, b));
  }
  const float apart = glm::distance(pick(from), pick(to));
  EXPECT_LT(nearFrom, 2.f) << "presses on the unit to pick up";
  EXPECT_LT(nearTo, 2.f) << "rests on its twin";
  EXPECT_GT(farthestFromBoth, apart * 0.3f) << "and slides between them";
}

}  // namespace
