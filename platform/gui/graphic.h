#pragma once
// Graphic: the base of everything the interface draws (images, raw images,
// labels). A graphic fills its node's rectangle; it is drawn when it is
// enabled and its node is active, before the node's children, and it can be
// hit by the pointer when raycastTarget is on.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace plat {

class RectTransform;
class UIMesh;
struct UIDrawItem;

class Graphic : public Component {
 public:
  glm::vec4 color{1.f};  // straight RGBA
  bool raycastTarget = true;

  // The node's RectTransform, added when missing.
  RectTransform& rectTransform() const;

  // A colour multiplier owned by the selectable that uses this graphic (pressed
  // or disabled look), kept apart from `color` so game code and tweens can own that.
  void SetTint(const glm::vec4& tint) { tint_ = tint; }
  const glm::vec4& tint() const { return tint_; }

  // Adds this graphic's quads to the frame's mesh.
  virtual void Populate(UIMesh& mesh, const UIDrawItem& item) = 0;

 protected:
  void Awake() override;
  // color x tint, with the groups' opacity.
  glm::vec4 DrawColor(const UIDrawItem& item) const;

 private:
  glm::vec4 tint_{1.f};
};

}  // namespace plat
