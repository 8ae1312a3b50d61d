#include "gameplay/terrain/convex_clip_shortcut.h"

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
  return std::llabs(p.X) < ConvexClipShortcut::kExactRange && std::llabs(p.Y) < ConvexClipShortcut::kExactRange;
}

int Sign(cInt v) { return (v > 0) - (v < 0); }

// Which half of the turn a direction points into: 0 for angles in [0, pi), 1 for [pi, 2 pi).
int HalfTurn(const IntPoint& from, const IntPoint& to) {
  const cInt dx = to.X - from.X, dy = to.Y - from.Y;
  return dy > 0 || (dy == 0 && dx > 0) ? 0 : 1;
}
}  // namespace

bool ConvexClipShortcut::Prepare(const ClipperLib::Path& clip) {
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
  // Every corner must turn the same way. Then the edge directions sweep
  // round monotonically, less than half a turn per corner, and the outline
  // winds as many times as the directions pass angle zero; only once is convex.
  turn_ = 0;
  int windings = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const IntPoint& a = clip[i];
    const IntPoint& b = clip[(i + 1) % n];
    const IntPoint& c = clip[(i + 2) % n];
    const int s = Sign(Cross(a, b, c));
    if (s == 0 || (turn_ != 0 && s != turn_)) return false;
    turn_ = s;
    const int from = HalfTurn(a, b), to = HalfTurn(b, c);
    if (from != to && to == (s > 0 ? 0 : 1)) ++windings;
  }
  if (windings != 1) return false;
  ready_ = true;
  return true;
}

bool ConvexClipShortcut::StrictlyInside(const IntPoint& p) const {
  // Within the clip's box means within the exact range too.
  if (!ready_ || p.X <= lo_.X || p.X >= hi_.X || p.Y <= lo_.Y || p.Y >= hi_.Y) return false;
  const std::size_t n = clip_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Sign(Cross(clip_[i], clip_[(i + 1) % n], p)) != turn_) return false;
  return true;
}

bool ConvexClipShortcut::Swallows(std::span<const ClipperLib::Path> polygons) const {
  if (!ready_) return false;
  for (const auto& polygon : polygons)
    for (const auto& p : polygon)
      if (!StrictlyInside(p)) return false;
  return true;
}
