// Units made during a session (bought through the buy buttons, or the unit a
// first launch puts on the board) are whole: their body finds its animator
// and, for the bomber type, its bomb, exactly as units restored from the save.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "gameplay/terrain/bomb.h"
#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "platform/core/node.h"
#include "platform/render/animator.h"
#include "tests/app/game_fixture.h"

namespace {

// Cells of `terrain` lying wholly inside the disc at world `centre`, and
// whether any of them still holds ground.
struct DiscCells {
  std::vector<std::pair<int, int>> cells;
  bool AnySolid(const DestructibleTerrain& terrain) const {
    for (auto [x, y] : cells)
      if (!terrain.grid().Block(x, y).Polygons().empty()) return true;
    return false;
  }
};

DiscCells CellsInside(const DestructibleTerrain& terrain, glm::vec3 centre, float radius) {
  DiscCells out;
  const TerrainGrid& grid = terrain.grid();
  const glm::vec2 local = glm::vec2(centre.x, centre.z) - terrain.GetPositionOffset();
  const float b = grid.blockSize();
  for (int y = 0; y < grid.resolutionY(); ++y)
    for (int x = 0; x < grid.resolutionX(); ++x) {
      bool inside = true;
      for (int corner = 0; corner < 4 && inside; ++corner) {
        const glm::vec2 p((static_cast<float>(x) + static_cast<float>(corner & 1)) * b,
                          (static_cast<float>(y) + static_cast<float>(corner >> 1)) * b);
        inside = glm::length(p - local) < radius * 0.98f;
      }
      if (inside) out.cells.emplace_back(x, y);
    }
  return out;
}

class BoughtUnit : public GameTest {};

TEST_F(BoughtUnit, ABoughtBomberDropsItsBombInItsFirstRunAndTheBlastCarves) {
  LaunchWith(PastTutorial(1000, {Record(0, 0, 0, EnumUnitType::Straight)}));
  ASSERT_TRUE(game().BuyDiagLeft());
  Unit* bomber = game().UnitOn({-2, 0, -1});
  ASSERT_NE(bomber, nullptr);
  ASSERT_EQ(bomber->type, EnumUnitType::DiagLeft);
  // From the front corner its diagonal heads into the ground rather than the side wall.
  game().Drag({-2, 0, -1}, {3, 0, 1});
  ASSERT_EQ(game().UnitOn({3, 0, 1}), bomber);
  Bomb* bomb = bomber->node().GetComponentInChildren<Bomb>();
  ASSERT_NE(bomb, nullptr);
  ASSERT_NE(bomber->_unitModel, nullptr);
  ASSERT_NE(bomber->_unitModel->Animator(), nullptr) << "a bought unit has no animator";
  plat::Node* carriedBy = bomb->node().parent();

  Decide(true);
  ASSERT_TRUE(game().Start());
  bool dropped = false;
  bool exploded = false;
  glm::vec3 blastAt(0.f);
  DiscCells inBlast;
  DestructibleTerrain* terrain = nullptr;
  for (int frame = 0; frame < 60 * 30 && !exploded; ++frame) {
    game().Frames(1);
    if (!dropped && bomb->node().parent() != carriedBy) {
      dropped = true;
      ASSERT_FALSE(game().currentLevel()->destructibleTerrains.empty());
      terrain = game().currentLevel()->destructibleTerrains.front();
    }
    if (dropped && bomb->node().activeInHierarchy()) {
      blastAt = bomb->node().position();  // where it lies as it swells
      inBlast = CellsInside(*terrain, blastAt, bomb->radius());
    }
    if (dropped && !bomb->node().activeInHierarchy()) exploded = true;
  }
  ASSERT_TRUE(dropped) << "the bought bomber never dropped its bomb";
  ASSERT_TRUE(exploded);
  ASSERT_FALSE(inBlast.cells.empty()) << blastAt.x << "," << blastAt.z << " r=" << bomb->radius() << " off="
                                      << terrain->GetPositionOffset().x << "," << terrain->GetPositionOffset().y
                                      << " b=" << terrain->grid().blockSize() << " res=" << terrain->grid().resolutionX()
                                      << "x" << terrain->grid().resolutionY();
  EXPECT_FALSE(inBlast.AnySolid(*terrain)) << "ground left inside the blast at " << blastAt.x << "," << blastAt.z;
}

TEST_F(BoughtUnit, ABoughtUnitsAnimatorPlaysItsDigAndVictoryClips) {
  LaunchWith(PastTutorial(1000, {Record(0, 0, 0, EnumUnitType::Straight)}));
  ASSERT_TRUE(game().BuyStraight());
  Unit* bought = game().UnitOn({-2, 0, -1});
  ASSERT_NE(bought, nullptr);
  ASSERT_NE(bought->_unitModel, nullptr);
  plat::Animator* animator = bought->_unitModel->Animator();
  ASSERT_NE(animator, nullptr);

  std::set<std::string> states;
  Decide(true);
  ASSERT_TRUE(game().Start());
  for (int frame = 0; frame < 60 * 60 && !game().runEnded(); ++frame) {
    game().Frames(1);
    states.insert(animator->GetCurrentStateName());
  }
  ASSERT_TRUE(game().runEnded());
  game().Frames(10);
  states.insert(animator->GetCurrentStateName());
  EXPECT_TRUE(states.count("Dig")) << "never dug";
  EXPECT_TRUE(states.count("Victory")) << "never cheered";
}

TEST_F(BoughtUnit, TheFirstLaunchUnitHasItsAnimator) {
  // The fixture's game is a first launch: the board made its one unit.
  ASSERT_EQ(game().units().size(), 1u);
  Unit* first = game().UnitOn({0, 0, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->_unitModel, nullptr);
  EXPECT_NE(first->_unitModel->Animator(), nullptr);
}

}  // namespace
