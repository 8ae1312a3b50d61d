#pragma once
// RawImage: a texture drawn over its rectangle, tinted by `color`; the uv
// rectangle picks the part of the texture shown (origin lower-left). Without
// a texture it is a plain quad of its colour (a full-screen fade curtain).
#include "platform/gui/graphic.h"
#include "platform/gui/ui_rect.h"
#include "platform/gui/ui_texture.h"

namespace plat {

class RawImage : public Graphic {
 public:
  UITexturePtr texture;
  UIRect uvRect{0.f, 0.f, 1.f, 1.f};

  void Populate(UIMesh& mesh, const UIDrawItem& item) override;
};

}  // namespace plat
