#pragma once
// UIWorldAnchor: keeps a node of a screen-space canvas over a 3D point (an
// enemy's health bar, a damage number), by setting the node's position to the
// camera's WorldToScreenPoint each LateUpdate, after gameplay has moved things.
// The node is culled while the point is behind the camera.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/component.h"

namespace plat {

class Camera;
class Node;

class UIWorldAnchor : public Component {
 public:
  glm::vec3 worldPoint{0.f};  // used while no target is set
  glm::vec3 worldOffset{0.f};
  Camera* camera = nullptr;   // null: the main camera
  // Screen offset in canvas units, applied after projection (a label above a bar).
  glm::vec2 screenOffset{0.f};

  // Follows a node until it is destroyed; then stays at the last point.
  void SetTarget(Node* target);
  // Places the node now.
  void Refresh();

 protected:
  void LateUpdate() override { Refresh(); }

 private:
  Node* target_ = nullptr;
  std::weak_ptr<void> targetToken_;
};

}  // namespace plat
