#include "gameplay/terrain/terrain_grid.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "gameplay/terrain/block_simplification.h"
#include "gameplay/terrain/i_clip.h"
#include "gameplay/terrain/vector_ex.h"
#include "platform/core/scratch_arena.h"

namespace {
// The cell that holds coordinate `v`, truncated toward zero like a cast.
// Clamped to one past either end of the grid, which keeps every comparison
// the carve makes and keeps far-away or infinite bounds out of undefined casts.
int CellOf(float v, float blockSize, int resolution) {
  const float t = std::trunc(v / blockSize);
  if (t < -1.f) return -1;
  if (t > static_cast<float>(resolution)) return resolution;
  return static_cast<int>(t);
}
}  // namespace

void TerrainGrid::Initialize(float blockSize, int resolutionX, int resolutionY, float depthIn,
                             float simplifyEpsilonPercentIn) {
  const bool valid = blockSize > 0.f && resolutionX > 0 && resolutionY > 0;
  blockSize_ = blockSize;
  resolutionX_ = valid ? resolutionX : 0;
  resolutionY_ = valid ? resolutionY : 0;
  depth = depthIn;
  simplifyEpsilonPercent = simplifyEpsilonPercentIn;
  width_ = static_cast<float>(resolutionX) * blockSize;
  height_ = static_cast<float>(resolutionY) * blockSize;
  blockSizeScaled_ = VectorEx::ToInt(blockSize * VectorEx::float2int64);

  blocks_.clear();
  blocks_.resize(static_cast<std::size_t>(resolutionX_) * static_cast<std::size_t>(resolutionY_));
  BlockSimplification::epsilon = Epsilon();
  ClipperLib::Paths cell(1);
  for (int x = 0; x < resolutionX_; ++x) {
    for (int y = 0; y < resolutionY_; ++y) {
      CellPolygon(x, y, cell[0]);
      UpdateBlockBounds(x, y);
      Block(x, y).UpdateGeometryWithMoreVertices(cell, width_, height_, depth);
    }
  }
}

ClipperLib::cInt TerrainGrid::Epsilon() const {
  return VectorEx::ToInt(simplifyEpsilonPercent / 100.f * blockSize_ * VectorEx::float2int64);
}

void TerrainGrid::CellPolygon(int x, int y, ClipperLib::Path& out) const {
  const ClipperLib::cInt s = blockSizeScaled_;
  out.clear();
  out.emplace_back(x * s, (y + 1) * s);
  out.emplace_back(x * s, y * s);
  out.emplace_back((x + 1) * s, y * s);
  out.emplace_back((x + 1) * s, (y + 1) * s);
}

void TerrainGrid::ResetBlock(int x, int y) {
  ClipperLib::Paths cell(1);
  CellPolygon(x, y, cell[0]);
  BlockSimplification::epsilon = Epsilon();
  UpdateBlockBounds(x, y);
  Block(x, y).UpdateGeometryWithMoreVertices(cell, width_, height_, depth);
}

void TerrainGrid::UpdateBlockBounds(int x, int y) const {
  const ClipperLib::cInt s = blockSizeScaled_;
  const ClipperLib::cInt lx = x == 0 ? -1 : x;
  const ClipperLib::cInt ly = y == 0 ? -1 : y;
  const ClipperLib::cInt ux = x + 1 == resolutionX_ ? resolutionX_ + 1 : x + 1;
  const ClipperLib::cInt uy = y + 1 == resolutionY_ ? resolutionY_ + 1 : y + 1;
  BlockSimplification::currentLowerPoint = ClipperLib::IntPoint(lx * s, ly * s);
  BlockSimplification::currentUpperPoint = ClipperLib::IntPoint(ux * s, uy * s);
}

