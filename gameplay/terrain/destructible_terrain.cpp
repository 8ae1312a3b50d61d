/*
 * Builds a scene block for each cell of the grid, passes clips on to the grid and turns dug blocks
 * into a completion share. LevelInit is the entry point, storing the level, pool and sizes before
 * any block is created. Digging flows back up through each block's event to the level.
 */
#include "gameplay/terrain/destructible_terrain.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/terrain/destructible_block.h"
#include "gameplay/terrain/level.h"
#include "gameplay/terrain/vector_ex.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "sdk/pools/spawn_pool_ref.h"

void DestructibleTerrain::LevelInit(Level* level, std::shared_ptr<Quenvo::SpawnPoolRef> fxPoolRef) {
  _level = level;
  _fxPoolRef = std::move(fxPoolRef);
  width = static_cast<float>(resolutionX) * blockSize;
  height = static_cast<float>(resolutionY) * blockSize;
  blockSizeScaled = VectorEx::ToInt(blockSize * VectorEx::float2int64);
  Initialize();
}

// Must run once per terrain: a second call would add another set of block nodes and turn the node
// a further 90 degrees.
void DestructibleTerrain::Initialize() {
  grid_.Initialize(blockSize, resolutionX, resolutionY, depth, simplifyEpsilonPercent);
  _blocks.assign(grid_.blockCount(), nullptr);
  for (int x = 0; x < grid_.resolutionX(); ++x) {
    for (int y = 0; y < grid_.resolutionY(); ++y) {
      // With blockSize 0.5, cell (3, 2) is centred at (1.75, 1.25), halfway through the depth.
      const glm::vec3 centre((static_cast<float>(x) + 0.5f) * blockSize, (static_cast<float>(y) + 0.5f) * blockSize,
                             depth * 0.5f);
      DestructibleBlock& block = CreateBlock(centre);
      block.Bind(grid_.Block(x, y));
      // Slots run along X first: with resolutionX 10, cell (3, 2) lands in slot 23.
      _blocks[static_cast<std::size_t>(x) + static_cast<std::size_t>(resolutionX) * static_cast<std::size_t>(y)] =
          &block;
    }
  }
  // The grid is built in the local XY plane with the thickness along +Z;
  // turned about X, local Y runs along world +z and the walls hang below the top face.
  node().SetLocalRotation(node().localRotation() * glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f)));
}

glm::vec2 DestructibleTerrain::GetPositionOffset() const {
  const glm::vec3 p = node().position();
  return {p.x, p.z};
}

void DestructibleTerrain::ExecuteClip(const IClip& clip) {
  // Copied before every clip, so values changed on the component after Initialize still reach the
  // next carve.
  grid_.simplifyEpsilonPercent = simplifyEpsilonPercent;
  grid_.depth = depth;
  grid_.ExecuteClip(clip);
}

DestructibleBlock& DestructibleTerrain::CreateBlock(glm::vec3 localPosMeshCenter) {
  plat::Node& n = scene().CreateNode("DestructableBlock", &node());
  n.SetLocalPosition(glm::vec3(0.f));
  DestructibleBlock& block = n.AddComponent<DestructibleBlock>();
  block.Init(blockLayer, _fxPoolRef, localPosMeshCenter);
  block.meshRenderer->material = material;
  block.onDigged.Subscribe(this, &DestructibleTerrain::BlockComp_onDigged);
  return block;
}

void DestructibleTerrain::BlockComp_onDigged() {
  std::size_t dug = 0;
  for (const DestructibleBlock* b : _blocks)
    if (b && b->Digged()) ++dug;
  // Recounted from scratch on every dig: 25 dug of 100 gives 0.25. Stored before the level is
  // told, because OnBlockDigged reads it back.
  _completionPercent = _blocks.empty() ? 0.f : static_cast<float>(dug) / static_cast<float>(_blocks.size());
  if (_level) _level->OnBlockDigged();
}

void DestructibleTerrain::OnDestroy() {
  // Blocks can outlive this component (it may be removed on its own).
  for (DestructibleBlock* b : _blocks)
    if (b) b->onDigged.Unsubscribe(this);
}
