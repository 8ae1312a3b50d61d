#include "gameplay/terrain/disc_shape.h"

#include <cmath>

#include "gameplay/terrain/vector_ex.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void DiscShape::BuildVertices(glm::vec2 center, float radius, int segmentCount, ClipperLib::Path& out) {
  out.clear();
  for (int i = 0; i < segmentCount; ++i) {
    const float angle = (-360.f / static_cast<float>(segmentCount) * static_cast<float>(i) - 90.f) * kDegToRad;
    // Cosine and sine in double, then narrowed, so the corners do not depend on
    // the float overloads of the maths library.
    const glm::vec2 dir(static_cast<float>(std::cos(static_cast<double>(angle))),
                        static_cast<float>(std::sin(static_cast<double>(angle))));
    out.push_back(VectorEx::ToVector2i(center + radius * dir));
  }
}

ClipBounds DiscShape::GetBounds(glm::vec2 center, float radius) {
  return ClipBounds{center - glm::vec2(radius), center + glm::vec2(radius)};
}

bool DiscShape::CheckBlockOverlapping(glm::vec2 center, float radius, glm::vec2 p, float size) {
  const glm::vec2 d = glm::abs(center - p);
  return d.x - radius - size / 2.f < 0.f && d.y - radius - size / 2.f < 0.f;
}
