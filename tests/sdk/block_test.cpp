/*
 * Checks that a block's position query rounds x and z to whole tiles, sets the height to 0 and
 * leaves the node where it is, while the move itself happens in Start, which a derived type can
 * replace.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/board/block.h"
#include "platform/core/node.h"
#include "tests/sdk/sdk_test.h"

namespace {

class BlockTest : public sdktest::SdkTest {};

TEST_F(BlockTest, SnapsToTheNearestTileWithHalvesToEvenAndHeightZero) {
  auto& block = scene().CreateNode("b").AddComponent<Block>();
  const struct {
    glm::vec3 in, out;
  } cases[] = {
      {{2.5f, 1.7f, -3.5f}, {2, 0, -4}}, {{0.5f, 0, 0.5f}, {0, 0, 0}},   {{1.5f, 0, -1.5f}, {2, 0, -2}},
      {{-0.5f, 3, -2.5f}, {0, 0, -2}},   {{0.49f, -9, 2.51f}, {0, 0, 3}}, {{-2.2f, 0, 0.99f}, {-2, 0, 1}},
      {{3.f, 0.f, -1.f}, {3, 0, -1}},
  };
  for (const auto& k : cases) {
    const glm::vec3 got = block.ClipPositionToGrid(k.in);
    EXPECT_EQ(got, k.out) << k.in.x << "," << k.in.y << "," << k.in.z;
    // A float -0 equals 0, so the comparison above passes for both. The sign bit tells them apart,
    // as for -0.5, which rounds to -0 under halves to even.
    if (got.x == 0.f) {
      EXPECT_FALSE(std::signbit(got.x)) << "no negative zero";
    }
  }
}

TEST_F(BlockTest, APlainBlockSnapsItselfWhenItStartsAndQueriesDoNotMove) {
  auto& n = scene().CreateNode("b");
  n.SetPosition({1.5f, 2.f, 0.4f});
  auto& block = n.AddComponent<Block>();
  block.ClipPositionToGrid(glm::vec3(9, 9, 9));
  EXPECT_EQ(n.position(), glm::vec3(1.5f, 2.f, 0.4f));
  Frames(1);
  // x = 1.5 is a half and goes to the even 2, z = 0.4 goes down to 0, and the height 2 is dropped.
  EXPECT_EQ(n.position(), glm::vec3(2, 0, 0));
}

struct Placed : Block {
  void Start() override {}  // places itself, like a unit
};

TEST_F(BlockTest, ADerivedPieceCanReplaceTheStartSnap) {
  auto& n = scene().CreateNode("u");
  n.SetPosition({0.7f, 1.f, 0.2f});
  n.AddComponent<Placed>();
  Frames(1);
  EXPECT_EQ(n.position(), glm::vec3(0.7f, 1.f, 0.2f));
}

}  // namespace
