#pragma once
// The project's physics layers: 32 named slots and the matrix saying which
// pairs of layers collide. It is process-wide, like project settings; every
// physics world reads it live, so a change applies to the next contacts and
// queries.
#include <array>
#include <cstdint>
#include <string>

namespace plat {

class LayerTable {
 public:
  static constexpr int kLayerCount = 32;

  static LayerTable& Instance();

  // -1 when no layer has that name (or the name is empty).
  int NameToLayer(const std::string& name) const;
  // Empty for an unnamed or out-of-range layer.
  const std::string& LayerToName(int layer) const;
  // Names a layer; returns false for an index outside 0..31.
  bool SetLayerName(int layer, std::string name);

  // Whether colliders on layers a and b interact; out-of-range layers never do.
  bool Collides(int a, int b) const;
  bool SetIgnore(int a, int b, bool ignore);
  // Bit i set when `layer` interacts with layer i.
  std::uint32_t CollisionMask(int layer) const;
  // Bumped on every matrix change, so worlds can refresh their cached pairs.
  std::uint64_t matrixVersion() const { return matrixVersion_; }

  // The built-in names and a matrix where every layer meets every other.
  void ResetToDefaults();

 private:
  LayerTable();
  std::array<std::string, kLayerCount> names_;
  std::array<std::uint32_t, kLayerCount> collides_{};
  std::uint64_t matrixVersion_ = 1;
};

}  // namespace plat
