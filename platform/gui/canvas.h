#pragma once
// Canvas: the root of an interface tree.
//
// A screen-space canvas covers the screen and is laid out in reference units:
// the screen height is always `referenceResolution.y` (1920) units, so one unit
// is screenHeight / 1920 pixels both ways and a portrait layout keeps its
// proportions on any phone (the canvas is 1080 wide at 9:16, narrower on
// taller screens). The canvas places its own node at the screen centre with
// that scale, which makes the world position of any node under it its
// position in screen pixels: a node set to Camera::WorldToScreenPoint(p)
// appears over the 3D point p.
//
// A world-space canvas is placed in 3D by its node's transform, sized by its
// RectTransform, and drawn through the main camera (or `worldCamera`) after the
// 3D scene, over it; use it for bars and numbers that must tilt with the view.
//
// Canvases draw in order of sortingOrder (world-space ones first); the last
// drawn is hit first. A Canvas under another Canvas is an ordinary node of the
// outer tree.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace plat {

class Camera;
class RectTransform;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1080.f, 1920.f};
  // World space only: the camera to draw with (null: the main camera) and how
  // many pixels a canvas unit is worth when text is rasterised.
  Camera* worldCamera = nullptr;
  float worldPixelsPerUnit = 1.f;

  // Pixels per canvas unit on the current screen (screen-space canvases).
  float scaleFactor() const;
  bool isRootCanvas() const;
  bool isScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
  RectTransform& rectTransform() const;
  // The canvas's size in its own units on a screen of `screen` pixels.
  glm::vec2 CanvasSize(glm::ivec2 screen) const;
  // The camera a world-space canvas draws with, or null.
  Camera* DrawCamera() const;

  // Places the node of a screen-space root canvas for a screen of `screen` pixels.
  void PlaceOnScreen(glm::ivec2 screen) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace plat
