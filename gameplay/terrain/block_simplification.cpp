#include "gameplay/terrain/block_simplification.h"

#include "gameplay/terrain/vector_ex.h"

thread_local ClipperLib::cInt BlockSimplification::epsilon = 0;
thread_local ClipperLib::IntPoint BlockSimplification::currentLowerPoint{};
thread_local ClipperLib::IntPoint BlockSimplification::currentUpperPoint{};

namespace {
// Scratch for one Execute; kept so a warm rebuild allocates nothing.
thread_local std::vector<std::uint8_t> removeFlags;
thread_local std::vector<int> masks;
}  // namespace

int BlockSimplification::GetMask(const ClipperLib::IntPoint& p) {
  int mask = 0;
  if (p.X == currentLowerPoint.X) mask |= 1;
  if (p.X == currentUpperPoint.X) mask |= 2;
  if (p.Y == currentLowerPoint.Y) mask |= 4;
  if (p.Y == currentUpperPoint.Y) mask |= 8;
  return mask;
}

bool BlockSimplification::PointNotLieOnEdges(const ClipperLib::IntPoint& p) {
  return p.X - currentLowerPoint.X > epsilon && p.Y - currentLowerPoint.Y > epsilon &&
         currentUpperPoint.X - p.X > epsilon && currentUpperPoint.Y - p.Y > epsilon;
}

namespace {
// removableBefore[i]: how many of the corners before i are more than the
// tolerance inside the border lines, the only ones the recursion may flag.
thread_local std::vector<int> removableBefore;

void CountRemovable(const ClipperLib::Path& polygon) {
  removableBefore.resize(polygon.size() + 1);
  removableBefore[0] = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i)
    removableBefore[i + 1] = removableBefore[i] + (BlockSimplification::PointNotLieOnEdges(polygon[i]) ? 1 : 0);
}

void Simplify(const ClipperLib::Path& polygon, std::vector<std::uint8_t>& remove, int a, int b, int& removed) {
  if (b - a < 2) return;
  // Whatever this span's lines and distances, it could only flag corners that
  // may be removed; with none between a and b it would change nothing.
  if (removableBefore[static_cast<std::size_t>(b)] == removableBefore[static_cast<std::size_t>(a + 1)]) return;
  const VectorEx::Line line(polygon[static_cast<std::size_t>(a)], polygon[static_cast<std::size_t>(b)]);
  float bestDistance = 0.f;
  int best = 0;
  for (int i = a + 1; i < b; ++i) {
    const float d = line.GetDistance(polygon[static_cast<std::size_t>(i)]);
    if (d > bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (bestDistance > static_cast<float>(BlockSimplification::epsilon)) {
    Simplify(polygon, remove, a, best, removed);
    Simplify(polygon, remove, best, b, removed);
    return;
  }
  for (int i = a + 1; i < b; ++i) {
    if (!BlockSimplification::PointNotLieOnEdges(polygon[static_cast<std::size_t>(i)])) continue;
    if (!remove[static_cast<std::size_t>(i)]) {
      remove[static_cast<std::size_t>(i)] = 1;
      ++removed;
    }
  }
}
}  // namespace

void BlockSimplification::RamerDouglasPeucker(const ClipperLib::Path& polygon, std::vector<std::uint8_t>& remove,
                                              int a, int b, int& removed) {
  CountRemovable(polygon);
  Simplify(polygon, remove, a, b, removed);
}

bool BlockSimplification::Execute(const ClipperLib::Path& inPolygon, WallChains& outEdges, ClipperLib::Path& out) {
  const int n = static_cast<int>(inPolygon.size());
  if (n < 2) return false;

  removeFlags.assign(static_cast<std::size_t>(n), 0);
  int removed = 0;
  if (epsilon >= 1) RamerDouglasPeucker(inPolygon, removeFlags, 0, n - 1, removed);

  out.clear();
  out.reserve(static_cast<std::size_t>(n - removed));
  masks.clear();
  for (int i = 0; i < n; ++i) {
    if (removeFlags[static_cast<std::size_t>(i)]) continue;
    out.push_back(inPolygon[static_cast<std::size_t>(i)]);
    masks.push_back(GetMask(inPolygon[static_cast<std::size_t>(i)]));
  }

  // A segment whose two ends share a border bit lies on the block's border:
  // it ends the current wall chain instead of extending it.
  const std::size_t count = out.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (masks[i] & masks[(i + count - 1) % count]) outEdges.CloseCurrent();
    outEdges.Append(VectorEx::ToVector2f(out[i]));
  }
  if (masks[0] & masks[count - 1]) outEdges.CloseCurrent();
  outEdges.Append(VectorEx::ToVector2f(out[0]));
  outEdges.CloseCurrent();
  return true;
}
