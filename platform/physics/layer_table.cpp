/*
 * Stores the layer names and the collision matrix, one 32-bit word per layer with a bit for the
 * other layer of a pair. SetIgnore writes both words of a pair, which keeps the matrix symmetric,
 * so Collides can answer from one of them. A version counter lets holders of derived data notice a
 * change.
 */
#include "platform/physics/layer_table.h"

namespace plat {
namespace {
bool InRange(int layer) { return layer >= 0 && layer < LayerTable::kLayerCount; }
}  // namespace

LayerTable& LayerTable::Instance() {
  // Built on a thread's first call; a change made on one thread does not show on another.
  thread_local LayerTable table;
  return table;
}

LayerTable::LayerTable() { ResetToDefaults(); }

void LayerTable::ResetToDefaults() {
  names_ = {};
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  names_[8] = "Unit";
  names_[9] = "Floor";
  names_[10] = "Block";
  names_[11] = "Wall";
  names_[12] = "Ball";
  names_[13] = "Enemy";
  names_[14] = "GemStone";
  names_[15] = "Coin";
  names_[16] = "Player";
  names_[17] = "Zone";
  names_[18] = "Bomb";
  collides_.fill(0xFFFFFFFFu);
  ++matrixVersion_;
}

int LayerTable::NameToLayer(const std::string& name) const {
  // Unnamed slots hold empty strings, so without this an empty name would match slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return InRange(layer) ? names_[layer] : none;
}

bool LayerTable::SetLayerName(int layer, std::string name) {
  if (!InRange(layer)) return false;
  names_[layer] = std::move(name);
  return true;
}

bool LayerTable::Collides(int a, int b) const {
  if (!InRange(a) || !InRange(b)) return false;
  return (collides_[a] >> b) & 1u;
}

bool LayerTable::SetIgnore(int a, int b, bool ignore) {
  if (!InRange(a) || !InRange(b)) return false;
  const std::uint32_t bitB = 1u << b, bitA = 1u << a;
  const std::uint32_t beforeA = collides_[a], beforeB = collides_[b];
  if (ignore) {
    collides_[a] &= ~bitB;
    collides_[b] &= ~bitA;
  } else {
    collides_[a] |= bitB;
    collides_[b] |= bitA;
  }
  // Repeating a setting leaves the version alone, so nothing is refreshed for it.
  if (collides_[a] != beforeA || collides_[b] != beforeB) ++matrixVersion_;
  return true;
}

std::uint32_t LayerTable::CollisionMask(int layer) const { return InRange(layer) ? collides_[layer] : 0u; }

}  // namespace plat
