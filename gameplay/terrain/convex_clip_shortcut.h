#pragma once
// ConvexClipShortcut: the one case of "cell minus clip" that needs no clipper
// run to know the clipper's answer corner for corner. When the clip is convex
// and every corner of a cell's polygons lies strictly inside it, the whole
// cell lies inside the clip (a convex shape holds the hull of any points in
// it), so the difference is empty: no outline, nothing to number.
//
// Anything else goes to the clipper, even a cell the clip misses: the clipper
// also picks each outline's first corner, drops straight corners and redraws
// outlines that cross themselves, and those choices show in the block's mesh.
// All tests are exact integer arithmetic.
#include <polyclipping/clipper.hpp>

#include <span>

class ConvexClipShortcut {
 public:
  // Takes (a copy of) the clip polygon. The shortcut is armed only when the
  // polygon is strictly convex: every corner turns the same way, none is
  // straight, and the turns add up to one full turn (a star's corners all
  // turn one way too, but it winds twice). Coordinates must stay within
  // kExactRange so every product is exact.
  bool Prepare(const ClipperLib::Path& clip);
  bool ready() const { return ready_; }

  // True when the clip is armed and every corner of every polygon lies
  // strictly inside it, so "polygons minus clip" is empty.
  bool Swallows(std::span<const ClipperLib::Path> polygons) const;
  // A quick first test: whether a box lo..hi lies strictly inside the clip's
  // box, which every set of polygons the clip swallows does.
  bool BoxMayBeSwallowed(const ClipperLib::IntPoint& lo, const ClipperLib::IntPoint& hi) const {
    return ready_ && lo.X > lo_.X && lo.Y > lo_.Y && hi.X < hi_.X && hi.Y < hi_.Y;
  }
  bool StrictlyInside(const ClipperLib::IntPoint& p) const;

  // Coordinates within this bound keep every product of differences in int64.
  static constexpr ClipperLib::cInt kExactRange = ClipperLib::cInt(1) << 30;

 private:
  ClipperLib::Path clip_;  // a copy, refilled in place by every Prepare
  ClipperLib::IntPoint lo_{}, hi_{};
  int turn_ = 0;  // +1 when the clip runs counter-clockwise, -1 when clockwise
  bool ready_ = false;
};
