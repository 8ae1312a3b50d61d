// Outline simplification (tolerance and the border rules) and ear clipping.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <vector>

#include "gameplay/terrain/block_simplification.h"
#include "gameplay/terrain/triangulate.h"
#include "gameplay/terrain/vector_ex.h"
#include "gameplay/terrain/wall_chains.h"

namespace {

// Bounds of a 0.5 cell at the origin; tolerance 1000 integer units (2 %).
void SetCell() {
  BlockSimplification::currentLowerPoint = ClipperLib::IntPoint(0, 0);
  BlockSimplification::currentUpperPoint = ClipperLib::IntPoint(50000, 50000);
  BlockSimplification::epsilon = 1000;
}

double Area(const std::vector<glm::vec3>& v, const std::vector<std::uint32_t>& t) {
  double a = 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const glm::vec3 p = v[t[i]], q = v[t[i + 1]], r = v[t[i + 2]];
    a += 0.5 * std::fabs(static_cast<double>((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)));
  }
  return a;
}

}  // namespace

TEST(BlockSimplification, DropsNearlyStraightCornersButNeverNearTheBorder) {
  SetCell();
  struct Case {
    const char* name;
    ClipperLib::Path in;
    std::size_t kept;
  };
  const std::vector<Case> cases = {
      // A bite out of the top edge whose middle corner is 500 units off the straight line.
      {"flat bump inside the cell", {{0, 50000}, {0, 0}, {50000, 0}, {50000, 50000}, {30000, 40000}, {20000, 40500}, {10000, 40000}}, 6},
      // The same bump pressed against the bottom border line stays: it lies within the tolerance of the border.
      {"bump on the border", {{0, 50000}, {0, 0}, {10000, 0}, {20000, 500}, {30000, 0}, {50000, 0}, {50000, 50000}}, 7},
      {"sharp corner", {{0, 50000}, {0, 0}, {50000, 0}, {50000, 50000}, {25000, 20000}}, 5},
  };
  for (const auto& c : cases) {
    WallChains chains;
    ClipperLib::Path out;
    ASSERT_TRUE(BlockSimplification::Execute(c.in, chains, out)) << c.name;
    EXPECT_EQ(out.size(), c.kept) << c.name;
    EXPECT_EQ(out.front(), c.in.front()) << c.name;
    EXPECT_EQ(out.back(), c.in.back()) << c.name;
  }

  // With no tolerance nothing goes.
  BlockSimplification::epsilon = 0;
  WallChains chains;
  ClipperLib::Path out;
  ASSERT_TRUE(BlockSimplification::Execute(cases[0].in, chains, out));
  EXPECT_EQ(out, cases[0].in);

  EXPECT_FALSE(BlockSimplification::Execute({{5, 5}}, chains, out));
  EXPECT_FALSE(BlockSimplification::Execute({}, chains, out));
}

TEST(BlockSimplification, WallsFollowCutsAndStopAtBorderLines) {
  SetCell();
  // A cell with its top right corner cut off by a two-segment cut.
  const ClipperLib::Path cut = {{0, 50000}, {0, 0}, {50000, 0}, {50000, 30000}, {40000, 45000}, {30000, 50000}};
  WallChains chains;
  ClipperLib::Path out;
  ASSERT_TRUE(BlockSimplification::Execute(cut, chains, out));
  ASSERT_EQ(chains.Count(), 1u);
  const auto chain = chains.Chain(0);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0], VectorEx::ToVector2f({50000, 30000}));
  EXPECT_EQ(chain[1], VectorEx::ToVector2f({40000, 45000}));
  EXPECT_EQ(chain[2], VectorEx::ToVector2f({30000, 50000}));

  EXPECT_EQ(BlockSimplification::GetMask({0, 0}), 1 | 4);
  EXPECT_EQ(BlockSimplification::GetMask({50000, 50000}), 2 | 8);
  EXPECT_EQ(BlockSimplification::GetMask({25000, 25000}), 0);
  EXPECT_TRUE(BlockSimplification::PointNotLieOnEdges({25000, 25000}));
  EXPECT_FALSE(BlockSimplification::PointNotLieOnEdges({25000, 1000}));  // exactly the tolerance from the border
  EXPECT_TRUE(BlockSimplification::PointNotLieOnEdges({25000, 1001}));
}

TEST(Triangulate, ClipsEarsOfConvexAndConcaveOutlines) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> corners;  // clockwise, as the block rebuild hands them over
    std::size_t triangles;
    double area;
  };
  const std::vector<Case> cases = {
      {"triangle", {{0, 0}, {0, 1}, {1, 0}}, 1, 0.5},
      {"square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2, 1.0},
      {"L shape", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 4, 3.0},
      {"notched", {{0, 0}, {0, 1}, {0.5f, 0.2f}, {1, 1}, {1, 0}}, 3, 1.0 - 0.4},
      {"straight corner kept", {{0, 0}, {0, 1}, {1, 1}, {1, 0.5f}, {1, 0}}, 3, 1.0},
  };
  for (const auto& c : cases) {
    std::vector<glm::vec3> v = {{9, 9, 0}};  // an unrelated vertex before the range
    for (glm::vec2 p : c.corners) v.emplace_back(p, 0.f);
    std::vector<std::uint32_t> t;
    Triangulate::Execute(v, 1, static_cast<int>(v.size()), t);
    EXPECT_EQ(t.size(), 3 * c.triangles) << c.name;
    EXPECT_NEAR(Area(v, t), c.area, 1e-6) << c.name;
    for (std::uint32_t i : t) EXPECT_GE(i, 1u) << c.name;
  }

  // Nothing to do, and a flat outline that cannot be finished, both end quietly.
  std::vector<glm::vec3> flat = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  std::vector<std::uint32_t> t;
  Triangulate::Execute(flat, 0, 2, t);
  EXPECT_TRUE(t.empty());
  Triangulate::Execute(flat, 0, 4, t);
  EXPECT_NEAR(Area(flat, t), 0.0, 1e-9);
}
