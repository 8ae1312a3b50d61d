// The convex clip test settles "cell minus disc" without the clipper only
// where the clipper would agree: apart leaves the region whole, inside leaves
// nothing, and everything that touches is left to the clipper.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>
#include <vector>

#include "gameplay/terrain/convex_clip_test.h"
#include "gameplay/terrain/disc_clip.h"
#include "gameplay/terrain/terrain_grid.h"

namespace {

using Relation = ConvexClipTest::Relation;

// Corners run top-left, bottom-left, bottom-right, top-right, which is counterclockwise with y up,
// so the clipper's Area is positive.
ClipperLib::Path Square(ClipperLib::cInt x0, ClipperLib::cInt y0, ClipperLib::cInt side) {
  return {{x0, y0 + side}, {x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}};
}

// Areas are signed: a hole in the result runs the other way and subtracts itself, so the sum is
// the area really left. An empty result gives exactly 0.
double AreaLeft(const ClipperLib::Path& subject, const ClipperLib::Path& clip) {
  ClipperLib::Clipper c;
  c.AddPath(subject, ClipperLib::ptSubject, true);
  c.AddPath(clip, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double a = 0;
  for (const auto& p : out) a += ClipperLib::Area(p);
  return a;
}

}  // namespace

TEST(ConvexClipTest, PlainCasesAndEverythingThatTouches) {
  DiscClip disc;
  disc.BuildVertices({1.f, 1.f});  // corners 0.6 around (1, 1)
  ConvexClipTest test;
  ASSERT_TRUE(test.Prepare(disc.vertices));

  struct Case {
    const char* name;
    ClipperLib::Path subject;
    Relation expected;
  };
  // The same corners as the "well inside" square but run clockwise, so orientation alone has to
  // turn the answer from Inside to Crossing.
  const ClipperLib::Path hole = [] {
    auto p = Square(80000, 80000, 40000);
    std::reverse(p.begin(), p.end());
    return p;
  }();
  // One unit is 100000 clipper units, so the disc is centred on (100000, 100000) with radius
  // 60000. The square in the box corner ends at (45000, 45000), about 77800 from the centre and so
  // off the disc. The one touching the bottom corner has its top edge at y 40000, right where the
  // disc's lowest corner lies.
  const std::vector<Case> cases = {
      {"far away", Square(300000, 300000, 50000), Relation::Apart},
      {"beside the box", Square(170000, 80000, 50000), Relation::Apart},
      {"in a corner of the box, off the disc", Square(40000, 40000, 5000), Relation::Apart},
      {"well inside", Square(80000, 80000, 40000), Relation::Inside},
      {"across the outline", Square(130000, 80000, 50000), Relation::Crossing},
      {"touching the bottom corner", Square(95000, 30000, 10000), Relation::Crossing},
      {"around the whole disc", Square(0, 0, 200000), Relation::Crossing},
      {"a hole", hole, Relation::Crossing},
      {"too few corners", {{0, 0}, {10, 10}}, Relation::Crossing},
  };
  for (const auto& c : cases) EXPECT_EQ(test.Classify(c.subject), c.expected) << c.name;

  // Only a strictly convex clip within the exact range is taken.
  EXPECT_FALSE(test.Prepare({{0, 0}, {100, 0}, {50, 10}, {100, 100}, {0, 100}}));  // a notch
  // This square was Inside the disc a moment ago. After a refused clip the old outline must no
  // longer answer, and Crossing hands the cell to the clipper.
  EXPECT_EQ(test.Classify(Square(80000, 80000, 40000)), Relation::Crossing);
  EXPECT_FALSE(test.Prepare({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}));  // a straight corner
  EXPECT_FALSE(test.Prepare({{0, 0}, {100, 0}}));
  // The limit is exclusive: a coordinate equal to it is already refused.
  EXPECT_FALSE(test.Prepare({{0, 0}, {ConvexClipTest::kExactRange, 0}, {0, 100}}));
  ASSERT_TRUE(test.Prepare({{0, 0}, {0, 100}, {100, 100}, {100, 0}}));  // clockwise is fine
  EXPECT_EQ(test.Classify(Square(20, 20, 10)), Relation::Inside);
}

// Apart and Inside are checked against the clipper's own area; Crossing claims nothing, so it is
// only counted.
TEST(ConvexClipTest, AgreesWithTheClipperOnCarvedCells) {
  // Cells carved by random discs of both sizes in play, then tested against more.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0.f, 3.f);
  int seen[3] = {0, 0, 0};
  for (float epsilon : {0.f, 2.f}) {
    TerrainGrid grid;
    grid.Initialize(0.5f, 6, 6, 1.f, epsilon);
    for (int round = 0; round < 60; ++round) {
      // Every third round uses the blast's diameter of 2, the others 1.2.
      DiscClip disc(round % 3 == 0 ? 2.f : 1.2f);
      disc.BuildVertices({pos(rng), pos(rng)});
      ConvexClipTest test;
      ASSERT_TRUE(test.Prepare(disc.vertices));
      for (std::size_t i = 0; i < grid.blockCount(); ++i)
        for (const auto& poly : grid.BlockAt(i).Polygons()) {
          const Relation r = test.Classify(poly);
          ++seen[static_cast<int>(r)];
          if (r == Relation::Apart) {
            // Exact equality holds because the corners are integers small enough for doubles to
            // carry the area without rounding.
            EXPECT_EQ(AreaLeft(poly, disc.vertices), ClipperLib::Area(poly));
          } else if (r == Relation::Inside) {
            EXPECT_EQ(AreaLeft(poly, disc.vertices), 0.0);
          }
        }
      // Only even rounds carve, and only after the questions are asked. Odd rounds just ask, so
      // the terrain lasts longer while its cells still take on irregular shapes.
      if (round % 2 == 0) grid.ExecuteClip(disc);
    }
  }
  // Without these floors the loop could pass having hardly met one of the answers.
  EXPECT_GT(seen[static_cast<int>(Relation::Apart)], 100);
  EXPECT_GT(seen[static_cast<int>(Relation::Inside)], 10);
  EXPECT_GT(seen[static_cast<int>(Relation::Crossing)], 100);
}
