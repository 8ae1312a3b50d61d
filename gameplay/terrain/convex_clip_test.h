#pragma once
// ConvexClipTest: settles the easy cases of "subject minus clip" without the
// clipper, for a convex clip polygon such as the digging disc. A subject
// polygon that lies strictly apart from the clip comes out of the difference
// as it went in; one that lies inside the clip comes out empty. Anything that
// touches or crosses the clip's outline is left to the clipper. All tests are
// exact integer arithmetic, so the answers match what the clipper computes.
#include <polyclipping/clipper.hpp>

class ConvexClipTest {
 public:
  enum class Relation { Apart, Inside, Crossing };

  // Takes (a copy of) the clip polygon; false when it is not usable here (fewer than three
  // corners, not strictly convex, or coordinates too large for exact products).
  bool Prepare(const ClipperLib::Path& clip);
  bool ready() const { return ready_; }

  // How one outer (counter-clockwise) subject polygon relates to the clip.
  // Holes and coordinates beyond the exact range give Crossing.
  Relation Classify(const ClipperLib::Path& subject) const;

  // Coordinates within this bound keep every product of differences in int64.
  static constexpr ClipperLib::cInt kExactRange = ClipperLib::cInt(1) << 30;

 private:
  bool SegmentApart(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) const;
  bool StrictlyInsideClip(const ClipperLib::IntPoint& p) const;

  ClipperLib::Path clip_;  // a copy, refilled in place by every Prepare
  ClipperLib::IntPoint lo_{}, hi_{};
  int turn_ = 0;  // +1 when the clip runs counter-clockwise, -1 when clockwise
  bool ready_ = false;
};
