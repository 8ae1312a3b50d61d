#pragma once
// One entry of an item gallery (a shop's wares).
#include <glm/glm.hpp>
#include <string>

namespace plat {

struct GalleryItem {
  std::string id;
  std::string title;
  int price = 0;
  glm::vec4 colour{1.f};  // the item's swatch
};

}  // namespace plat
