// The convex clip shortcut only claims a cell where the clipper's difference
// is empty, and only arms for clips that really are convex.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <random>
#include <vector>

#include "gameplay/terrain/convex_clip_shortcut.h"
#include "gameplay/terrain/disc_clip.h"
#include "gameplay/terrain/terrain_grid.h"

namespace {

// Counterclockwise with y up; the arming test reverses it to get a clockwise clip.
ClipperLib::Path Square(ClipperLib::cInt x0, ClipperLib::cInt y0, ClipperLib::cInt side) {
  return {{x0, y0 + side}, {x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}};
}

// All polygons of a cell go through one clipper run, so under non-zero filling a hole cancels the
// outline around it instead of counting as a piece of its own.
ClipperLib::Paths Difference(std::span<const ClipperLib::Path> subject, const ClipperLib::Path& clip) {
  ClipperLib::Clipper c;
  for (const auto& p : subject) c.AddPath(p, ClipperLib::ptSubject, true);
  c.AddPath(clip, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

}  // namespace

TEST(ConvexClipShortcut, ArmsOnlyForConvexClips) {
  DiscClip disc;
  disc.BuildVertices({1.f, 1.f});
  ClipperLib::Path clockwise = Square(0, 0, 100);
  std::reverse(clockwise.begin(), clockwise.end());
  struct Case {
    const char* name;
    ClipperLib::Path clip;
    bool convex;
  };
  // Checking that corners all turn one way is not enough: the square run round twice turns left at
  // each corner, yet its turns add up to 720 degrees instead of 360. The straight and the repeated
  // corner fail because the turn there is zero.
  const std::vector<Case> cases = {
      {"the digging disc", disc.vertices, true},
      {"a square", Square(0, 0, 100), true},
      {"a square run clockwise", clockwise, true},
      // Every corner of a pentagram turns the same way; it winds twice.
      {"a pentagram", {{100, 0}, {-81, 59}, {31, -95}, {31, 95}, {-81, -59}}, false},
      {"a pentagram run clockwise", {{100, 0}, {-81, -59}, {31, 95}, {31, -95}, {-81, 59}}, false},
      {"a square run round twice", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}, {0, 100}}, false},
      {"a notch", {{0, 0}, {100, 0}, {50, 10}, {100, 100}, {0, 100}}, false},
      {"a straight corner", {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}, false},
      {"a repeated corner", {{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}}, false},
      {"two corners", {{0, 0}, {100, 0}}, false},
      {"beyond the exact range", {{0, 0}, {ConvexClipShortcut::kExactRange, 0}, {0, 100}}, false},
  };
  // One object serves all cases on purpose. The clockwise square arms it just before the first
  // pentagram, and (20, 10) lies strictly inside that square, so a refused clip that left the old
  // outline in place would show up below.
  ConvexClipShortcut shortcut;
  for (const auto& c : cases) {
    EXPECT_EQ(shortcut.Prepare(c.clip), c.convex) << c.name;
    EXPECT_EQ(shortcut.ready(), c.convex) << c.name;
    // An unarmed shortcut claims nothing, not even a point at the middle.
    if (!c.convex) {
      EXPECT_FALSE(shortcut.StrictlyInside({20, 10})) << c.name;
    }
  }
}

TEST(ConvexClipShortcut, SwallowsOnlyCellsStrictlyInsideTheClip) {
  DiscClip disc;
  disc.BuildVertices({1.f, 1.f});  // corners 0.6 around (1, 1)
  ConvexClipShortcut shortcut;
  ASSERT_TRUE(shortcut.Prepare(disc.vertices));
  struct Case {
    const char* name;
    ClipperLib::Paths polygons;
    bool swallowed;
  };
  // Taken from the built vertices, so the contact is exact to the integer and no rounding can move
  // it off the outline.
  const ClipperLib::IntPoint bottom = disc.vertices[0];  // about (1, 0.4)
  // A cell is swallowed only if all its pieces are inside: the mixed case fails because its second
  // square reaches x 180000, past the disc's edge near 160000. In the last case two corners are
  // inside and the third is on the outline, which is not strictly inside.
  const std::vector<Case> cases = {
      {"well inside", {Square(80000, 80000, 40000)}, true},
      {"two pieces inside", {Square(80000, 80000, 10000), Square(110000, 110000, 10000)}, true},
      {"one piece inside, one across the outline", {Square(80000, 80000, 10000), Square(130000, 80000, 50000)}, false},
      {"far away", {Square(300000, 300000, 50000)}, false},
      {"around the whole disc", {Square(0, 0, 200000)}, false},
      {"a corner on the outline", {{bottom, {bottom.X + 10000, bottom.Y + 20000}, {bottom.X - 10000, bottom.Y + 20000}}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shortcut.Swallows(c.polygons), c.swallowed) << c.name;
    // Only a claim needs proof. Declining a cell costs a clipper run but cannot change the result.
    if (c.swallowed) {
      EXPECT_TRUE(Difference(c.polygons, disc.vertices).empty()) << c.name;
    }
  }
}

TEST(ConvexClipShortcut, TheClipperLeavesNothingOfEveryCellItSwallows) {
  // Cells carved by random discs of both sizes in play, then offered to more.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0.f, 3.f);
  // From 3 corners up, so the shortcut must arm for a triangle as well as for nearly round discs.
  std::uniform_int_distribution<int> corners(3, 16);
  int swallowed = 0;
  for (float cell : {0.25f, 0.5f}) {
    TerrainGrid grid;
    // Both cell sizes cover the same 3 x 3 units, as 12 x 12 or 6 x 6 cells, which matches the
    // range the disc centres are drawn from.
    grid.Initialize(cell, static_cast<int>(3.f / cell), static_cast<int>(3.f / cell), 1.f, 2.f);
    for (int round = 0; round < 60; ++round) {
      DiscClip disc(round % 3 == 0 ? 2.f : 1.2f, corners(rng));
      disc.BuildVertices({pos(rng), pos(rng)});
      ConvexClipShortcut shortcut;
      ASSERT_TRUE(shortcut.Prepare(disc.vertices));
      for (std::size_t i = 0; i < grid.blockCount(); ++i) {
        const auto polygons = grid.BlockAt(i).Polygons();
        // Cells already carved away are skipped: their difference is empty whatever the clip, so
        // they would raise the count without testing anything.
        if (polygons.empty() || !shortcut.Swallows(polygons)) continue;
        ++swallowed;
        EXPECT_TRUE(Difference(polygons, disc.vertices).empty()) << "cell " << i << ", round " << round;
      }
      // Carving comes after the questions and only in even rounds, so later discs meet partly
      // carved cells before the terrain is used up.
      if (round % 2 == 0) grid.ExecuteClip(disc);
    }
  }
  // Guards against a run in which the shortcut claimed next to nothing.
  EXPECT_GT(swallowed, 30);
}
