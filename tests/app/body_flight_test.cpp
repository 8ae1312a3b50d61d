// Digging bodies in flight on the real physics: the straight body's lane, the
// far wall and the way home; the diagonal body's bounces at constant speed.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/destructible_block.h"
#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "platform/core/node.h"
#include "platform/physics/rigid_body.h"
#include "tests/app/game_fixture.h"

namespace {

using T = EnumUnitType;

// Level 1 is a lane of 3 x 20 blocks of 0.5 in front of x = 0, from z = 2 to
// 12, between side walls at x = -3 and 4 and a far wall at z = 12.
class Flight : public GameTest {
 protected:
  struct Track {
    float maxZ = -1e9f;
    bool leftZone = false;
    int sideBounces = 0;
    float minSpeed = 1e9f, maxSpeed = 0.f;
  };
  Track Fly(UnitModel& body) {
    Track t;
    float lastVx = 0.f;
    for (int i = 0; i < 60 * 30 && !game().runEnded(); ++i) {
      game().Frames(1);
      if (!body._moving || !body._canDigMatter) continue;
      const glm::vec3 v = body._rb->velocity();
      t.maxZ = std::max(t.maxZ, body.node().position().z);
      t.leftZone = t.leftZone || body._zoneQuitted;
      if (lastVx != 0.f && v.x != 0.f && (v.x > 0.f) != (lastVx > 0.f)) ++t.sideBounces;
      lastVx = v.x;
      // In free flight, away from the walls: a bounce may show for one frame before its speed is restored.
      const glm::vec3 p = body.node().position();
      if (p.z > 3.f && p.z < 10.f && p.x > -2.f && p.x < 3.f) {
        t.minSpeed = std::min(t.minSpeed, glm::length(v));
        t.maxSpeed = std::max(t.maxSpeed, glm::length(v));
      }
    }
    return t;
  }
  const DestructibleTerrain& Terrain() { return *game().currentLevel()->destructibleTerrains.at(0); }
  const DestructibleBlock& Block(int x, int y) { return *Terrain().Blocks().at(x + Terrain().resolutionX * y); }
};

TEST_F(Flight, AStraightBodyDigsItsLaneBouncesOffTheFarWallAndGlidesHome) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 0, T::Straight)}, 1));
  UnitModel& body = *game().board().unitList[0]->_unitModel;
  ASSERT_EQ(Terrain().resolutionX, 3);
  ASSERT_TRUE(game().Start());
  const Track t = Fly(body);

  ASSERT_TRUE(game().runEnded());
  EXPECT_TRUE(t.leftZone);
  EXPECT_NEAR(t.maxZ, 12.f - 0.35f, 0.13f);  // up against the far wall
  EXPECT_FLOAT_EQ(t.minSpeed, 6.f);          // out and back at the launch speed
  EXPECT_FLOAT_EQ(t.maxSpeed, 6.f);
  for (int y = 0; y < Terrain().resolutionY; ++y) {
    EXPECT_TRUE(Block(1, y).Digged()) << "row " << y;
    EXPECT_TRUE(Block(1, y).Polygons().empty()) << "row " << y;  // carved through
    EXPECT_FALSE(Block(0, y).Digged()) << "row " << y;
    EXPECT_FALSE(Block(2, y).Polygons().empty()) << "row " << y;  // only grazed
  }
  EXPECT_NEAR(game().completion(), 1.f / 3.f, 1e-6f);

  game().Run(1.0);  // the glide home and the turn back
  EXPECT_LT(glm::length(body.node().localPosition()), 1e-4f);
  EXPECT_NEAR(glm::dot(body.rotator->forward(), glm::vec3(0.f, 0.f, 1.f)), 1.f, 1e-3f);
  EXPECT_TRUE(body._rb->isKinematic());
  EXPECT_FALSE(body._canDigMatter);
}

TEST_F(Flight, ADiagonalBodyBouncesOffTheSideWallsAtConstantSpeed) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 0, T::DiagRight)}, 1));
  UnitModel& body = *game().board().unitList[0]->_unitModel;
  ASSERT_TRUE(game().Start());
  const Track t = Fly(body);
  ASSERT_TRUE(game().runEnded());
  EXPECT_GE(t.sideBounces, 2);
  EXPECT_NEAR(t.minSpeed, 6.f, 1e-4f);
  EXPECT_NEAR(t.maxSpeed, 6.f, 1e-4f);
  EXPECT_GT(game().completion(), 0.f);
}

}  // namespace
