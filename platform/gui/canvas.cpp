/*
 * Works out how a canvas meets a screen. FitScreen derives one scale and a size in units from the
 * pixel size, and scaleFactor, CanvasSize, SafeAreaInsets and PlaceOnScreen start from it, so they
 * agree for the same screen. A world-space canvas takes its size from its RectTransform and its
 * scale factor from worldPixelsPerUnit instead. Enabling registers the canvas with the event
 * system, and disabling takes it out again.
 */
#include "platform/gui/canvas.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_event_system.h"

namespace plat {

Canvas::Fit Canvas::FitScreen(glm::ivec2 screen) const {
  // A zero or negative reference side falls back to the default, which keeps the divisions below
  // finite.
  const glm::vec2 ref(referenceResolution.x > 0.f ? referenceResolution.x : 1080.f,
                      referenceResolution.y > 0.f ? referenceResolution.y : 1920.f);
  // At least one pixel each way, so an empty window cannot give a zero aspect or scale.
  const glm::vec2 px(std::max(screen.x, 1), std::max(screen.y, 1));
  const float aspect = px.x / px.y;
  Fit fit;
  if (aspect <= ref.x / ref.y) {
    // Taller than the reference: the full width, and more height.
    fit.scale = px.x / ref.x;
    fit.size = {ref.x, px.y / fit.scale};
    return fit;
  }
  fit.scale = px.y / ref.y;
  // Landscape windows show the reference column; wider portraits stretch up to the widest shape.
  const float widest = aspect > 1.f ? ref.x : ref.y * std::max(maxPortraitAspect, ref.x / ref.y);
  // With the default settings, 1536 x 2048 gives scale 2048 / 1920 = 1.067 and width 1440, exactly
  // the 3:4 limit; at 1920 x 1080 the 3413 units available are cut to 1080.
  fit.size = {std::min(px.x / fit.scale, widest), ref.y};
  return fit;
}

float Canvas::scaleFactor() const {
  if (!isScreenSpace()) return worldPixelsPerUnit;
  return FitScreen({Screen::width(), Screen::height()}).scale;
}

glm::vec4 Canvas::SafeAreaInsets() const {
  if (!isScreenSpace() || !Engine::HasCurrent()) return glm::vec4(0.f);
  const glm::ivec2 screen(Screen::width(), Screen::height());
  const Fit fit = FitScreen(screen);
  const ScreenInsets in = Screen::safeArea();
  // A column narrower than the screen already keeps that much of each side clear.
  const glm::vec2 margin = (glm::vec2(screen) - fit.size * fit.scale) * 0.5f;
  // With 200 pixels clear beside the column, a 50-pixel inset covers nothing, while a 260-pixel
  // one covers 60 pixels, which the scale turns into units.
  const auto units = [&](int inset, float clear) { return std::max(0.f, static_cast<float>(inset) - clear) / fit.scale; };
  return {units(in.left, margin.x), units(in.bottom, margin.y), units(in.right, margin.x), units(in.top, margin.y)};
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
  return FitScreen(screen).size;
}

Camera* Canvas::DrawCamera() const { return worldCamera ? worldCamera : Camera::main(); }

void Canvas::PlaceOnScreen(glm::ivec2 screen) const {
  const float s = FitScreen(screen).scale;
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
