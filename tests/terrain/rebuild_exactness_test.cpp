// The block rebuild's ear clipping and simplification take shortcuts of their
// own (the ear test walks only the corners not yet cut; a span of the outline
// with no removable corner is not searched). Both must give exactly what the
// plain loops give: the same triangles in the same order, the same corners
// flagged. The plain loops are kept here, written out as the rules state them.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "gameplay/terrain/block_simplification.h"
#include "gameplay/terrain/disc_clip.h"
#include "gameplay/terrain/terrain_grid.h"
#include "gameplay/terrain/triangulate.h"
#include "gameplay/terrain/vector_ex.h"

namespace {

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Ear clipping over every index of the range, skipping a, b, c and the cut ones.
void PlainTriangulate(const std::vector<glm::vec3>& vertices, int begin, int end, std::vector<std::uint32_t>& triangles) {
  const int n = end - begin;
  if (n < 3) return;
  if (n == 3) {
    for (int i = 0; i < 3; ++i) triangles.push_back(static_cast<std::uint32_t>(begin + i));
    return;
  }
  auto at = [&](int i) { return glm::vec2(vertices[static_cast<std::size_t>(i)]); };
  std::vector<bool> cut(static_cast<std::size_t>(n), false);
  auto isCut = [&](int i) { return cut[static_cast<std::size_t>(i - begin)]; };
  int remaining = n;
  int a = begin, b = begin + 1, c = begin + 2;
  for (int step = 0; step < 3 * n + 1; ++step) {
    const glm::vec2 A = at(a), B = at(b), C = at(c);
    bool ear = Cross(A, B, C) <= 0.f;
    for (int i = begin; ear && i < end; ++i) {
      if (i == a || i == b || i == c || isCut(i)) continue;
      if (Triangulate::TriangleContainsPoint(A, B, C, at(i))) ear = false;
    }
    if (ear) {
      for (int i : {a, b, c}) triangles.push_back(static_cast<std::uint32_t>(i));
      if (remaining == 3) return;
      cut[static_cast<std::size_t>(b - begin)] = true;
      --remaining;
    } else {
      a = b;
    }
    b = c;
    int next = b;
    for (int k = 0; k < n; ++k) {
      next = next + 1 == end ? begin : next + 1;
      if (!isCut(next)) break;
    }
    c = next;
  }
}

// The tolerance recursion searching every span.
void PlainRamerDouglasPeucker(const ClipperLib::Path& polygon, std::vector<std::uint8_t>& remove, int a, int b,
                              int& removed) {
  if (b - a < 2) return;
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
    PlainRamerDouglasPeucker(polygon, remove, a, best, removed);
    PlainRamerDouglasPeucker(polygon, remove, best, b, removed);
    return;
  }
  for (int i = a + 1; i < b; ++i)
    if (BlockSimplification::PointNotLieOnEdges(polygon[static_cast<std::size_t>(i)]) &&
        !remove[static_cast<std::size_t>(i)]) {
      remove[static_cast<std::size_t>(i)] = 1;
      ++removed;
    }
}

