/*
 * Snaps by rounding x and z separately and setting the height to 0; rounding starts from floor, so
 * negative coordinates follow the same rule as positive ones.
 */
#include "gameplay/board/block.h"

#include <cmath>

#include "platform/core/node.h"

float Block::NearestToEven(float a) {
  const float below = std::floor(a);
  const float rest = a - below;
  if (rest < 0.5f) return below + 0.f;  // + 0 turns -0 into 0
  if (rest > 0.5f) return below + 1.f;
  // An odd negative gives fmod -1, not 0, so -0.5 goes to -1 + 1 = 0, while -1.5 stays at -2.
  return std::fmod(below, 2.f) == 0.f ? below + 0.f : below + 1.f;
}

glm::vec3 Block::ClipPositionToGrid(const glm::vec3& v) const { return {NearestToEven(v.x), 0.f, NearestToEven(v.z)}; }

void Block::ClipPositionToGrid() { node().SetPosition(ClipPositionToGrid(node().position())); }
