#pragma once
// EnvironmentPictures: the pictures of the worlds shown by the step row,
// looked up by the names the level settings give. A name with no picture
// registered gets a plain sky-and-ground picture of its own colour, made once.
#include <string>

#include "platform/gui/ui_texture.h"

namespace Quenvo {

struct EnvironmentPictures {
  static void Register(const std::string& name, plat::UITexturePtr picture);
  // The same name always gives the same picture.
  static plat::UITexturePtr Get(const std::string& name);
};

}  // namespace Quenvo