// Outlines of every kind: on a coarse lattice (repeated, collinear and
// crossing corners, outlines the loop cannot finish), star-shaped ones either
// way round, and the outlines real carves leave in a grid's cells.
std::vector<ClipperLib::Path> Outlines() {
  std::vector<ClipperLib::Path> out;
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> corners(3, 28), lattice(0, 5);
  for (int k = 0; k < 600; ++k) {
    ClipperLib::Path p;
    const int n = corners(rng);
    for (int i = 0; i < n; ++i) p.emplace_back(lattice(rng) * 10000, lattice(rng) * 10000);
    out.push_back(p);
  }
  std::uniform_real_distribution<float> radius(0.2f, 1.f);
  for (int k = 0; k < 600; ++k) {
    ClipperLib::Path p;
    const int n = corners(rng);
    const bool clockwise = k % 2 == 0;
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * static_cast<float>(clockwise ? n - i : i) / static_cast<float>(n);
      p.push_back(VectorEx::ToVector2i(glm::vec2(1.f, 1.f) + radius(rng) * glm::vec2(std::cos(a), std::sin(a))));
    }
    out.push_back(p);
  }
  TerrainGrid grid;
  grid.Initialize(0.5f, 8, 8, 1.f, 2.f);
  DiscClip disc;
  std::uniform_real_distribution<float> at(0.f, 4.f);
  for (int k = 0; k < 60; ++k) {
    disc.BuildVertices({at(rng), at(rng)});
    grid.ExecuteClip(disc);
  }
  for (std::size_t i = 0; i < grid.blockCount(); ++i)
    for (const auto& p : grid.BlockAt(i).Polygons()) out.push_back(p);
  return out;
}

}  // namespace

TEST(RebuildExactness, EarClippingGivesThePlainLoopsTriangles) {
  int unfinished = 0;
  for (const ClipperLib::Path& outline : Outlines()) {
    // Laid out as the rebuild does: reversed, after other polygons' vertices.
    std::vector<glm::vec3> v = {{7.f, 7.f, 0.f}, {-3.f, 2.f, 0.f}};
    for (auto it = outline.rbegin(); it != outline.rend(); ++it) v.push_back(VectorEx::ToVector3f(*it));
    std::vector<std::uint32_t> fast = {5}, plain = {5};  // triangles of earlier polygons stay
    Triangulate::Execute(v, 2, static_cast<int>(v.size()), fast);
    PlainTriangulate(v, 2, static_cast<int>(v.size()), plain);
    ASSERT_EQ(fast, plain) << "an outline of " << outline.size() << " corners";
    if (plain.size() - 1 < 3 * (outline.size() - 2)) ++unfinished;
  }
  EXPECT_GT(unfinished, 10) << "the step limit was hardly reached";
}

TEST(RebuildExactness, SimplificationFlagsThePlainRecursionsCorners) {
  const std::vector<ClipperLib::Path> outlines = Outlines();
  int flagged = 0, spared = 0;
  // Bounds around the outlines and cutting through them; tolerances from none to coarse.
  struct Bounds {
    ClipperLib::IntPoint lower, upper;
  };
  const std::vector<Bounds> bounds = {{{0, 0}, {50000, 50000}}, {{-50000, -50000}, {200000, 200000}},
                                      {{20000, 10000}, {150000, 90000}}, {{100000, 100000}, {150000, 150000}}};
  for (const Bounds& b : bounds)
    for (const ClipperLib::cInt epsilon : {ClipperLib::cInt(1), ClipperLib::cInt(1000), ClipperLib::cInt(10000)}) {
      BlockSimplification::currentLowerPoint = b.lower;
      BlockSimplification::currentUpperPoint = b.upper;
      BlockSimplification::epsilon = epsilon;
      for (const ClipperLib::Path& outline : outlines) {
        const int n = static_cast<int>(outline.size());
        std::vector<std::uint8_t> fast(outline.size(), 0), plain(outline.size(), 0);
        int fastRemoved = 0, plainRemoved = 0;
        BlockSimplification::RamerDouglasPeucker(outline, fast, 0, n - 1, fastRemoved);
        PlainRamerDouglasPeucker(outline, plain, 0, n - 1, plainRemoved);
        ASSERT_EQ(fast, plain) << "epsilon " << epsilon << ", " << n << " corners";
        ASSERT_EQ(fastRemoved, plainRemoved);
        flagged += plainRemoved;
        for (const auto& p : outline) spared += BlockSimplification::PointNotLieOnEdges(p) ? 0 : 1;
      }
    }
  EXPECT_GT(flagged, 1000);
  EXPECT_GT(spared, 1000) << "few corners near the border lines: the skipped spans were hardly tried";
}
