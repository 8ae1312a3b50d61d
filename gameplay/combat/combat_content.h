#pragma once
// CombatContent: what the shooting variant of a level brings into a scene.
// Register, called while a scene is assembled and before its first frame
// (the "Ball" pool is built then), adds the combat templates to the engine's
// registry, sets the physics layer pairs the balls need, and registers the
// builders of gates, enemies and shooting beats that level files hand their
// combat content to.
//
// A level with any combat content gets, under its root, a "Combat" node
// holding its ShootingBeat, the two back walls, its gates and its enemies.
#include <glm/glm.hpp>
#include <memory>

namespace plat {
class Node;
class TemplateRegistry;
}  // namespace plat
struct CombatLooks;
struct LevelDescription;

struct CombatContent {
  static constexpr const char* kRigName = "Combat";
  // The back walls sit at fixed places of the board: the player balls' one
  // just ahead of the tiles, the enemy balls' one behind the board.
  static constexpr glm::vec3 kBackWallCenter{0.5f, 0.5f, 1.95f};
  static constexpr glm::vec3 kBackWallSize{16.f, 1.f, 0.3f};
  static constexpr glm::vec3 kEnemyBackWallCenter{0.5f, 0.5f, -3.5f};
  static constexpr glm::vec3 kEnemyBackWallSize{24.f, 1.f, 0.5f};

  // With the looks to build from; plain shapes when null.
  static void Register(plat::TemplateRegistry& templates, std::shared_ptr<const CombatLooks> looks = nullptr);
  // Forgets the level content builders (the templates go with their registry).
  static void Unregister();
  // The level's combat node, made on first use with its beat and back walls.
  static plat::Node& Rig(const LevelDescription& level, plat::Node& levelRoot);
  // The physics layer pairs of balls, enemy balls, gates and back walls.
  static void SetLayerPairs();
};
