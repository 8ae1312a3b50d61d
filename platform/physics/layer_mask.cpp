/*
 * Forwards layer name lookups to the calling thread's LayerTable and folds several names into one
 * bit mask.
 */
#include "platform/physics/layer_mask.h"

#include "platform/physics/layer_table.h"

namespace plat {

int LayerMask::NameToLayer(const std::string& name) { return LayerTable::Instance().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return LayerTable::Instance().LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  unsigned mask = 0;
  for (const auto& n : names) {
    const int layer = NameToLayer(n);
    // With the default names, "Unit" (8) and "Wall" (11) give 0x100 | 0x800 = 0x900.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace plat
