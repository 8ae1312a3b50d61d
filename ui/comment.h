#pragma once
// Comment: one chat line of the live-stream overlay: a viewer's picture and
// name and what they say.
#include <string_view>

#include "platform/core/component.h"
#include "platform/gui/ui_texture.h"

namespace plat {
class Label;
class UIImage;
}  // namespace plat

namespace Quenvo {

// Kinds of chat line; stored as 32-bit numbers.
enum class CommentType : std::int32_t { Bad = 0, Neutral = 1, Good = 2 };

class Comment : public plat::Component {
 public:
  plat::Label* contentText = nullptr;
  plat::Label* nameText = nullptr;
  plat::UIImage* profilPic = nullptr;

  void SetComment(std::string_view name, const plat::UITexturePtr& image, std::string_view content);
};

}  // namespace Quenvo
