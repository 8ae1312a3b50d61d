#include "gameplay/terrain/convex_clip_test.h"

#include <algorithm>
#include <cstdlib>

namespace {
using ClipperLib::cInt;
using ClipperLib::IntPoint;

// Cross product of (b - a) and (c - a).
cInt Cross(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

bool InRange(const IntPoint& p) {
  return std::llabs(p.X) < ConvexClipTest::kExactRange && std::llabs(p.Y) < ConvexClipTest::kExactRange;
}

int Sign(cInt v) { return (v > 0) - (v < 0); }
}  // namespace

bool ConvexClipTest::Prepare(const ClipperLib::Path& clip) {
  ready_ = false;
  clip_.assign(clip.begin(), clip.end());
  const std::size_t n = clip.size();
  if (n < 3) return false;
  lo_ = hi_ = clip[0];
  for (const auto& p : clip) {
    if (!InRange(p)) return false;
    lo_.X = std::min(lo_.X, p.X);
    lo_.Y = std::min(lo_.Y, p.Y);
    hi_.X = std::max(hi_.X, p.X);
    hi_.Y = std::max(hi_.Y, p.Y);
  }
  // Strictly convex: every corner turns the same way, none is straight.
  turn_ = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const int s = Sign(Cross(clip[i], clip[(i + 1) % n], clip[(i + 2) % n]));
    if (s == 0 || (turn_ != 0 && s != turn_)) return false;
    turn_ = s;
  }
  ready_ = true;
  return true;
}

bool ConvexClipTest::StrictlyInsideClip(const IntPoint& p) const {
  const ClipperLib::Path& c = clip_;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (Sign(Cross(c[i], c[(i + 1) % c.size()], p)) != turn_) return false;
  return true;
}

bool ConvexClipTest::SegmentApart(const IntPoint& a, const IntPoint& b) const {
  // Separating axes of a segment and a convex polygon: the polygon's edge
  // normals and the segment's own normal. Apart means strictly separated on
  // one of them, so touching never counts as apart.
  const ClipperLib::Path& c = clip_;
  const std::size_t n = c.size();
  for (std::size_t i = 0; i < n; ++i) {
    const IntPoint& e0 = c[i];
    const IntPoint& e1 = c[(i + 1) % n];
    if (Sign(Cross(e0, e1, a)) == -turn_ && Sign(Cross(e0, e1, b)) == -turn_) return true;
  }
  int side = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const int s = Sign(Cross(a, b, c[i]));
    if (s == 0 || (side != 0 && s != side)) return false;
    side = s;
  }
  return true;
}

ConvexClipTest::Relation ConvexClipTest::Classify(const ClipperLib::Path& subject) const {
  if (!ready_ || subject.size() < 3) return Relation::Crossing;
  IntPoint lo = subject[0], hi = subject[0];
  for (const auto& p : subject) {
    if (!InRange(p)) return Relation::Crossing;
    lo.X = std::min(lo.X, p.X);
    lo.Y = std::min(lo.Y, p.Y);
    hi.X = std::max(hi.X, p.X);
    hi.Y = std::max(hi.Y, p.Y);
  }
  // A hole changes what "inside" means; leave it to the clipper.
  if (!ClipperLib::Orientation(subject)) return Relation::Crossing;
  // Boxes strictly apart: nothing to look at.
  if (hi.X < lo_.X || lo.X > hi_.X || hi.Y < lo_.Y || lo.Y > hi_.Y) return Relation::Apart;

  // Every edge must keep off the clip's outline: wholly inside it (both ends
  // strictly inside a convex shape) or strictly apart from it.
  const std::size_t m = subject.size();
  std::size_t inside = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const IntPoint& a = subject[i];
    const IntPoint& b = subject[(i + 1) % m];
    if (StrictlyInsideClip(a) && StrictlyInsideClip(b)) {
      ++inside;
      continue;
    }
    if (!SegmentApart(a, b)) return Relation::Crossing;
  }
  if (inside == m) return Relation::Inside;
  if (inside > 0) return Relation::Crossing;  // an outline cannot leave the clip without meeting it
  // The outline runs wholly outside: apart, unless the clip sits inside the subject (it would punch a hole).
  if (ClipperLib::PointInPolygon(clip_[0], subject) != 0) return Relation::Crossing;
  return Relation::Apart;
}
