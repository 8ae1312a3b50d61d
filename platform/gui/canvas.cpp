#include "platform/gui/canvas.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_event_system.h"

namespace plat {

float Canvas::scaleFactor() const {
  if (!isScreenSpace()) return worldPixelsPerUnit;
  const float ref = referenceResolution.y > 0.f ? referenceResolution.y : 1920.f;
  return static_cast<float>(Screen::height()) / ref;
}

bool Canvas::isRootCanvas() const {
  for (Node* n = node().parent(); n; n = n->parent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

RectTransform& Canvas::rectTransform() const {
  if (auto* rt = node().GetComponent<RectTransform>()) return *rt;
  return node().AddComponent<RectTransform>();
}

glm::vec2 Canvas::CanvasSize(glm::ivec2 screen) const {
  if (!isScreenSpace()) return rectTransform().sizeDelta();
  const float ref = referenceResolution.y > 0.f ? referenceResolution.y : 1920.f;
  const float s = static_cast<float>(screen.y) / ref;
  return glm::vec2(screen) / (s > 0.f ? s : 1.f);
}

Camera* Canvas::DrawCamera() const { return worldCamera ? worldCamera : Camera::main(); }

void Canvas::PlaceOnScreen(glm::ivec2 screen) const {
  const float ref = referenceResolution.y > 0.f ? referenceResolution.y : 1920.f;
  const float s = static_cast<float>(screen.y) / ref;
  const glm::vec3 pos(static_cast<float>(screen.x) * 0.5f, static_cast<float>(screen.y) * 0.5f, 0.f);
  Node& n = node();
  // Written only on change: a write bumps the transform version of the whole tree.
  if (n.localPosition() != pos) n.SetLocalPosition(pos);
  if (n.localRotation() != glm::quat(1.f, 0.f, 0.f, 0.f)) n.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  if (n.localScale() != glm::vec3(s, s, 1.f)) n.SetLocalScale(glm::vec3(s, s, 1.f));
}

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
  UIEventSystem::Get().RegisterCanvas(this);
  if (isScreenSpace() && isRootCanvas()) rectTransform().EnsureLayout();
}

void Canvas::OnDisable() {
  if (auto* es = UIEventSystem::Find()) es->UnregisterCanvas(this);
}

}  // namespace plat
