// The carve on pure terrain data: fresh cells, seams, clip bounds, tolerance,
// and a warm carve that allocates nothing of its own.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "gameplay/terrain/apart_clip_shortcut.h"
#include "gameplay/terrain/block_simplification.h"
#include "gameplay/terrain/convex_clip_shortcut.h"
#include "gameplay/terrain/disc_clip.h"
#include "gameplay/terrain/terrain_grid.h"
#include "gameplay/terrain/vector_ex.h"
#include "platform/core/scratch_arena.h"
#include "tests/support/allocation_counter.h"

namespace {
using testsupport::AllocationCounter;

constexpr float kBlock = 0.5f;
constexpr ClipperLib::cInt kS = 50000;  // kBlock in integer units

// Sum of the top-face triangle areas (the first `topIndices` indices of the mesh).
double TopArea(const plat::Mesh& m, std::size_t topIndices) {
  double area = 0;
  for (std::size_t i = 0; i + 2 < topIndices; i += 3) {
    const glm::vec3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
    area += 0.5 * std::fabs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)));
  }
  return area;
}

std::size_t TopVertexCount(const BlockGeometry& b) {
  std::size_t n = 0;
  for (const auto& p : b.Polygons()) n += p.size();
  return n;
}

// Wall segments of a block mesh as (top a, top b) pairs: every wall quad is
// four vertices a, a+depth, b, b+depth after the top vertices.
std::vector<std::pair<glm::vec2, glm::vec2>> WallSegments(const BlockGeometry& b) {
  std::vector<std::pair<glm::vec2, glm::vec2>> out;
  const auto& v = b.mesh->vertices;
  for (std::size_t k = TopVertexCount(b); k + 3 < v.size(); k += 4) out.emplace_back(glm::vec2(v[k]), glm::vec2(v[k + 2]));
  return out;
}

// A clip with a given box that records which cells the terrain asks about.
class RecordingClip : public IClip {
 public:
  explicit RecordingClip(ClipBounds b) : bounds_(b) {}
  ClipBounds GetBounds() const override { return bounds_; }
  const ClipperLib::Path& GetVertices() const override { return vertices_; }
  bool CheckBlockOverlapping(glm::vec2 p, float) const override {
    asked.insert({static_cast<int>(p.x / kBlock), static_cast<int>(p.y / kBlock)});
    return false;
  }
  mutable std::set<std::pair<int, int>> asked;

 private:
  ClipBounds bounds_;
  ClipperLib::Path vertices_;
};

}  // namespace

