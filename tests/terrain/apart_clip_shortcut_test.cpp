// A clip whose box lies beside a cell's polygons does not show in the
// clipper's answer for them: the difference comes back exactly as it would
// for the polygons alone, corner for corner. The shortcut only claims such
// clips, and only the kinds its reasoning covers.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <span>
#include <vector>

#include "gameplay/terrain/apart_clip_shortcut.h"
#include "gameplay/terrain/convex_clip_shortcut.h"
#include "gameplay/terrain/disc_clip.h"
#include "gameplay/terrain/terrain_grid.h"
#include "gameplay/terrain/vector_ex.h"

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

Path Rect(ClipperLib::cInt x0, ClipperLib::cInt y0, ClipperLib::cInt w, ClipperLib::cInt h) {
  return {{x0, y0 + h}, {x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}};
}

Paths Difference(std::span<const Path> subject, const Path* clip) {
  ClipperLib::Clipper c;
  for (const auto& p : subject) c.AddPath(p, ClipperLib::ptSubject, true);
  if (clip) c.AddPath(*clip, ClipperLib::ptClip, true);
  Paths out;
  c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

bool Convex(const Path& clip) {
  ConvexClipShortcut convex;
  return convex.Prepare(clip);
}

void Box(std::span<const Path> polygons, IntPoint& lo, IntPoint& hi) {
  lo = hi = polygons[0][0];
  for (const auto& p : polygons)
    for (const auto& q : p) {
      lo = {std::min(lo.X, q.X), std::min(lo.Y, q.Y)};
      hi = {std::max(hi.X, q.X), std::max(hi.Y, q.Y)};
    }
}

// Cells as a run leaves them (carved by discs and bombs, at cell sizes
// `cellSizes` and every tolerance), each offered the carving disc and the
// clips `around` adds about its first corner: `visit` sees every clip,
// prepared, with every cell's polygons that are not empty and their box.
template <typename Around, typename Visit>
void ForEachClipAndCarvedCell(unsigned seed, std::initializer_list<float> cellSizes, Around&& around, Visit&& visit) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> corners(3, 16);
  for (float cell : cellSizes) {
    for (float epsilon : {0.f, 2.f, 20.f}) {
      TerrainGrid grid;
      const int n = static_cast<int>(3.f / cell);
      grid.Initialize(cell, n, n, 1.f, epsilon);
      std::uniform_real_distribution<float> pos(-0.5f, 3.5f);
      for (int round = 0; round < 40; ++round) {
        DiscClip disc(round % 5 == 0 ? 2.f : 1.2f, round % 3 == 0 ? corners(rng) : 10);
        disc.BuildVertices({pos(rng), pos(rng)});
        std::vector<Path> clips = {disc.vertices};
        around(clips, disc.vertices[0], grid.blockSizeScaled());
        for (const Path& clip : clips) {
          ApartClipShortcut apart;
          apart.Prepare(clip, Convex(clip));
          for (std::size_t i = 0; i < grid.blockCount(); ++i) {
            const auto polygons = grid.BlockAt(i).Polygons();
            if (polygons.empty()) continue;
            IntPoint lo, hi;
            Box(polygons, lo, hi);
            visit(apart, clip, polygons, lo, hi, i, round);
          }
        }
        grid.ExecuteClip(disc);
      }
    }
  }
}

}  // namespace

TEST(ApartClipShortcut, ClaimsOnlyConvexClipsStrictlyBesideTheBox) {
  const IntPoint lo{0, 0}, hi{50000, 50000};
  struct Case {
    const char* name;
    Path clip;
    int minima;  // of the cell's polygons
    bool apart;
  };
  const std::vector<Case> cases = {
      {"left", Rect(-30000, 10000, 20000, 20000), 2, true},
      {"right, level with the box", Rect(50001, 0, 20000, 50000), 2, true},
      {"above", Rect(10000, 50001, 20000, 20000), 2, true},
      {"below, far out in x", Rect(900000, -40000, 20000, 20000), 2, true},
      {"touching the right side", Rect(50000, 10000, 20000, 20000), 2, false},
      {"touching the top", Rect(10000, 50000, 20000, 20000), 2, false},
      {"overlapping a corner", Rect(40000, 40000, 20000, 20000), 2, false},
      {"diagonally off the corner, boxes overlapping", {{60000, 40000}, {40000, 60000}, {60000, 60000}}, 2, false},
      {"not convex", {{-9000, 0}, {-1000, 0}, {-5000, 1000}, {-1000, 9000}, {-9000, 9000}}, 2, false},
      {"too many minima with the clip's", Rect(-30000, 10000, 20000, 20000), 15, false},
      {"beyond the 64-bit range", {{-0x40000000LL, 0}, {-1000, 0}, {-1000, 1000}}, 2, false},
  };
  for (const auto& c : cases) {
    ApartClipShortcut apart;
    apart.Prepare(c.clip, Convex(c.clip));
    EXPECT_EQ(apart.IsApartFrom(lo, hi, c.minima), c.apart) << c.name;
  }
  // Beside in x only holds while the rounding of the sweep cannot swap two
  // edges of the cell: not for a cell far larger than any the levels use.
  ApartClipShortcut apart;
  const Path left = Rect(-30000, 10000, 20000, 20000);
  apart.Prepare(left, true);
  EXPECT_TRUE(apart.IsApartFrom({0, 0}, {100000, 100000}, 2));
  EXPECT_FALSE(apart.IsApartFrom({0, 0}, {1000000, 1000000}, 2));
  const Path below = Rect(0, -3000000, 20000, 20000);
  apart.Prepare(below, true);
  EXPECT_TRUE(apart.IsApartFrom({0, 0}, {1000000, 1000000}, 2)) << "apart in y needs no such bound";
}

