#pragma once
// UIRect: an axis-aligned rectangle (x, y at its lower-left corner), the unit
// of layout and hit testing. The same type serves canvas units and pixels.
#include <glm/glm.hpp>

namespace plat {

struct UIRect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Inclusive of the edges; `margin` grows the rectangle on every side.
  bool Contains(glm::vec2 p, float margin = 0.f) const {
    return p.x >= x - margin && p.x <= x + width + margin && p.y >= y - margin && p.y <= y + height + margin;
  }
};

}  // namespace plat
