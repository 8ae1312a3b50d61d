#pragma once
// ClipBounds: the axis-aligned box of a clip shape in terrain-local units.
#include <glm/glm.hpp>

struct ClipBounds {
  glm::vec2 lowerPoint{0.f};
  glm::vec2 upperPoint{0.f};
};
