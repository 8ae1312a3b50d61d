#pragma once
// IClip: a shape the terrain can subtract from its blocks (a digging body's
// disc, a bomb's blast). The terrain asks for the box first and only clips the
// cells the shape says it may touch, so the overlap test should be cheap.
#include <polyclipping/clipper.hpp>

#include <glm/glm.hpp>

#include "gameplay/terrain/clip_bounds.h"

class IClip {
 public:
  virtual ~IClip() = default;
  // Axis-aligned box of the shape, terrain-local units.
  virtual ClipBounds GetBounds() const = 0;
  // The shape's polygon in the terrain's integer coordinates.
  virtual const ClipperLib::Path& GetVertices() const = 0;
  // Whether the shape may touch the square cell of side `size` centred at `p`.
  virtual bool CheckBlockOverlapping(glm::vec2 p, float size) const = 0;
};
