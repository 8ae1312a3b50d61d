#pragma once
// TerrainGrid: the carvable part of a destructible terrain, as pure data: a
// grid of cells, each with its own small polygon set and mesh. A clip is
// subtracted only from the cells its box and overlap test select, each
// against its own polygons, so a carve costs the same on any terrain size.
// Every selected cell goes through the clipper's difference, except where its
// answer is known corner for corner without running it: a cell already dug
// out stays empty, a cell wholly inside a convex clip becomes empty, and a
// cell whose polygons the clipper has already given back unchanged for a clip
// passing them by keeps them for every later clip passing them by (a clip
// passing a cell by does not show in the clipper's answer, so it is not
// handed to it either), and a clip reaching beyond the cell's band of heights
// goes to it without the corners that cannot meet the cell. A cell whose
// difference comes back exactly as it is keeps its mesh untouched. A carve
// runs its differences in one new clipper, cleared between cells, inside a
// scratch scope: the clipper allocates and frees a great deal on every run,
// and the thread's scratch arena serves all of it until the carve ends (see
// platform/core/scratch_arena.h).
#include <polyclipping/clipper.hpp>

#include <cstddef>
#include <vector>

#include "gameplay/terrain/apart_clip_shortcut.h"
#include "gameplay/terrain/block_geometry.h"
#include "gameplay/terrain/convex_clip_shortcut.h"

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

  // How many differences the clipper has computed for this grid so far.
  std::size_t clipperRuns() const { return clipperRuns_; }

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

  // Subtracts `clip` from cell (x, y) and rebuilds it if anything changed.
  // `clipper` and `solution` are the carve's, in its scratch arena.
  void ClipBlock(int x, int y, const ClipperLib::Path& clip, ClipperLib::Clipper& clipper, ClipperLib::Paths& solution);

  ConvexClipShortcut shortcut_;
  ApartClipShortcut apart_;
  ClipperLib::Path banded_;  // the clip trimmed to one cell's band, refilled in place
  std::size_t clipperRuns_ = 0;
};
