#pragma once
// BlockSimplification: thins a block's clipped outline (Ramer-Douglas-Peucker
// within a tolerance) and finds the runs of the outline that need side walls.
//
// Corners near the block's four border lines are never removed, so two
// neighbouring blocks keep matching corners along their seam, and outline
// segments that run along a border line get no wall: a seam between blocks is
// not a cut. The terrain widens the bounds by one cell at its outer border, so
// the outer border does get walls.
//
// The state is shared by every terrain and valid for one block rebuild only:
// the terrain sets it right before each rebuild (main thread, no interleaving).
#include <polyclipping/clipper.hpp>

#include <cstdint>
#include <vector>

#include "gameplay/terrain/wall_chains.h"

class BlockSimplification {
 public:
  static thread_local ClipperLib::cInt epsilon;
  static thread_local ClipperLib::IntPoint currentLowerPoint;
  static thread_local ClipperLib::IntPoint currentUpperPoint;

  // Writes the simplified polygon to `out` and appends its wall chains to
  // `outEdges`; returns false (and leaves both alone) for a polygon of fewer
  // than two corners.
  static bool Execute(const ClipperLib::Path& inPolygon, WallChains& outEdges, ClipperLib::Path& out);

  // Border bits of a point: 1 on the lower X line, 2 on the upper X line,
  // 4 on the lower Y line, 8 on the upper Y line.
  static int GetMask(const ClipperLib::IntPoint& p);
  // More than `epsilon` inside all four border lines.
  static bool PointNotLieOnEdges(const ClipperLib::IntPoint& p);
  // Flags removable corners of the open polyline a..b of `polygon`.
  static void RamerDouglasPeucker(const ClipperLib::Path& polygon, std::vector<std::uint8_t>& remove, int a, int b,
                                  int& removed);
};
