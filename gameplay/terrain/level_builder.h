#pragma once
// LevelBuilder: turns a validated level description into the level's node
// tree: a root carrying the Level, its terrains, walls and gemstones, plus the
// content of every kind a LevelContentBuilders entry is registered for. The
// tree is assembled inactive and switched on at the end, so the Level wakes
// with all of its children in place and builds its terrains then.
//
// Materials and meshes are made once per description and shared by every
// instance, so the renderer batches a level's blocks by their one material.
#include <memory>
#include <vector>

#include "gameplay/terrain/level_description.h"
#include "gameplay/terrain/level_look.h"
#include "platform/render/animation_clip.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace plat {
class Node;
class Scene;
}  // namespace plat
namespace Quenvo {
class SpawnPoolRef;
}

// What level templates share with the scene they are built into.
struct LevelAssets {
  std::shared_ptr<Quenvo::SpawnPoolRef> digFxPool;  // pool of the blocks' dig effects
  std::shared_ptr<const LevelLook> look;             // how the stones look; plain when null
};

class LevelBuilder {
 public:
  LevelBuilder(LevelDescription description, LevelAssets assets);

  plat::Node& Build(plat::Scene& scene, plat::Node* parent) const;
  const LevelDescription& description() const { return description_; }

  // Side of a gemstone's solid box.
  static constexpr float kGemStoneSize = 0.8f;

 private:
  void BuildTerrain(plat::Scene& scene, plat::Node& root, std::size_t i) const;
  void BuildWall(plat::Scene& scene, plat::Node& root, std::size_t i) const;
  void BuildGemStone(plat::Scene& scene, plat::Node& root, std::size_t i) const;

  LevelDescription description_;
  LevelAssets assets_;
  std::vector<plat::MaterialPtr> terrainMaterials_;
  std::vector<plat::MaterialPtr> wallMaterials_;
  std::vector<std::shared_ptr<plat::Mesh>> wallMeshes_;
  std::vector<plat::MaterialPtr> gemMaterials_;
  std::shared_ptr<plat::Mesh> gemMesh_;
  plat::AnimationClipPtr resistClip_;
};
