#pragma once
// FacingCanvas: a small world-space canvas over a level object (a health bar,
// a gate's factor, a damage number), held by a Billboard node so it stays
// tilted towards the camera. A hundred canvas units make one world unit.
#include <glm/glm.hpp>
#include <string>

namespace plat {
class Node;
}

struct FacingCanvas {
  static constexpr float kUnitsPerWorldUnit = 100.f;
  // The canvas node; its parent is the Billboard node placed at `localPosition` under `parent`.
  static plat::Node& Create(plat::Node& parent, const std::string& name, glm::vec3 localPosition, glm::vec2 size);
};
