#pragma once
// Canvas: the root of an interface tree.
//
// A screen-space canvas is laid out in reference units and adapts to the
// screen's shape (Fit): on a screen taller than the reference (9:16 phones and
// up to 9:21) it matches the width, so it is always `referenceResolution.x`
// (1080) units wide and grows taller; on a wider portrait screen (up to 3:4
// tablets) it matches the height, 1920 units, and grows wider up to
// `maxPortraitAspect`; beyond that, and in a landscape window, it is a column
// centred on the screen (a 9:16 column in landscape). One unit is the same
// number of pixels both ways. The canvas places its own node at the screen
// centre with that scale, which makes the world position of any node under it
// its position in screen pixels: a node set to Camera::WorldToScreenPoint(p)
// appears over the 3D point p.
//
// SafeAreaInsets() gives the parts of the canvas a system UI covers (the
// engine's safe-area insets, in canvas units, less what the column already
// keeps clear), for layouts that keep their controls out of them.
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
  // Widest portrait shape (width over height) the canvas stretches to.
  float maxPortraitAspect = 3.f / 4.f;
  // World space only: the camera to draw with (null: the main camera) and how
  // many pixels a canvas unit is worth when text is rasterised.
  Camera* worldCamera = nullptr;
  float worldPixelsPerUnit = 1.f;

  // How a screen-space canvas meets a screen: pixels per unit and its size in units.
  struct Fit {
    float scale = 1.f;
    glm::vec2 size{0.f};
  };
  Fit FitScreen(glm::ivec2 screen) const;

  // Pixels per canvas unit on the current screen (screen-space canvases).
  float scaleFactor() const;
  bool isRootCanvas() const;
  bool isScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
  RectTransform& rectTransform() const;
  // The canvas's size in its own units on a screen of `screen` pixels.
  glm::vec2 CanvasSize(glm::ivec2 screen) const;
  // Canvas units covered by the current screen's safe-area insets on each
  // side (x left, y bottom, z right, w top); zero for world-space canvases.
  glm::vec4 SafeAreaInsets() const;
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