TEST(ApartClipShortcut, TheClipperAnswersAsForTheCellAloneForEveryClipItClaims) {
  // Offered clips all around the cells: discs, bombs, squares whose corners
  // are level with the cells' and slivers.
  int claimed = 0, inX = 0, inY = 0;
  ForEachClipAndCarvedCell(
      11, {0.25f, 0.5f, 1.f},
      [](std::vector<Path>& clips, IntPoint c, ClipperLib::cInt s) {
        clips.push_back(Rect(c.X - s / 3, c.Y, s / 2, s / 4));                  // level with many cells' corners
        clips.push_back({{c.X, c.Y}, {c.X + 7, c.Y + 1}, {c.X + 3, c.Y + s}});  // a sliver
      },
      [&](const ApartClipShortcut& apart, const Path& clip, std::span<const Path> polygons, IntPoint lo, IntPoint hi,
          std::size_t i, int round) {
        if (!apart.IsApartFrom(lo, hi, ApartClipShortcut::MinimaBound(polygons))) return;
        ++claimed;
        ClipperLib::cInt cy0 = clip[0].Y, cy1 = clip[0].Y;
        for (const auto& p : clip) cy0 = std::min(cy0, p.Y), cy1 = std::max(cy1, p.Y);
        (cy0 > hi.Y || cy1 < lo.Y ? inY : inX)++;
        EXPECT_EQ(Difference(polygons, &clip), Difference(polygons, nullptr)) << "cell " << i << ", round " << round;
      });
  EXPECT_GT(inX, 1000);
  EXPECT_GT(inY, 1000);
  EXPECT_GT(claimed, 5000);
}

TEST(ApartClipShortcut, OnlyAClipAboveOrBelowIsApartForAnyPolygons) {
  ApartClipShortcut apart;
  const Path left = Rect(-30000, 10000, 20000, 20000), below = Rect(0, -30000, 20000, 20000);
  apart.Prepare(left, true);
  EXPECT_TRUE(apart.IsApartFrom({0, 0}, {50000, 50000}, 2));
  EXPECT_FALSE(apart.ApartInY({0, 0}, {50000, 50000}, 2));
  apart.Prepare(below, true);
  EXPECT_TRUE(apart.ApartInY({0, 0}, {50000, 50000}, 2));
  EXPECT_FALSE(apart.ApartInY({0, 0}, {50000, 50000}, 15)) << "too many minima";
}

