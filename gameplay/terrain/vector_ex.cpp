#include "gameplay/terrain/vector_ex.h"

#include <cmath>

namespace {
// The clipper's own limit for coordinates (larger ones make it throw).
constexpr ClipperLib::cInt kClipperRange = 0x3FFFFFFFFFFFFFFFLL;
}  // namespace

ClipperLib::cInt VectorEx::ToInt(float scaled) {
  if (std::isnan(scaled)) return 0;
  const float t = std::trunc(scaled);
  if (t >= static_cast<float>(kClipperRange)) return kClipperRange;
  if (t <= -static_cast<float>(kClipperRange)) return -kClipperRange;
  return static_cast<ClipperLib::cInt>(t);
}

ClipperLib::IntPoint VectorEx::ToVector2i(glm::vec2 v) {
  const float x = v.x * float2int64;
  const float y = v.y * float2int64;
  return ClipperLib::IntPoint(ToInt(x), ToInt(y));
}

glm::vec2 VectorEx::ToVector2f(const ClipperLib::IntPoint& p) {
  return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64};
}

glm::vec3 VectorEx::ToVector3f(const ClipperLib::IntPoint& p) {
  return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64, 0.f};
}

VectorEx::Line::Line(const ClipperLib::IntPoint& p1, const ClipperLib::IntPoint& p2) {
  const ClipperLib::cInt dx = p2.X - p1.X;
  const ClipperLib::cInt dy = p2.Y - p1.Y;
  const float len = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  // Two equal points span no line; a zero line puts every point at distance 0,
  // which is what the NaN of a 0/0 division would have amounted to in the
  // comparisons, without carrying NaNs around.
  if (len == 0.f) return;
  a = -static_cast<float>(dy) / len;
  b = static_cast<float>(dx) / len;
  c = -(a * static_cast<float>(p1.X) + b * static_cast<float>(p1.Y));
}

float VectorEx::Line::GetDistance(const ClipperLib::IntPoint& p) const {
  return std::fabs(a * static_cast<float>(p.X) + b * static_cast<float>(p.Y) + c);
}
