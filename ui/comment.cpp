/*
 * Writes one chat line's two texts through LabelWriter and changes the picture only if its image
 * widget is wired.
 */
#include "ui/comment.h"

#include "platform/gui/ui_image.h"
#include "ui/label_writer.h"

namespace Quenvo {

void Comment::SetComment(std::string_view name, const plat::UITexturePtr& image, std::string_view content) {
  LabelWriter::Text(contentText, content);
  LabelWriter::Text(nameText, name);
  if (profilPic) profilPic->sprite = image;
}

}  // namespace Quenvo
