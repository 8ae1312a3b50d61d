#pragma once
// DiscShape: the clip rules shared by every disc-shaped carver (the digging
// body, the bomb's blast, the test disc): the polygon's corners, its box and
// the cheap box test the terrain runs before clipping a cell.
#include <polyclipping/clipper.hpp>

#include <glm/glm.hpp>

#include "gameplay/terrain/clip_bounds.h"

struct DiscShape {
  // Clears `out` and fills it with `segmentCount` corners on the circle, the
  // first straight on the centre's -Y side, going clockwise.
  static void BuildVertices(glm::vec2 center, float radius, int segmentCount, ClipperLib::Path& out);
  static ClipBounds GetBounds(glm::vec2 center, float radius);
  // The disc's bounding square against the cell's square, strict on both axes.
  static bool CheckBlockOverlapping(glm::vec2 center, float radius, glm::vec2 p, float size);
};
