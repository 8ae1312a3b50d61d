#pragma once
// DestructibleBlock: one cell of a destructible terrain in the scene. It shows
// the cell's geometry (owned by the terrain's grid) and carries the small
// trigger box at the cell centre that marks the cell dug when a digging body
// or a blast reaches it. Being dug is separate from being carved: a cell may
// be carved away entirely and still count as not dug.
#include <polyclipping/clipper.hpp>

#include <glm/glm.hpp>
#include <memory>
#include <span>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/mesh.h"

namespace plat {
class BoxCollider;
class MeshRenderer;
}  // namespace plat
namespace Quenvo {
class SpawnPoolRef;
}
class BlockGeometry;

class DestructibleBlock : public plat::Component {
 public:
  std::shared_ptr<plat::Mesh> mesh;
  plat::MeshRenderer* meshRenderer = nullptr;
  plat::BoxCollider* detectionCollider = nullptr;
  std::shared_ptr<Quenvo::SpawnPoolRef> _fxPoolRef;
  bool _digged = false;
  plat::Event<> onDigged{"DestructibleBlock.onDigged"};

  std::span<const ClipperLib::Path> Polygons() const;
  bool Digged() const { return _digged; }

  // Shows `geometry` from now on; the terrain binds each block to its cell.
  void Bind(BlockGeometry& geometry);
  BlockGeometry* geometry() const { return geometry_; }

  // Puts the block on `layer`, keeps the pool and centres the trigger box on the cell.
  void Init(int layer, std::shared_ptr<Quenvo::SpawnPoolRef> fxPoolRef, glm::vec3 localPosMeshCenter);
  // Marks the block dug, once: raises onDigged and spawns the dig effect.
  void Dig();
  void UpdateGeometryWithMoreVertices(const ClipperLib::Paths& inPolygons, float width, float height, float depth);

  // How long a dig effect stays out before it goes back to its pool, game seconds.
  static constexpr float kDigEffectSeconds = 2.f;

 protected:
  void Awake() override { EnsureParts(); }

 private:
  // The renderer and the trigger box come with the block. Also called from
  // Init, because a block made under a not yet active terrain has not woken.
  void EnsureParts();
  glm::vec3 DigEffectPosition() const;

  BlockGeometry* geometry_ = nullptr;
  glm::vec3 cellCenter_{0.f};
};