TEST(ApartClipShortcut, TrimsOnlyCornersWhoseEdgesBothMissTheBand) {
  // A decagon of radius 60000 about the origin, first corner straight down:
  // its corners stand at heights 0, +-0.309, +-0.809 and +-1 of the radius.
  DiscClip disc(1.2f, 10);
  disc.BuildVertices({0.f, 0.f});
  const Path& d = disc.vertices;
  struct Case {
    const char* name;
    Path clip;
    ClipperLib::cInt bandLo, bandHi;
    int minima;  // of the cell's polygons
    std::vector<std::size_t> kept;  // corners of `clip` left in; empty: not trimmed
  };
  // An octagon with its corners at heights -100, -70, 0, 70, 100, 70, 0, -70.
  const Path o = {{0, -100}, {70, -70}, {100, 0}, {70, 70}, {0, 100}, {-70, 70}, {-100, 0}, {-70, -70}};
  const std::vector<Case> cases = {
      {"a band across the middle keeps the four corners of its two edges", d, -1000, 1000, 2, {2, 3, 7, 8}},
      {"a band up to two corners' height keeps the edges from them", o, 10, 70, 2, {2, 3, 4, 5, 6}},
      {"a band of one height keeps the edges through it and touching it", o, 0, 0, 2, {1, 2, 3, 5, 6, 7}},
      {"a band over the bottom keeps the bottom's neighbours", d, -60000, -59000, 2, {9, 0, 1}},
      {"a band the clip spans whole is not trimmed", d, -70000, 70000, 2, {}},
      {"a band beside all of it but in y is not trimmed", d, 80000, 90000, 2, {}},
      {"too many minima with the clip's", d, -1000, 1000, 12, {}},
      {"not convex", {{-9000, 0}, {-1000, 0}, {-5000, 1000}, {-1000, 9000}, {-9000, 9000}}, 100, 200, 2, {}},
  };
  for (const auto& c : cases) {
    ApartClipShortcut apart;
    apart.Prepare(c.clip, Convex(c.clip));
    Path trimmed;
    const bool claimed = apart.TrimToBand({-500000, c.bandLo}, {500000, c.bandHi}, c.minima, trimmed);
    if (c.kept.empty()) {
      EXPECT_FALSE(claimed) << c.name;
      continue;
    }
    Path expected;
    for (std::size_t i = 0; i < c.clip.size(); ++i)
      if (std::find(c.kept.begin(), c.kept.end(), i) != c.kept.end()) expected.push_back(c.clip[i]);
    EXPECT_TRUE(claimed) << c.name;
    // In the clip's own order.
    EXPECT_EQ(trimmed, expected) << c.name;
  }
}

TEST(ApartClipShortcut, TheClipperAnswersTheSameForTheClipTrimmedToTheCellsBand) {
  // Offered discs of many corner counts, bombs, squares and slivers around
  // and across the cells: wherever the clip is trimmed to a cell's band, the
  // difference must come out the same corner for corner.
  int trimmed = 0, changedCells = 0;
  ForEachClipAndCarvedCell(
      5, {0.25f, 0.4375f, 1.f},
      [](std::vector<Path>& clips, IntPoint c, ClipperLib::cInt s) {
        DiscClip small(0.3f, 12);
        small.BuildVertices(VectorEx::ToVector2f(c));
        clips.push_back(small.vertices);
        clips.push_back(Rect(c.X - s / 3, c.Y, s / 2, 3 * s));
        clips.push_back({{c.X, c.Y}, {c.X + 7, c.Y + 1}, {c.X + s, c.Y + 4 * s}, {c.X - 3, c.Y + 2 * s}});
        // Diamonds with corners level with the cells' own sides, whose edges
        // end on a whole cell's band.
        const ClipperLib::cInt y0 = c.Y / s * s;
        clips.push_back({{c.X, y0 - s}, {c.X + s, y0}, {c.X, y0 + s}, {c.X - s, y0}});
        clips.push_back({{c.X, y0 - 2 * s}, {c.X + s / 2, y0}, {c.X, y0 + 2 * s}, {c.X - s / 2, y0}});
      },
      [&](const ApartClipShortcut& apart, const Path& clip, std::span<const Path> polygons, IntPoint lo, IntPoint hi,
          std::size_t i, int round) {
        Path band;
        if (!apart.TrimToBand(lo, hi, ApartClipShortcut::MinimaBound(polygons), band)) return;
        ++trimmed;
        const Paths whole = Difference(polygons, &clip);
        if (whole != Difference(polygons, nullptr)) ++changedCells;
        EXPECT_EQ(Difference(polygons, &band), whole) << "cell " << i << ", round " << round;
      });
  EXPECT_GT(trimmed, 5000);
  EXPECT_GT(changedCells, 1000) << "the trimmed clips must cut cells, not only pass them by";
}

TEST(ApartClipShortcut, FindsEdgesLyingAlongEachOther) {
  struct Case {
    const char* name;
    Paths polygons;
    bool pointsOnly;
  };
  const std::vector<Case> cases = {
      {"a square", {Rect(0, 0, 10, 10)}, true},
      {"two squares touching at a corner", {Rect(0, 0, 10, 10), Rect(10, 10, 10, 10)}, true},
      {"two squares sharing part of a side", {Rect(0, 0, 10, 10), Rect(10, 5, 10, 10)}, false},
      {"a slanted edge along another", {{{0, 0}, {20, 10}, {0, 10}}, {{40, 20}, {10, 5}, {40, 0}}}, false},
      {"slanted edges on one line, end to end", {{{0, 0}, {20, 10}, {0, 10}}, {{40, 20}, {20, 10}, {40, 0}}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(ApartClipShortcut::EdgesMeetAtMostInPoints(c.polygons), c.pointsOnly) << c.name;
}
