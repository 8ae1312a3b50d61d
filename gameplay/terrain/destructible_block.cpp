/*
 * Ties one terrain cell's geometry to a scene node that draws it and to a trigger box for digging.
 * The terrain calls Init and then Bind, after which the renderer uses the mesh held by the cell's
 * geometry. Digging runs separately from carving: Dig flips a one-way flag, tells subscribers and
 * borrows an effect from the pool.
 */
#include "gameplay/terrain/destructible_block.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/terrain/block_geometry.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider.h"
#include "platform/pooling/spawn_pool.h"
#include "platform/render/mesh_renderer.h"
#include "sdk/pools/spawn_pool_ref.h"

void DestructibleBlock::EnsureParts() {
  // Each part is made only if absent, so Awake and Init may both call this, in either order.
  if (!mesh) {
    mesh = std::make_shared<plat::Mesh>();
    mesh->dynamic = true;
  }
  if (!meshRenderer) {
    meshRenderer = &node().AddComponent<plat::MeshRenderer>();
    meshRenderer->mesh = mesh;
  }
  if (!detectionCollider) {
    detectionCollider = &node().AddComponent<plat::BoxCollider>();
    detectionCollider->size = glm::vec3(0.25f, 0.25f, 1.f);
    detectionCollider->isTrigger = true;
  }
}

std::span<const ClipperLib::Path> DestructibleBlock::Polygons() const {
  if (!geometry_) return {};
  return geometry_->Polygons();
}

void DestructibleBlock::Bind(BlockGeometry& geometry) {
  EnsureParts();
  geometry_ = &geometry;
  // Replaces the empty mesh from EnsureParts. Both pointers must change together, because
  // DigEffectPosition measures this one while the renderer draws its own.
  mesh = geometry.mesh;
  meshRenderer->mesh = mesh;
}

void DestructibleBlock::Init(int layer, std::shared_ptr<Quenvo::SpawnPoolRef> fxPoolRef, glm::vec3 localPosMeshCenter) {
  EnsureParts();
  node().SetLayer(layer);
  _fxPoolRef = std::move(fxPoolRef);
  cellCenter_ = localPosMeshCenter;
  detectionCollider->center = localPosMeshCenter;
  detectionCollider->Refresh();
}

void DestructibleBlock::UpdateGeometryWithMoreVertices(const ClipperLib::Paths& inPolygons, float width, float height,
                                                       float depth) {
  if (geometry_) geometry_->UpdateGeometryWithMoreVertices(inPolygons, width, height, depth);
}

glm::vec3 DestructibleBlock::DigEffectPosition() const {
  // The centre of what is left of the cell. A cell carved away entirely has
  // no bounds of its own; its centre stands in, rather than the terrain's
  // corner where an empty box would put the effect.
  glm::vec3 local = cellCenter_;
  if (mesh && !mesh->vertices.empty()) {
    glm::vec3 lo, hi;
    mesh->Bounds(lo, hi);
    local = (lo + hi) * 0.5f;
  }
  return node().TransformPoint(local);
}

void DestructibleBlock::Dig() {
  if (_digged) return;
  // Set before the event goes out: the terrain's handler counts blocks through Digged(), so a
  // later write would leave this one out of the share.
  _digged = true;
  onDigged.Raise();
  plat::SpawnPool* pool = _fxPoolRef ? _fxPoolRef->spawnPool : nullptr;
  if (!pool) return;
  if (plat::Node* fx = pool->Spawn(DigEffectPosition(), glm::quat(1.f, 0.f, 0.f, 0.f)))
    pool->Despawn(fx, kDigEffectSeconds);
}
