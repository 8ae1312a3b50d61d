#pragma once
// LevelContentBuilders: builders of level content that other parts of the
// game own (multiplier gates, enemies, shooting beats). The loader parses and
// validates that content into the LevelDescription; the part that knows how
// to build it registers a builder for its kind, and the level builder calls
// it while the level's node tree is being put together (still inactive, so
// everything wakes together). A kind with content but no builder is skipped.
#include <functional>
#include <map>
#include <string>

namespace plat {
class Node;
}
struct LevelDescription;

struct LevelContentBuilders {
  // The kinds the level builder asks for, in this order.
  static constexpr const char* kGates = "gates";
  static constexpr const char* kEnemies = "enemies";
  static constexpr const char* kShootingBeats = "shootingBeats";

  // Builds the content of one kind under the level's root node.
  using Builder = std::function<void(const LevelDescription& level, plat::Node& levelRoot)>;

  // Replaces any builder already registered for `kind`.
  static void Register(const std::string& kind, Builder builder);
  static void Unregister(const std::string& kind);
  // Null when no builder is registered for `kind`.
  static const Builder* Find(const std::string& kind);

 private:
  static std::map<std::string, Builder>& Table();
};
