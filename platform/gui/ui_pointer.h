#pragma once
// A pointer (a finger, the mouse, or a driver's simulated press) as the
// interface sees it during one press.
#include <glm/glm.hpp>

namespace plat {

class Node;

struct UIPointer {
  int fingerId = 0;
  glm::vec2 position{0.f};       // pixels, origin bottom-left
  glm::vec2 pressPosition{0.f};  // where the press began
  Node* pressNode = nullptr;     // the node the press landed on (the topmost raycast target), or null
};

}  // namespace plat
