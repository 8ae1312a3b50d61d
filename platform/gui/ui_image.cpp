/*
 * Turns an image's settings into a single quad and adds it to the mesh under the draw item's
 * matrix. Shape and fill settings are mapped to the codes the quad carries, and the rectangle is
 * narrowed to the sprite's proportions if asked. It starts from the cached rectangle, so layout
 * must have run first.
 */
#include "platform/gui/ui_image.h"

#include <algorithm>

#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_draw_item.h"
#include "platform/gui/ui_mesh.h"

namespace plat {
namespace {

ShapeCode CodeOf(ImageShape s) {
  switch (s) {
    case ImageShape::Rectangle: return ShapeCode::Rectangle;
    case ImageShape::RoundedRectangle: return ShapeCode::RoundedRectangle;
    case ImageShape::Circle: return ShapeCode::Circle;
    case ImageShape::Ring: return ShapeCode::Ring;
    case ImageShape::Heart: return ShapeCode::Heart;
    case ImageShape::Coin: return ShapeCode::Coin;
    case ImageShape::Star: return ShapeCode::Star;
    case ImageShape::HandPointer: return ShapeCode::HandPointer;
  }
  return ShapeCode::Rectangle;
}

// The origin counts only for straight fills, and one from the other axis falls back to left or
// bottom: Horizontal with Top gives HorizontalLeft.
FillCode FillOf(FillMethod m, FillOrigin o, bool clockwise) {
  switch (m) {
    case FillMethod::None: return FillCode::None;
    case FillMethod::Horizontal: return o == FillOrigin::Right ? FillCode::HorizontalRight : FillCode::HorizontalLeft;
    case FillMethod::Vertical: return o == FillOrigin::Top ? FillCode::VerticalTop : FillCode::VerticalBottom;
    case FillMethod::Radial360: return clockwise ? FillCode::RadialClockwise : FillCode::RadialCounterClockwise;
  }
  return FillCode::None;
}

}  // namespace

void UIImage::Populate(UIMesh& mesh, const UIDrawItem& item) {
  // An empty fill adds no quad; without a fill method the amount is not tested.
  if (fillMethod != FillMethod::None && fillAmount <= 0.f) return;
  UIQuad q;
  q.local = item.rect->cachedRect();
  if (sprite && preserveAspect && sprite->width() > 0 && sprite->height() > 0 && q.local.height != 0.f) {
    const float pictureAspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    const glm::vec2 c = q.local.center();
    glm::vec2 size = q.local.size();
    // Only the side that is too long shrinks, about the same centre: a square sprite in a 200 x
    // 100 rectangle gets 100 x 100.
    if (size.x / size.y > pictureAspect)
      size.x = size.y * pictureAspect;
    else
      size.y = size.x / pictureAspect;
    q.local = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
  }
  q.color = DrawColor(item);
  q.color2 = outlineColor;
  // The outline fades with the inherited alpha and the tint: 0.5 of each leaves a quarter of its
  // own alpha.
  q.color2.a *= item.alpha * tint().a;
  q.shape = CodeOf(shape);
  switch (shape) {
    case ImageShape::RoundedRectangle: q.shapeParam = cornerRadius; break;
    case ImageShape::Ring: q.shapeParam = ringThickness; break;
    case ImageShape::Star: q.shapeParam = starInnerRatio; break;
    default: break;
  }
  q.outlineWidth = std::max(0.f, outlineWidth);
  q.fill = FillOf(fillMethod, fillOrigin, fillClockwise);
  q.fillAmount = fillAmount;
  // The quad takes a raw pointer and does not keep the sprite alive.
  if (sprite) q.texture = UIQuadTexture{UIQuadTexture::Kind::Picture, sprite.get(), nullptr};
  mesh.Add(item.toClip, q);
}

}  // namespace plat