TEST(TerrainGrid, FreshCellsAreWholeSquaresWithWallsOnlyOnTheOuterBorder) {
  TerrainGrid grid;
  grid.Initialize(kBlock, 3, 3, 1.f, 2.f);

  struct Case {
    int x, y;
    std::size_t wallSegments;
  };
  // A corner cell has walls on two sides, an edge cell on one, the middle none.
  for (const Case c : {Case{0, 0, 2}, Case{2, 2, 2}, Case{1, 0, 1}, Case{0, 1, 1}, Case{1, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
    const BlockGeometry& b = grid.Block(c.x, c.y);
    ASSERT_EQ(b.Polygons().size(), 1u);
    EXPECT_EQ(b.Polygons()[0].size(), 4u);
    const plat::Mesh& m = *b.mesh;
    EXPECT_EQ(m.vertices.size(), 4 + 4 * c.wallSegments);
    EXPECT_EQ(m.triangles.size(), 6 + 6 * c.wallSegments);
    EXPECT_NEAR(TopArea(m, 6), 0.25, 1e-6);
    EXPECT_EQ(m.uv.size(), m.vertices.size());
    EXPECT_EQ(m.normals.size(), m.vertices.size());
    // The top face faces the slab's -Z side (up once the terrain is laid flat).
    EXPECT_LT(m.normals[0].z, -0.99f);
    for (const auto& [a, bb] : WallSegments(b)) {
      const bool onOuterBorder = (a.x == 0.f && bb.x == 0.f) || (a.y == 0.f && bb.y == 0.f) ||
                                 (a.x == 1.5f && bb.x == 1.5f) || (a.y == 1.5f && bb.y == 1.5f);
      EXPECT_TRUE(onOuterBorder) << a.x << "," << a.y << " - " << bb.x << "," << bb.y;
    }
  }

  TerrainGrid single;
  single.Initialize(kBlock, 1, 1, 1.f, 2.f);
  EXPECT_EQ(WallSegments(single.Block(0, 0)).size(), 4u);
}

TEST(TerrainGrid, CutAcrossASeamKeepsMatchingCornersAndBuildsNoSeamWall) {
  for (float epsilonPercent : {0.f, 2.f, 20.f}) {
    SCOPED_TRACE(testing::Message() << "epsilon % " << epsilonPercent);
    TerrainGrid grid;
    grid.Initialize(kBlock, 2, 1, 1.f, epsilonPercent);
    DiscClip disc;
    // A disc straddling the seam x = 0.5, biting into the top edge only.
    disc.BuildVertices({0.53f, 0.95f});
    grid.ExecuteClip(disc);

    auto seamPoints = [](const BlockGeometry& b) {
      std::set<ClipperLib::cInt> ys;
      for (const auto& poly : b.Polygons())
        for (const auto& p : poly)
          if (p.X == kS) ys.insert(p.Y);
      return ys;
    };
    const BlockGeometry& left = grid.Block(0, 0);
    const BlockGeometry& right = grid.Block(1, 0);
    auto area = [](const BlockGeometry& b) {
      return TopArea(*b.mesh, b.mesh->triangles.size() - 6 * WallSegments(b).size());
    };
    EXPECT_LT(area(left), 0.249) << "the left cell was not cut";
    EXPECT_LT(area(right), 0.249) << "the right cell was not cut";
    EXPECT_GT(area(left) + area(right), 0.2);
    EXPECT_EQ(seamPoints(left), seamPoints(right));
    EXPECT_EQ(seamPoints(left).size(), 2u);  // bottom corner and the cut's corner on the seam
    for (const BlockGeometry* b : {&left, &right})
      for (const auto& [a, bb] : WallSegments(*b)) EXPECT_FALSE(a.x == 0.5f && bb.x == 0.5f) << "wall on the seam";
  }
}

TEST(TerrainGrid, ClipsWhoseBoundsMissTheGridAskAboutNoCell) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    ClipBounds bounds;
    std::set<std::pair<int, int>> asked;
  };
  // A 4 x 2 grid of 0.5 cells spans x 0..2, y 0..1.
  const std::vector<Case> cases = {
      {"lower x at the far edge", {{2.f, 0.2f}, {3.f, 0.4f}}, {}},
      {"lower y beyond the far edge", {{0.2f, 1.1f}, {0.4f, 2.f}}, {}},
      {"upper x at minus one cell", {{-1.f, 0.2f}, {-0.5f, 0.4f}}, {}},
      {"upper y below minus one cell", {{0.2f, -2.f}, {0.4f, -0.6f}}, {}},
      // -0.3 / 0.5 = -0.6 truncates toward zero, so column 0 is still asked.
      {"upper x just left of the grid", {{-1.f, 0.2f}, {-0.3f, 0.4f}}, {{0, 0}}},
      {"upper y just below the grid", {{0.2f, -1.f}, {0.4f, -0.3f}}, {{0, 0}}},
      {"inside, two cells", {{0.6f, 0.1f}, {1.4f, 0.2f}}, {{1, 0}, {2, 0}}},
      {"infinite box asks every cell",
       {{-inf, -inf}, {inf, inf}},
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {"not a number", {{nan, 0.f}, {1.f, 1.f}}, {}},
  };
  TerrainGrid grid;
  grid.Initialize(kBlock, 4, 2, 1.f, 2.f);
  for (const auto& c : cases) {
    RecordingClip clip(c.bounds);
    grid.ExecuteClip(clip);
    EXPECT_EQ(clip.asked, c.asked) << c.name;
  }
}

TEST(TerrainGrid, ToleranceZeroKeepsEveryCornerTheClipperReturns) {
  TerrainGrid grid;
  grid.Initialize(kBlock, 1, 1, 1.f, 0.f);
  EXPECT_EQ(grid.Epsilon(), 0);
  DiscClip disc(0.4f, 24);  // fine corners that any tolerance would thin
  disc.BuildVertices({0.25f, 0.5f});

  ClipperLib::Clipper c;
  ClipperLib::Path square;
  grid.CellPolygon(0, 0, square);
  c.AddPath(square, ClipperLib::ptSubject, true);
  c.AddPath(disc.vertices, ClipperLib::ptClip, true);
  ClipperLib::Paths expected;
  c.Execute(ClipperLib::ctDifference, expected, ClipperLib::pftNonZero, ClipperLib::pftNonZero);

  grid.ExecuteClip(disc);
  ASSERT_EQ(grid.Block(0, 0).Polygons().size(), expected.size());
  EXPECT_EQ(grid.Block(0, 0).Polygons()[0], expected[0]);

  // The same cut with a tolerance does drop corners.
  TerrainGrid thinned;
  thinned.Initialize(kBlock, 1, 1, 1.f, 5.f);
  thinned.ExecuteClip(disc);
  EXPECT_LT(thinned.Block(0, 0).Polygons()[0].size(), expected[0].size());
}

TEST(TerrainGrid, CarvingACellAwayLeavesNoPolygonsAndAnEmptyMesh) {
  TerrainGrid grid;
  grid.Initialize(kBlock, 3, 3, 1.f, 2.f);
  DiscClip disc;
  disc.BuildVertices({0.75f, 0.75f});  // covers the middle cell whole
  grid.ExecuteClip(disc);
  EXPECT_TRUE(grid.Block(1, 1).Polygons().empty());
  EXPECT_TRUE(grid.Block(1, 1).mesh->vertices.empty());
  EXPECT_TRUE(grid.Block(1, 1).mesh->triangles.empty());
  // Carving it again is harmless.
  grid.ExecuteClip(disc);
  EXPECT_TRUE(grid.Block(1, 1).Polygons().empty());
  // Its neighbours were cut, and walls now face the hole.
  EXPECT_FALSE(WallSegments(grid.Block(1, 0)).empty());
}

TEST(TerrainGrid, EveryCarvedCellIsSimplifiedWithinItsOwnBounds) {
  // A disc through the middle of a 3 x 3 grid cuts all nine cells, each of
  // which must be rebuilt with its own bounds: with another cell's bounds its
  // seams would get walls and lose corners, and its outer border none.
  for (float epsilonPercent : {0.f, 20.f}) {
    SCOPED_TRACE(testing::Message() << "epsilon % " << epsilonPercent);
    TerrainGrid grid;
    grid.Initialize(kBlock, 3, 3, 1.f, epsilonPercent);
    DiscClip disc(1.4f, 16);
    disc.BuildVertices({0.75f, 0.75f});
    grid.ExecuteClip(disc);
    const float border[2] = {0.f, 1.5f};
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) {
        SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
        const BlockGeometry& b = grid.Block(x, y);
        if (x == 1 && y == 1) {
          EXPECT_TRUE(b.Polygons().empty());
          continue;
        }
        ASSERT_FALSE(b.Polygons().empty());
        std::size_t outerWalls = 0;
        for (const auto& [a, c] : WallSegments(b)) {
          const bool alongX = a.x == c.x, alongY = a.y == c.y;
          const bool onOuter = (alongX && (a.x == border[0] || a.x == border[1])) ||
                               (alongY && (a.y == border[0] || a.y == border[1]));
          const bool onSeam = (alongX && (a.x == 0.5f || a.x == 1.f)) || (alongY && (a.y == 0.5f || a.y == 1.f));
          EXPECT_FALSE(onSeam) << "wall on a seam " << a.x << "," << a.y << " - " << c.x << "," << c.y;
          if (onOuter) ++outerWalls;
        }
        const bool corner = x != 1 && y != 1;
        EXPECT_EQ(outerWalls, corner ? 2u : 1u);
        // The corners on each seam match the neighbour's.
        if (x < 2) {
          auto seam = [&](const BlockGeometry& cell) {
            std::set<ClipperLib::cInt> ys;
            for (const auto& poly : cell.Polygons())
              for (const auto& p : poly)
                if (p.X == (x + 1) * kS) ys.insert(p.Y);
            return ys;
          };
          EXPECT_EQ(seam(b), seam(grid.Block(x + 1, y)));
        }
      }
  }
}

