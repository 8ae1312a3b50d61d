#pragma once
// UIImage: a coloured shape filling its rectangle, drawn procedurally (signed
// distances in the fragment shader, so edges stay sharp at any size), with an
// optional picture inside the shape, an optional outline and a fill amount
// that cuts the shape from one side or around its centre (bars, timers).
#include <glm/glm.hpp>

#include "platform/gui/graphic.h"
#include "platform/gui/ui_texture.h"

namespace plat {

enum class ImageShape {
  Rectangle,
  RoundedRectangle,  // corners of `cornerRadius`
  Circle,            // the largest circle in the rectangle
  Ring,              // a circle's band of `ringThickness`
  Heart,
  Coin,         // a disc with a darker rim and an inner mark
  Star,         // five points; `starInnerRatio` sets the depth of the notches
  HandPointer,  // a hand pointing up with its index finger, for tutorials
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal fills grow from Left or Right, vertical ones from Bottom or Top;
// radial fills always start at the top.
enum class FillOrigin { Left, Right, Bottom, Top };

class UIImage : public Graphic {
 public:
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 24.f;  // canvas units
  float ringThickness = 12.f;
  float starInnerRatio = 0.45f;
  glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
  float outlineWidth = 0.f;  // drawn inside the shape's edge, canvas units

  // Optional picture, tinted by `color` and cut by the shape.
  UITexturePtr sprite;
  bool preserveAspect = false;  // fit the picture inside the rectangle

  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;  // radial fills
  float fillAmount = 1.f;     // 0..1, used when fillMethod is not None

  void Populate(UIMesh& mesh, const UIDrawItem& item) override;
};

}  // namespace plat
