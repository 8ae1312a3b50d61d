#pragma once
// VectorEx: the one place where terrain-local floats meet the integer
// coordinates the clipper works in. Every conversion goes through here so the
// scale and the rounding (truncation toward zero, product taken in float) are
// the same for the grid, the clip shapes and the mesh.
#include <polyclipping/clipper.hpp>

#include <glm/glm.hpp>

class VectorEx {
 public:
  static constexpr float float2int64 = 100000.f;

  static ClipperLib::IntPoint ToVector2i(glm::vec2 v);
  static glm::vec2 ToVector2f(const ClipperLib::IntPoint& p);
  static glm::vec3 ToVector3f(const ClipperLib::IntPoint& p);
  static glm::vec3 ToVector3f(glm::vec2 v) { return {v.x, v.y, 0.f}; }

  // Truncates toward zero like a cast, but saturates where a cast would be
  // undefined and keeps within the range the clipper accepts (it throws beyond
  // it), so a body flung far away cannot take the carve down with it.
  static ClipperLib::cInt ToInt(float scaled);

  // An infinite line through two integer points, in normal form a*x + b*y + c = 0.
  struct Line {
    float a = 0.f;
    float b = 0.f;
    float c = 0.f;
    float angle = 0.f;

    Line() = default;
    Line(const ClipperLib::IntPoint& p1, const ClipperLib::IntPoint& p2);
    // Distance of p from the line, in integer units.
    float GetDistance(const ClipperLib::IntPoint& p) const;
  };
};