TEST(TerrainGrid, ACarveThatChangesNothingLeavesEveryMeshAsItWas) {
  // The same disc twice: the second difference gives back what the first
  // left, so no mesh changes and the renderer has nothing to upload again.
  // Changing the depth does change every cut cell's walls.
  TerrainGrid grid;
  grid.Initialize(kBlock, 4, 4, 1.f, 0.f);
  DiscClip disc;
  disc.BuildVertices({1.1f, 0.9f});
  grid.ExecuteClip(disc);
  std::vector<std::uint64_t> versions;
  for (std::size_t i = 0; i < grid.blockCount(); ++i) versions.push_back(grid.BlockAt(i).mesh->version());
  grid.ExecuteClip(disc);
  for (std::size_t i = 0; i < grid.blockCount(); ++i)
    EXPECT_EQ(grid.BlockAt(i).mesh->version(), versions[i]) << "cell " << i << " was rebuilt";

  grid.depth = 0.5f;
  grid.ExecuteClip(disc);
  const BlockGeometry& cut = grid.Block(1, 1);
  ASSERT_FALSE(WallSegments(cut).empty());
  EXPECT_NE(cut.mesh->version(), versions[1 + 4 * 1]);
  EXPECT_EQ(cut.mesh->vertices[TopVertexCount(cut) + 1].z, 0.5f) << "the walls kept the old depth";
}

