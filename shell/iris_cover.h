#pragma once
// IrisCover: draws a loading screen's mask as a hole. The interface has no
// stencil, so the cover is a ring whose inner edge is the mask's circle and
// whose band reaches past the screen's corners; when the mask has shrunk to
// nothing the ring is a full disc. The content (title, spinner) shows as the
// opening closes.
#include "platform/core/component.h"

namespace plat {
class CanvasGroup;
class RectTransform;
class UIImage;
}  // namespace plat

class IrisCover : public plat::Component {
 public:
  plat::RectTransform* mask = nullptr;
  plat::UIImage* ring = nullptr;
  plat::CanvasGroup* content = nullptr;
  float reach = 2400.f;  // canvas units past the opening; more than the screen's diagonal

  // Fits the ring to the mask now (also done every frame).
  void Fit();

 protected:
  void LateUpdate() override { Fit(); }
};
