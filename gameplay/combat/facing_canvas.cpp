#include "gameplay/combat/facing_canvas.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/combat/billboard.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"

plat::Node& FacingCanvas::Create(plat::Node& parent, const std::string& name, glm::vec3 localPosition, glm::vec2 size) {
  plat::Scene& scene = parent.scene();
  plat::Node& holder = scene.CreateNode(name, &parent);
  holder.SetLocalPosition(localPosition);
  holder.AddComponent<Billboard>();
  plat::Node& canvasNode = scene.CreateNode(name + "Canvas", &holder);
  // The billboard turns its holder's front to the camera; the canvas is read
  // from its back, so it turns once more to face the same way.
  canvasNode.SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f)));
  canvasNode.SetLocalScale(glm::vec3(1.f / kUnitsPerWorldUnit));
  canvasNode.AddComponent<plat::RectTransform>().SetSizeDelta(size);
  auto& canvas = canvasNode.AddComponent<plat::Canvas>();
  canvas.renderMode = plat::Canvas::RenderMode::WorldSpace;
  return canvasNode;
}
