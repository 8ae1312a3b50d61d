#pragma once
// One graphic as the frame builder found it: where it is drawn (local units
// to clip space), the opacity its groups give it, and whether it can be hit.
#include <glm/glm.hpp>

namespace plat {

class Graphic;
class RectTransform;

struct UIDrawItem {
  Graphic* graphic = nullptr;
  const RectTransform* rect = nullptr;
  glm::mat4 toClip{1.f};
  float alpha = 1.f;          // product of the CanvasGroup alphas above
  float pixelsPerUnit = 1.f;  // of the root canvas, for text rasterisation
  bool raycast = false;       // a raycast target under groups that block raycasts
};

}  // namespace plat