TEST(TerrainGrid, BadSizesGiveAnEmptyGridThatIgnoresClips) {
  struct Case {
    float blockSize;
    int rx, ry;
  };
  for (const Case c : {Case{0.f, 4, 4}, Case{-0.5f, 4, 4}, Case{0.5f, 0, 4}, Case{0.5f, 4, -2}}) {
    TerrainGrid grid;
    grid.Initialize(c.blockSize, c.rx, c.ry, 1.f, 2.f);
    EXPECT_EQ(grid.blockCount(), 0u);
    DiscClip disc;
    disc.BuildVertices({0.5f, 0.5f});
    grid.ExecuteClip(disc);
  }
}

// The clipper allocates on every run; where the platform's scratch arena
// serves it, a warm carve takes nothing from the heap at all, and elsewhere
// (the sanitizer builds) nothing beyond what the clipper takes itself.
TEST(TerrainGrid, WarmCarveAllocatesNothingBeyondTheClipperItself) {
  TerrainGrid grid;
  grid.Initialize(kBlock, 8, 8, 1.f, 2.f);
  // A path that bends back over its own trail, so cells split and merge.
  std::vector<glm::vec2> path;
  for (int i = 0; i < 120; ++i) {
    const float t = static_cast<float>(i) * 0.05f;
    path.emplace_back(2.f + 1.4f * std::cos(t * 1.7f), 2.f + 1.4f * std::sin(t * 2.3f));
  }

  // The same clipper runs the terrain makes, on copies of the cells' polygons,
  // through one new instance per carve (held on the heap) cleared between
  // cells, as the terrain's (the path keeps the disc's box inside the grid, so
  // the overlap test alone picks the cells; empty cells, cells the disc
  // swallows and settled cells it passes by need no clipper), made outside any
  // scratch scope so the heap serves them.
  ConvexClipShortcut shortcut;
  ApartClipShortcut apart;
  DiscClip disc;
  auto carve = [&](bool count, std::size_t& ours, std::size_t& clipper) {
    for (const glm::vec2 p : path) {
      disc.BuildVertices(p);
      apart.Prepare(disc.vertices, shortcut.Prepare(disc.vertices));
      // Polygons, and the clip as the carve hands it over (none when it is left out).
      std::vector<std::pair<ClipperLib::Paths, std::optional<ClipperLib::Path>>> inputs;
      for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
          const glm::vec2 centre((x + 0.5f) * kBlock, (y + 0.5f) * kBlock);
          const BlockGeometry& block = grid.Block(x, y);
          const auto polys = block.Polygons();
          if (!disc.CheckBlockOverlapping(centre, kBlock)) continue;
          if (polys.empty() || shortcut.Swallows(polys)) continue;
          const ClipperLib::IntPoint& lo = block.PolygonsLower();
          const ClipperLib::IntPoint& hi = block.PolygonsUpper();
          const bool passesBy = apart.IsApartFrom(lo, hi, block.MinimaBound());
          if (passesBy && block.settled()) continue;
          std::optional<ClipperLib::Path> clip;
          if (!apart.ApartInY(lo, hi, block.MinimaBound())) {
            ClipperLib::Path banded;
            clip = apart.TrimToBand(lo, hi, block.MinimaBound(), banded) ? banded : disc.vertices;
          }
          inputs.emplace_back(ClipperLib::Paths(polys.begin(), polys.end()), std::move(clip));
        }
      AllocationCounter counter;
      {
        const auto bare = std::make_unique<ClipperLib::Clipper>();
        ClipperLib::Paths bareSolution;
        for (const auto& [in, clip] : inputs) {
          bare->Clear();
          for (const auto& poly : in) bare->AddPath(poly, ClipperLib::ptSubject, true);
          if (clip) bare->AddPath(*clip, ClipperLib::ptClip, true);
          bare->Execute(ClipperLib::ctDifference, bareSolution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        }
      }
      if (count) clipper += counter.count();
      counter.Reset();
      grid.ExecuteClip(disc);
      if (count) ours += counter.count();
    }
  };
  auto reset = [&] {
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) grid.ResetBlock(x, y);
  };

  std::size_t ours = 0, clipper = 0;
  carve(false, ours, clipper);  // warms every buffer along the path
  reset();
  carve(true, ours, clipper);
  EXPECT_GT(clipper, 0u) << "the comparison saw no clipper work";
  const std::size_t expected = plat::ScratchArena::enabled() ? 0 : clipper;
  EXPECT_EQ(ours, expected) << "the carve took " << ours << " allocations from the heap";
}

