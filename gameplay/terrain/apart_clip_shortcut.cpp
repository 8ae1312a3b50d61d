#include "gameplay/terrain/apart_clip_shortcut.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// Below this the clipper works in plain 64-bit products (its own limit).
constexpr ClipperLib::cInt kLowRange = 0x3FFFFFFF;
// 2^52 with a margin: the bound on (3 w + 1) h^2 for cells apart in x.
constexpr double kRoundingBound = 4.0e15;

// Cross product of (b - a) and (c - a); exact for coordinates within kLowRange.
ClipperLib::cInt Cross(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c) {
  return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}
}  // namespace

void ApartClipShortcut::Prepare(const ClipperLib::Path& clip, bool convex) {
  ready_ = false;
  clip_.assign(clip.begin(), clip.end());
  if (!convex || clip.size() < 3) return;
  lo_ = hi_ = clip[0];
  for (const auto& p : clip) {
    if (std::llabs(p.X) > kLowRange || std::llabs(p.Y) > kLowRange) return;
    lo_.X = std::min(lo_.X, p.X);
    lo_.Y = std::min(lo_.Y, p.Y);
    hi_.X = std::max(hi_.X, p.X);
    hi_.Y = std::max(hi_.Y, p.Y);
  }
  minima_ = static_cast<int>(clip.size() / 2);
  // A strictly convex outline turns one way at every corner.
  const ClipperLib::cInt turn = Cross(clip[0], clip[1], clip[2]);
  turn_ = turn > 0 ? 1 : -1;
  ready_ = turn != 0;
}

bool ApartClipShortcut::SeparatedByAnEdge(const ClipperLib::IntPoint& lo, const ClipperLib::IntPoint& hi) const {
  // Within this range every difference fits 31 bits and every cross product stays exact.
  constexpr ClipperLib::cInt kCrossRange = ClipperLib::cInt(1) << 29;
  auto far = [&](const ClipperLib::IntPoint& p) {
    return std::llabs(p.X) > kCrossRange || std::llabs(p.Y) > kCrossRange;
  };
  if (far(lo) || far(hi) || far(lo_) || far(hi_)) return false;
  const ClipperLib::IntPoint corners[4] = {{lo.X - kEdgeMargin, lo.Y - kEdgeMargin},
                                           {hi.X + kEdgeMargin, lo.Y - kEdgeMargin},
                                           {hi.X + kEdgeMargin, hi.Y + kEdgeMargin},
                                           {lo.X - kEdgeMargin, hi.Y + kEdgeMargin}};
  const std::size_t n = clip_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ClipperLib::IntPoint& a = clip_[i];
    const ClipperLib::IntPoint& b = clip_[i + 1 == n ? 0 : i + 1];
    bool outside = true;
    for (const auto& c : corners) {
      const ClipperLib::cInt side = Cross(a, b, c);
      if (turn_ > 0 ? side >= 0 : side <= 0) {
        outside = false;
        break;
      }
    }
    if (outside) return true;
  }
  return false;
}

int ApartClipShortcut::MinimaBound(std::span<const ClipperLib::Path> polygons) {
  std::size_t bound = 0;
  for (const auto& polygon : polygons) bound += polygon.size() / 2;
  return static_cast<int>(std::min<std::size_t>(bound, kStableSortMinima + 1));
}

bool ApartClipShortcut::ApartInY(const ClipperLib::IntPoint& lo, const ClipperLib::IntPoint& hi,
                                 int minimaBound) const {
  return ready_ && minimaBound + minima_ <= kStableSortMinima && (lo_.Y > hi.Y || hi_.Y < lo.Y);
}

bool ApartClipShortcut::EdgesMeetAtMostInPoints(std::span<const ClipperLib::Path> polygons) {
  // Edges as (polygon, corner) pairs; the cell's coordinates keep every cross product exact.
  struct Edge {
    ClipperLib::IntPoint a, b;
  };
  thread_local std::vector<Edge> edges;
  edges.clear();
  for (const auto& polygon : polygons)
    for (std::size_t i = 0; i < polygon.size(); ++i)
      edges.push_back({polygon[i], polygon[i + 1 == polygon.size() ? 0 : i + 1]});
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    if (e.a == e.b) continue;
    // Along the edge's longer axis, so its projection has a length.
    const bool alongX = std::llabs(e.b.X - e.a.X) >= std::llabs(e.b.Y - e.a.Y);
    const auto at = [&](const ClipperLib::IntPoint& p) { return alongX ? p.X : p.Y; };
    const ClipperLib::cInt lo = std::min(at(e.a), at(e.b)), hi = std::max(at(e.a), at(e.b));
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      const Edge& f = edges[j];
      if (Cross(e.a, e.b, f.a) != 0 || Cross(e.a, e.b, f.b) != 0) continue;
      // On one line: overlapping over a stretch when the projections share more than a point.
      const ClipperLib::cInt flo = std::min(at(f.a), at(f.b)), fhi = std::max(at(f.a), at(f.b));
      if (std::min(hi, fhi) > std::max(lo, flo)) return false;
    }
  }
  return true;
}

bool ApartClipShortcut::IsApartFrom(const ClipperLib::IntPoint& lo, const ClipperLib::IntPoint& hi,
                                    int minimaBound) const {
  if (!ready_ || minimaBound + minima_ > kStableSortMinima) return false;
  if (lo_.Y > hi.Y || hi_.Y < lo.Y) return true;
  if (!(lo_.X > hi.X || hi_.X < lo.X) && !SeparatedByAnEdge(lo, hi)) return false;
  const double w = static_cast<double>(hi.X - lo.X), h = static_cast<double>(hi.Y - lo.Y);
  return (3.0 * w + 1.0) * h * h < kRoundingBound;
}

bool ApartClipShortcut::TrimToBand(const ClipperLib::IntPoint& lo, const ClipperLib::IntPoint& hi, int minimaBound,
                                   ClipperLib::Path& out) const {
  if (!ready_ || minimaBound + minima_ > kStableSortMinima) return false;
  // A clip within the band has every edge in it.
  if (lo_.Y >= lo.Y && hi_.Y <= hi.Y) return false;
  const std::size_t n = clip_.size();
  // Edge i runs from corner i to corner i + 1; it is out of the band when it
  // lies strictly above or strictly below it.
  const auto outOfBand = [&](std::size_t i) {
    const ClipperLib::IntPoint& a = clip_[i];
    const ClipperLib::IntPoint& b = clip_[i + 1 == n ? 0 : i + 1];
    return std::min(a.Y, b.Y) > hi.Y || std::max(a.Y, b.Y) < lo.Y;
  };
  out.clear();
  bool previousOut = outOfBand(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const bool nextOut = outOfBand(i);
    if (!(previousOut && nextOut)) out.push_back(clip_[i]);
    previousOut = nextOut;
  }
  return out.size() < n && out.size() >= 3;
}
