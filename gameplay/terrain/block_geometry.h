#pragma once
// BlockGeometry: the solid area of one terrain cell and the mesh that shows
// it (top face plus side walls along the cuts). Pure data: it needs neither a
// scene nor a renderer, so the carve can be built, tested and measured alone.
#include <polyclipping/clipper.hpp>

#include <cstddef>
#include <memory>
#include <span>

#include "platform/render/mesh.h"

class BlockGeometry {
 public:
  BlockGeometry();

  // Current solid area, after simplification; only ever shrinks.
  std::span<const ClipperLib::Path> Polygons() const { return {storage_.data(), count_}; }
  // Shared with the block's renderer; rebuilt in place, so its buffers keep their capacity.
  std::shared_ptr<plat::Mesh> mesh;

  // Replaces the polygons with the simplified `inPolygons` and rebuilds the
  // mesh. The simplification bounds must have been set for this block.
  // `inPolygons` must not view this block's own polygons.
  void UpdateGeometryWithMoreVertices(std::span<const ClipperLib::Path> inPolygons, float width, float height,
                                      float depth);

  // True when rebuilding from `inPolygons` now would leave the polygons and the
  // mesh exactly as they are: the new polygons equal the kept ones corner for
  // corner and the tolerance, bounds and sizes are those of the last rebuild.
  // (Simplifying an outline the simplification already kept keeps it whole,
  // and the mesh is a function of the kept outlines.)
  bool RebuildWouldKeep(std::span<const ClipperLib::Path> inPolygons, float width, float height, float depth) const;
  // True when a rebuild now would use the tolerance, bounds and sizes of the last one.
  bool BuiltWith(float width, float height, float depth) const;

  // The box of the polygons (meaningless when there are none) and an upper
  // bound of their local minima, both kept up to date by every rebuild.
  const ClipperLib::IntPoint& PolygonsLower() const { return lower_; }
  const ClipperLib::IntPoint& PolygonsUpper() const { return upper_; }
  int MinimaBound() const { return minimaBound_; }

  // Settled: a clipper run with a clip apart from the polygons gave them back
  // unchanged (see ApartClipShortcut). Every rebuild unsettles the block.
  bool settled() const { return settled_; }
  void MarkSettled() { settled_ = true; }

 private:
  // Polygon slots are never freed, only refilled: a block whose outline splits
  // and merges again reuses the same point buffers instead of reallocating.
  ClipperLib::Paths storage_;
  std::size_t count_ = 0;

  // What the last rebuild was made with.
  ClipperLib::cInt builtEpsilon_ = -1;
  ClipperLib::IntPoint builtLower_{}, builtUpper_{};
  float builtWidth_ = 0.f, builtHeight_ = 0.f, builtDepth_ = 0.f;
  bool built_ = false;

  ClipperLib::IntPoint lower_{}, upper_{};
  int minimaBound_ = 0;
  bool settled_ = false;
};
