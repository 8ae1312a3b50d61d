#pragma once
// Layer names and masks as game code spells them, over the process-wide LayerTable.
#include <initializer_list>
#include <string>

namespace plat {

struct LayerMask {
  // -1 if no layer has that name.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  // The mask with the bit of every named layer set; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string> names);
};

}  // namespace plat
