#pragma once
// ApartClipShortcut: the clipper's answer for a cell that a clip passes by.
//
// When a convex clip lies strictly beside the box of a cell's polygons (its
// own box above, below or to one side of it, or one of its edges' lines
// passing between them, a little away from the box), the clipper's difference
// gives back exactly what it would give for the polygons alone, corner for
// corner. So such a run can leave the clip out, and once one has returned a
// cell's polygons unchanged (the cell is then "settled"), every later run with
// a clip apart from them would return them unchanged too, and is not needed.
//
// Why the clip cannot show in the answer (the clipper sweeps a line along y,
// keeping the edges that cross it ordered by x):
// - Apart in y: the clip's edges and the cell's never cross the sweep line at
//   the same time, the cell's scan lines are the same, and a clip alone makes
//   no output in a difference.
// - Apart otherwise: at every scan line all clip edges sit on one side of all
//   cell edges (the clip's slice of the line is an interval, on the far side
//   of the separating line, more than a rounding away from the box). So they
//   are never between two cell edges, never met by a cell's horizontal edge,
//   add nothing to the cell's winding (the clip's edges crossing a line add
//   up to zero) and, being outside the cell, are never output. What they add
//   is scan lines at their corners' heights, where the cell's edges only get
//   their position recomputed. Two cell edges that do not cross are at least
//   1 / (h * h) apart there (h: the height of the cell's box, bounding every
//   edge's), while the rounding error of those positions is below
//   (3 w + 1) / 2^52 (w: the box's width), so while (3 w + 1) h^2 stays under
//   2^52 no extra scan line can swap two of them. A settled cell is a clipper
//   answer, whose edges do not cross, and is only settled when no two of its
//   edges lie along each other either (they would be level everywhere).
//   Without that, only a clip apart in y may be left out of a run.
// - The clipper sorts its local minima with an unstable sort beyond sixteen of
//   them; up to sixteen the sort keeps equal heights in order, so the cell's
//   minima come out in the same order with the clip or without. A polygon of
//   n corners has at most n / 2 local minima.
// - The clip must be strictly convex (it never crosses itself, so its own
//   edges never intersect) and within the range where the clipper keeps
//   64-bit arithmetic.
//
// A clip that reaches above or below a cell's band of heights (the heights
// its polygons' box spans) can also go to the clipper without its corners
// whose two edges both lie strictly above, or both strictly below, the band:
// - every edge that meets the band keeps both its ends, so in the band the
//   clipper keeps the same edges active, with the same slopes, positions and
//   scan lines, and meets the cell's edges exactly as before;
// - out of the band only the clip's own edges are active, and a clip alone
//   makes nothing in a difference (a strictly convex clip's two sides never
//   cross, and the corners left still turn one way, so none is dropped);
// - the clip's lowest or highest corner may change, but only out of the
//   band, where no corner of the cell is; with sixteen local minima at most
//   the clipper's sort keeps the cell's in their order whatever the clip's.
// Unlike leaving a clip out, this holds for any polygons, settled or not.
// The exactness tests of the terrain check all of this against the plain
// carve after every carve, and the shortcut's own tests check the answers.
#include <polyclipping/clipper.hpp>

#include <cstddef>
#include <span>

class ApartClipShortcut {
 public:
  // Takes (a copy of) the clip; `convex` tells whether it is strictly convex.
  void Prepare(const ClipperLib::Path& clip, bool convex);
  bool ready() const { return ready_; }

  // True when the clipper's answer for `polygons` (whose box is lo..hi and
  // whose corner counts give `minimaBound` local minima at most) minus this
  // clip is provably the same as for the polygons alone.
  // (For the polygons of a settled cell; for any others only ApartInY holds.)
  bool IsApartFrom(const ClipperLib::IntPoint& lo, const ClipperLib::IntPoint& hi, int minimaBound) const;
  // The same for any polygons at all: the clip's box is above or below theirs.
  bool ApartInY(const ClipperLib::IntPoint& lo, const ClipperLib::IntPoint& hi, int minimaBound) const;
  // The clip as the clipper needs it for polygons whose box is lo..hi (with
  // `minimaBound` local minima at most): its corners, in order, without those
  // whose two edges both lie strictly above or both strictly below the box
  // (see above; the answer is the same corner for corner, for any polygons).
  // Returns true, with the trimmed clip in `out`, when it leaves out a corner
  // and keeps at least three; false otherwise (`out` is then scratch).
  bool TrimToBand(const ClipperLib::IntPoint& lo, const ClipperLib::IntPoint& hi, int minimaBound,
                  ClipperLib::Path& out) const;
  // True when no two edges of `polygons` lie along each other over a stretch
  // (sharing a corner is fine); a cell is settled only then.
  static bool EdgesMeetAtMostInPoints(std::span<const ClipperLib::Path> polygons);

  // At most this many local minima keep the clipper's sort stable.
  static constexpr int kStableSortMinima = 16;
  // An upper bound of the local minima of `polygons`.
  static int MinimaBound(std::span<const ClipperLib::Path> polygons);
  // How far (integer units) the box is kept from a separating edge's line, so
  // the clipper's rounding of the clip's edges cannot bring them to the box.
  static constexpr ClipperLib::cInt kEdgeMargin = 2;

 private:
  // True when the line of one of the clip's edges has the box, grown by
  // kEdgeMargin, strictly on its outer side.
  bool SeparatedByAnEdge(const ClipperLib::IntPoint& lo, const ClipperLib::IntPoint& hi) const;

  ClipperLib::Path clip_;  // refilled in place by every Prepare
  ClipperLib::IntPoint lo_{}, hi_{};
  int turn_ = 0;  // +1 when the clip runs counter-clockwise, -1 when clockwise
  int minima_ = 0;
  bool ready_ = false;
};
