#pragma once
// DestructibleTerrain: a flat slab of diggable ground in the scene, laid out
// as a grid of blocks in its own local plane (X along world x, Y along world
// z once the slab is laid flat). Clip shapes carve it every frame through
// ExecuteClip; its completion share (blocks marked dug over all blocks) goes
// to the level whenever a block is dug.
#include <polyclipping/clipper.hpp>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "gameplay/terrain/terrain_grid.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace Quenvo {
class SpawnPoolRef;
}
class DestructibleBlock;
class IClip;
class Level;

class DestructibleTerrain : public plat::Component {
 public:
  plat::MaterialPtr material;
  float blockSize = 0.5f;
  ClipperLib::cInt blockSizeScaled = 0;
  float simplifyEpsilonPercent = 2.f;
  int resolutionX = 10;
  int resolutionY = 10;
  float depth = 1.f;
  int blockLayer = 0;
  float width = 0.f;
  float height = 0.f;
  std::vector<DestructibleBlock*> _blocks;
  float _completionPercent = 0.f;
  std::shared_ptr<Quenvo::SpawnPoolRef> _fxPoolRef;
  Level* _level = nullptr;

  const std::vector<DestructibleBlock*>& Blocks() const { return _blocks; }
  float CompletionPercent() const { return _completionPercent; }
  // The carvable data behind the blocks.
  TerrainGrid& grid() { return grid_; }
  const TerrainGrid& grid() const { return grid_; }

  void LevelInit(Level* level, std::shared_ptr<Quenvo::SpawnPoolRef> fxPoolRef);
  void Initialize();
  // The terrain's world position as (x, z): subtract it from a world (x, z)
  // to get a point in the terrain's plane.
  glm::vec2 GetPositionOffset() const;
  void ExecuteClip(const IClip& clip);
  DestructibleBlock& CreateBlock(glm::vec3 localPosMeshCenter);
  void UpdateBlockBounds(int x, int y) const { grid_.UpdateBlockBounds(x, y); }
  void BlockComp_onDigged();

 protected:
  void OnDestroy() override;

 private:
  TerrainGrid grid_;
};