TEST(VectorEx, ConversionsTruncateTowardZeroAndSaturate) {
  struct Case {
    float v;
    ClipperLib::cInt expected;
  };
  for (const Case c : {Case{1.000019f, 100001}, Case{-0.000019f, -1}, Case{-0.25f, -25000}, Case{0.f, 0},
                       Case{std::numeric_limits<float>::quiet_NaN(), 0},
                       Case{1e30f, 0x3FFFFFFFFFFFFFFFLL}, Case{-1e30f, -0x3FFFFFFFFFFFFFFFLL}}) {
    EXPECT_EQ(VectorEx::ToVector2i({c.v, 0.f}).X, c.expected) << c.v;
    EXPECT_EQ(VectorEx::ToVector2i({0.f, c.v}).Y, c.expected) << c.v;
  }
  EXPECT_EQ(VectorEx::ToVector2f(ClipperLib::IntPoint(150000, -50000)), glm::vec2(1.5f, -0.5f));
  EXPECT_EQ(VectorEx::ToVector3f(ClipperLib::IntPoint(150000, -50000)), glm::vec3(1.5f, -0.5f, 0.f));

  const VectorEx::Line line({0, 0}, {100, 0});
  EXPECT_FLOAT_EQ(line.GetDistance({50, -30}), 30.f);
  const VectorEx::Line point({7, 7}, {7, 7});
  EXPECT_EQ(point.GetDistance({1000, 1000}), 0.f);
}

TEST(TerrainGrid, CellNormalsAreTheMeshsOwnBitForBit) {
  // The rebuild works out its normals itself; they must be the bits the
  // mesh's general recalculation gives, signs of zero included.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-0.3f, 3.3f);
  int compared = 0;
  for (float cell : {0.25f, 0.5f}) {
    TerrainGrid grid;
    grid.Initialize(cell, static_cast<int>(3.f / cell), static_cast<int>(3.f / cell), 1.f, 2.f);
    for (int round = 0; round < 30; ++round) {
      DiscClip disc(round % 4 == 0 ? 2.f : 1.2f);
      disc.BuildVertices({pos(rng), pos(rng)});
      grid.ExecuteClip(disc);
      for (std::size_t i = 0; i < grid.blockCount(); ++i) {
        const plat::Mesh& mesh = *grid.BlockAt(i).mesh;
        plat::Mesh general = mesh;
        general.RecalculateNormals();
        ASSERT_EQ(general.normals.size(), mesh.normals.size());
        if (mesh.normals.empty()) continue;  // a dug-out cell: nothing to compare (and no buffer to hand memcmp)
        ASSERT_EQ(std::memcmp(general.normals.data(), mesh.normals.data(), mesh.normals.size() * sizeof(glm::vec3)), 0)
            << "cell " << i << ", round " << round;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 1000);
}