void TerrainGrid::ExecuteClip(const IClip& clip) {
  if (blocks_.empty()) return;
  BlockSimplification::epsilon = Epsilon();
  const ClipperLib::Path& verts = clip.GetVertices();
  const ClipBounds bounds = clip.GetBounds();
  if (std::isnan(bounds.lowerPoint.x) || std::isnan(bounds.lowerPoint.y) || std::isnan(bounds.upperPoint.x) ||
      std::isnan(bounds.upperPoint.y))
    return;

  const int x1 = std::max(0, CellOf(bounds.lowerPoint.x, blockSize_, resolutionX_));
  if (x1 > resolutionX_ - 1) return;
  const int y1 = std::max(0, CellOf(bounds.lowerPoint.y, blockSize_, resolutionY_));
  if (y1 > resolutionY_ - 1) return;
  const int x2 = std::min(resolutionX_ - 1, CellOf(bounds.upperPoint.x, blockSize_, resolutionX_));
  if (x2 < 0) return;
  const int y2 = std::min(resolutionY_ - 1, CellOf(bounds.upperPoint.y, blockSize_, resolutionY_));
  if (y2 < 0) return;

  apart_.Prepare(verts, shortcut_.Prepare(verts));
  // One clipper for the whole carve, cleared between cells (the same as a new
  // one). It and all it allocates live in the thread's scratch arena until the
  // carve ends; what the cells keep comes from the heap, under the pause.
  // (Held on the heap, not the stack: a stack clipper reused across cells
  // took the sanitizer build down, which a held one does not.)
  const plat::ScratchArena::Scope carve;
  const auto clipper = std::make_unique<ClipperLib::Clipper>();
  ClipperLib::Paths solution;
  const plat::ScratchArena::Pause kept;
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) {
      const glm::vec2 centre((static_cast<float>(x) + 0.5f) * blockSize_, (static_cast<float>(y) + 0.5f) * blockSize_);
      if (clip.CheckBlockOverlapping(centre, blockSize_)) ClipBlock(x, y, verts, *clipper, solution);
    }
  }
}

void TerrainGrid::ClipBlock(int x, int y, const ClipperLib::Path& clip, ClipperLib::Clipper& clipper,
                            ClipperLib::Paths& solution) {
  BlockGeometry& block = Block(x, y);
  const auto polygons = block.Polygons();
  // Nothing minus the clip is nothing, and an empty block's mesh is already empty.
  if (polygons.empty()) return;
  UpdateBlockBounds(x, y);
  if (shortcut_.BoxMayBeSwallowed(block.PolygonsLower(), block.PolygonsUpper()) && shortcut_.Swallows(polygons)) {
    block.UpdateGeometryWithMoreVertices({}, width_, height_, depth);
    return;
  }
  const ClipperLib::IntPoint& lo = block.PolygonsLower();
  const ClipperLib::IntPoint& hi = block.PolygonsUpper();
  // Whether the clip passes the cell by is only asked where the answer
  // saves a run or settles the cell, not for the cells it cuts.
  const auto passesBy = [&] { return apart_.IsApartFrom(lo, hi, block.MinimaBound()); };
  if (block.settled() && block.BuiltWith(width_, height_, depth) && passesBy()) return;
  ++clipperRuns_;
  // A clip above or below the cell (which passes it by) does not show in the
  // clipper's answer, so the run leaves it out and is the cheaper for it.
  const bool withClip = !apart_.ApartInY(lo, hi, block.MinimaBound());
  // The trimmed clip is kept between carves, so it is filled on the heap, before the run's scope.
  const bool trimmed = withClip && apart_.TrimToBand(lo, hi, block.MinimaBound(), banded_);
  {
    // The clipper's allocations come from the carve's scratch arena.
    const plat::ScratchArena::Scope run;
    clipper.Clear();
    for (const auto& polygon : polygons) clipper.AddPath(polygon, ClipperLib::ptSubject, true);
    if (withClip) clipper.AddPath(trimmed ? banded_ : clip, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  // The answer lives until the carve ends; the rebuild copies what it keeps.
  if (block.RebuildWouldKeep(solution, width_, height_, depth)) {
    if (passesBy() && ApartClipShortcut::EdgesMeetAtMostInPoints(polygons)) block.MarkSettled();
    return;
  }
  block.UpdateGeometryWithMoreVertices(solution, width_, height_, depth);
}
