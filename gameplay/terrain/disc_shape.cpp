#include "gameplay/terrain/disc_shape.h"

#include <cmath>
#include <vector>

#include "gameplay/terrain/vector_ex.h"
#include "platform/core/scratch_arena.h"

namespace {
constexpr float kDegToRad = 0.017453292f;

// The direction of corner i of n, from the centre.
glm::vec2 CornerDirection(int i, int segmentCount) {
  const float angle = (-360.f / static_cast<float>(segmentCount) * static_cast<float>(i) - 90.f) * kDegToRad;
  // Cosine and sine in double, then narrowed, so the corners do not depend on
  // the float overloads of the maths library.
  return {static_cast<float>(std::cos(static_cast<double>(angle))),
          static_cast<float>(std::sin(static_cast<double>(angle)))};
}

// A body carves every frame with the same number of corners, so the
// directions are worked out once per count (a body's count is at most 256).
constexpr int kKeptCounts = 256;
const std::vector<glm::vec2>* KeptDirections(int segmentCount) {
  if (segmentCount < 1 || segmentCount > kKeptCounts) return nullptr;
  // Kept for the thread's life, so never in a scratch arena.
  const plat::ScratchArena::Pause heap;
  thread_local std::vector<std::vector<glm::vec2>> kept(kKeptCounts + 1);
  std::vector<glm::vec2>& directions = kept[static_cast<std::size_t>(segmentCount)];
  if (directions.empty())
    for (int i = 0; i < segmentCount; ++i) directions.push_back(CornerDirection(i, segmentCount));
  return &directions;
}
}  // namespace

void DiscShape::BuildVertices(glm::vec2 center, float radius, int segmentCount, ClipperLib::Path& out) {
  out.clear();
  if (const std::vector<glm::vec2>* directions = KeptDirections(segmentCount)) {
    for (const glm::vec2 dir : *directions) out.push_back(VectorEx::ToVector2i(center + radius * dir));
    return;
  }
  for (int i = 0; i < segmentCount; ++i) out.push_back(VectorEx::ToVector2i(center + radius * CornerDirection(i, segmentCount)));
}

ClipBounds DiscShape::GetBounds(glm::vec2 center, float radius) {
  return ClipBounds{center - glm::vec2(radius), center + glm::vec2(radius)};
}

bool DiscShape::CheckBlockOverlapping(glm::vec2 center, float radius, glm::vec2 p, float size) {
  const glm::vec2 d = glm::abs(center - p);
  return d.x - radius - size / 2.f < 0.f && d.y - radius - size / 2.f < 0.f;
}
