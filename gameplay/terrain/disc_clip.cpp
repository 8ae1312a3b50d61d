/*
 * Forwards to DiscShape; BuildVertices must run after each move, since it sets both the polygon
 * and the centre the other tests read.
 */
#include "gameplay/terrain/disc_clip.h"

#include "gameplay/terrain/disc_shape.h"

void DiscClip::BuildVertices(glm::vec2 center) {
  currentTouchPoint = center;
  DiscShape::BuildVertices(center, radius, segmentCount, vertices);
}

ClipBounds DiscClip::GetBounds() const { return DiscShape::GetBounds(currentTouchPoint, radius); }

bool DiscClip::CheckBlockOverlapping(glm::vec2 p, float size) const {
  return DiscShape::CheckBlockOverlapping(currentTouchPoint, radius, p, size);
}
