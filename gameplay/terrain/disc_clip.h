#pragma once
// DiscClip: a stand-alone carving disc with the digging body's rules and
// defaults (diameter 1.2, 10 corners). Tools, tests and benchmarks carve with
// it where no body exists.
#include <polyclipping/clipper.hpp>

#include <glm/glm.hpp>

#include "gameplay/terrain/i_clip.h"

class DiscClip : public IClip {
 public:
  float diameter = 1.2f;
  float radius = 0.6f;
  int segmentCount = 10;
  glm::vec2 currentTouchPoint{0.f};
  ClipperLib::Path vertices;

  DiscClip() = default;
  explicit DiscClip(float diameterIn, int segments = 10)
      : diameter(diameterIn), radius(diameterIn * 0.5f), segmentCount(segments) {}

  // Moves the disc to `center` (terrain-local) and rebuilds its polygon in place.
  void BuildVertices(glm::vec2 center);

  ClipBounds GetBounds() const override;
  const ClipperLib::Path& GetVertices() const override { return vertices; }
  bool CheckBlockOverlapping(glm::vec2 p, float size) const override;
};
