/*
 * Projects a world point and moves the node to the resulting pixel, keeping the node's own z; a
 * point at or behind the camera only culls it.
 */
#include "platform/gui/ui_world_anchor.h"

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"

namespace plat {

void UIWorldAnchor::SetTarget(Node* target) {
  target_ = target;
  targetToken_ = target ? target->LifeToken() : std::weak_ptr<void>();
}

void UIWorldAnchor::Refresh() {
  // The token tells whether target_ may still be read; once it expires, worldPoint keeps the last
  // copied position.
  if (target_ && !targetToken_.expired()) worldPoint = target_->position();
  const Camera* cam = camera ? camera : Camera::main();
  RectTransform* rt = node().GetComponent<RectTransform>();
  if (!cam) return;
  const glm::vec3 screen = cam->WorldToScreenPoint(worldPoint + worldOffset);
  const bool behind = screen.z <= 0.f;
  if (rt) rt->SetCulled(behind);
  if (behind) return;
  const float ppu = rt ? rt->pixelsPerUnit() : 1.f;
  const glm::vec3 current = node().position();
  node().SetPosition(glm::vec3(glm::vec2(screen) + screenOffset * ppu, current.z));
}

}  // namespace plat
