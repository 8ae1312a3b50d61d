#pragma once
// TerrainGrid: the carvable part of a destructible terrain, as pure data: a
// grid of cells, each with its own small polygon set and mesh. A clip is
// subtracted only from the cells its box and overlap test select, each
// against its own polygons, so a carve costs the same on any terrain size.
// Every selected cell is rebuilt; the clipper only runs for cells whose
// polygons meet the clip's outline (a convex clip that misses a cell's
// polygons or swallows them settles the cell by itself: the region the
// clipper would return, without its renumbering of the corners).
#include <polyclipping/clipper.hpp>

#include <cstddef>
#include <vector>

#include "gameplay/terrain/block_geometry.h"
#include "gameplay/terrain/convex_clip_test.h"

class IClip;

class TerrainGrid {
 public:
  TerrainGrid() = default;
  TerrainGrid(const TerrainGrid&) = delete;
  TerrainGrid& operator=(const TerrainGrid&) = delete;

  // Tunables read at every carve.
  float simplifyEpsilonPercent = 0.f;
  float depth = 1.f;

  // Lays out resolutionX x resolutionY whole square cells. A cell size or
  // resolution of zero or less gives an empty grid.
  void Initialize(float blockSize, int resolutionX, int resolutionY, float depth, float simplifyEpsilonPercent);

  // Subtracts the clip's polygon from every cell it may touch and rebuilds them.
  void ExecuteClip(const IClip& clip);

  // Sets the simplification bounds for cell (x, y), pushed one cell outwards
  // on the terrain's outer border so that border gets walls like a cut.
  void UpdateBlockBounds(int x, int y) const;
  // The tolerance in integer units for the current tunables.
  ClipperLib::cInt Epsilon() const;

  float blockSize() const { return blockSize_; }
  ClipperLib::cInt blockSizeScaled() const { return blockSizeScaled_; }
  int resolutionX() const { return resolutionX_; }
  int resolutionY() const { return resolutionY_; }
  float width() const { return width_; }
  float height() const { return height_; }

  std::size_t blockCount() const { return blocks_.size(); }
  // Column x, row y is at index x + resolutionX * y.
  BlockGeometry& Block(int x, int y) { return blocks_[Index(x, y)]; }
  const BlockGeometry& Block(int x, int y) const { return blocks_[Index(x, y)]; }
  BlockGeometry& BlockAt(std::size_t index) { return blocks_[index]; }
  const BlockGeometry& BlockAt(std::size_t index) const { return blocks_[index]; }

  // The whole square of cell (x, y), corners in the grid's build order.
  void CellPolygon(int x, int y, ClipperLib::Path& out) const;
  // Puts cell (x, y) back to its whole square and rebuilds its mesh.
  void ResetBlock(int x, int y);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(resolutionX_) * static_cast<std::size_t>(y);
  }

  float blockSize_ = 0.f;
  ClipperLib::cInt blockSizeScaled_ = 0;
  int resolutionX_ = 0;
  int resolutionY_ = 0;
  float width_ = 0.f;
  float height_ = 0.f;
  std::vector<BlockGeometry> blocks_;

  // Settles a cell without the clipper when its outcome is plain; false when
  // the clipper must run. Fills kept_ with what is left of the cell.
  bool ClipWithoutClipper(std::span<const ClipperLib::Path> polygons);

  // Reused by every carve.
  ClipperLib::Clipper clipper_;
  ClipperLib::Paths solution_;
  ConvexClipTest convex_;
  ClipperLib::Paths kept_;  // slots only grow, so refilling them allocates nothing once warm
  std::size_t keptCount_ = 0;
};
