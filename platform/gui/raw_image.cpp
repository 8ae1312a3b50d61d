/*
 * Adds one quad over the rectangle as last laid out, handing on a raw texture pointer that carries
 * no share in its ownership.
 */
#include "platform/gui/raw_image.h"

#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_draw_item.h"
#include "platform/gui/ui_mesh.h"

namespace plat {

void RawImage::Populate(UIMesh& mesh, const UIDrawItem& item) {
  UIQuad q;
  q.local = item.rect->cachedRect();
  q.uv = uvRect;
  q.color = DrawColor(item);
  if (texture) q.texture = UIQuadTexture{UIQuadTexture::Kind::Picture, texture.get(), nullptr};
  mesh.Add(item.toClip, q);
}

}  // namespace plat
