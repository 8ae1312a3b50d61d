// The carve's shortcuts change nothing: over seeded random carve sequences the
// grid gives, after every carve, exactly what the plain carve gives (every
// cell the clip may touch through a new clipper's difference and rebuilt):
// the same polygons corner for corner and the same mesh, walls included.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gameplay/terrain/block_simplification.h"
#include "gameplay/terrain/disc_clip.h"
#include "gameplay/terrain/i_clip.h"
#include "gameplay/terrain/terrain_grid.h"
#include "gameplay/terrain/vector_ex.h"

namespace {

// A clip of any outline, with its box and a box overlap test.
class PolygonClip : public IClip {
 public:
  explicit PolygonClip(ClipperLib::Path outline) : vertices_(std::move(outline)) {
    lo_ = hi_ = VectorEx::ToVector2f(vertices_[0]);
    for (const auto& p : vertices_) {
      lo_ = glm::min(lo_, VectorEx::ToVector2f(p));
      hi_ = glm::max(hi_, VectorEx::ToVector2f(p));
    }
  }
  ClipBounds GetBounds() const override { return {lo_, hi_}; }
  const ClipperLib::Path& GetVertices() const override { return vertices_; }
  bool CheckBlockOverlapping(glm::vec2 p, float size) const override {
    const float h = size / 2.f;
    return p.x - h < hi_.x && p.x + h > lo_.x && p.y - h < hi_.y && p.y + h > lo_.y;
  }

 private:
  ClipperLib::Path vertices_;
  glm::vec2 lo_{}, hi_{};
};

// Corners around `c`: `radii` repeats around the turn, each corner `step`
// corners on from the last (step 2 of 5 draws a pentagram).
ClipperLib::Path Star(glm::vec2 c, const std::vector<float>& radii, int corners, int step) {
  ClipperLib::Path out;
  for (int i = 0; i < corners; ++i) {
    const double a = 2.0 * 3.14159265358979 * static_cast<double>((i * step) % corners) / corners;
    const float r = radii[static_cast<std::size_t>(i) % radii.size()];
    out.push_back(VectorEx::ToVector2i(c + r * glm::vec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)))));
  }
  return out;
}

// The plain carve, step by step as the terrain's rules give it. Returns how
// many differences it computed.
int PlainExecuteClip(TerrainGrid& grid, const IClip& clip) {
  BlockSimplification::epsilon = grid.Epsilon();
  const ClipperLib::Path& verts = clip.GetVertices();
  const ClipBounds bounds = clip.GetBounds();
  const float s = grid.blockSize();
  const int rx = grid.resolutionX(), ry = grid.resolutionY();
  const int x1 = std::max(0, static_cast<int>(bounds.lowerPoint.x / s));
  if (x1 > rx - 1) return 0;
  const int y1 = std::max(0, static_cast<int>(bounds.lowerPoint.y / s));
  if (y1 > ry - 1) return 0;
  const int x2 = std::min(rx - 1, static_cast<int>(bounds.upperPoint.x / s));
  if (x2 < 0) return 0;
  const int y2 = std::min(ry - 1, static_cast<int>(bounds.upperPoint.y / s));
  if (y2 < 0) return 0;
  int runs = 0;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      if (!clip.CheckBlockOverlapping({(x + 0.5f) * s, (y + 0.5f) * s}, s)) continue;
      ++runs;
      ClipperLib::Clipper clipper;
      for (const auto& polygon : grid.Block(x, y).Polygons()) clipper.AddPath(polygon, ClipperLib::ptSubject, true);
      clipper.AddPath(verts, ClipperLib::ptClip, true);
      ClipperLib::Paths result;
      clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      grid.UpdateBlockBounds(x, y);
      grid.Block(x, y).UpdateGeometryWithMoreVertices(result, grid.width(), grid.height(), grid.depth);
    }
  return runs;
}

// An axis-aligned square clip: convex, with horizontal edges.
ClipperLib::Path Square(glm::vec2 c, float half) {
  return {VectorEx::ToVector2i(c + glm::vec2(-half, half)), VectorEx::ToVector2i(c + glm::vec2(-half, -half)),
          VectorEx::ToVector2i(c + glm::vec2(half, -half)), VectorEx::ToVector2i(c + glm::vec2(half, half))};
}

// The first difference between two grids, or an empty string.
std::string FirstDifference(const TerrainGrid& fast, const TerrainGrid& plain) {
  for (int x = 0; x < fast.resolutionX(); ++x)
    for (int y = 0; y < fast.resolutionY(); ++y) {
      const BlockGeometry& f = fast.Block(x, y);
      const BlockGeometry& p = plain.Block(x, y);
      const std::string cell = "cell " + std::to_string(x) + "," + std::to_string(y) + ": ";
      if (!std::equal(f.Polygons().begin(), f.Polygons().end(), p.Polygons().begin(), p.Polygons().end()))
        return cell + "polygons differ";
      const plat::Mesh& fm = *f.mesh;
      const plat::Mesh& pm = *p.mesh;
      // Walls follow the top vertices; equal vertices and indices mean equal wall chains.
      if (fm.vertices != pm.vertices) return cell + "vertices (top or walls) differ";
      if (fm.triangles != pm.triangles) return cell + "triangles differ";
      if (fm.uv != pm.uv) return cell + "texture coordinates differ";
      if (fm.normals != pm.normals) return cell + "normals differ";
    }
  return {};
}

struct Sequence {
  unsigned seed;
  float blockSize;
  float epsilonPercent;
  bool retune = false;  // tolerance and depth change during the run, as a designer may tune them
};

}  // namespace

TEST(CarveExactness, ShortcutsGiveThePlainCarveAfterEveryCarve) {
  const std::vector<Sequence> sequences = {
      {1, 0.25f, 0.f},  {2, 0.25f, 2.f},  {3, 0.25f, 20.f}, {4, 0.5f, 0.f},  {5, 0.5f, 2.f},  {6, 0.5f, 7.5f, true},
      {7, 0.5f, 20.f},  {8, 0.75f, 2.f},  {9, 1.f, 0.f},    {10, 1.f, 12.f}, {11, 0.3f, 5.f, true}, {12, 0.25f, 2.f},
  };
  int carves = 0, shapes[4] = {0, 0, 0, 0};
  for (const Sequence& seq : sequences) {
    std::mt19937 rng(seq.seed);
    // About 3 x 2.5 units whatever the cell size, so discs cross many seams.
    const int rx = std::max(2, static_cast<int>(3.f / seq.blockSize));
    const int ry = std::max(2, static_cast<int>(2.5f / seq.blockSize));
    TerrainGrid fast, plain;
    fast.Initialize(seq.blockSize, rx, ry, 1.f, seq.epsilonPercent);
    plain.Initialize(seq.blockSize, rx, ry, 1.f, seq.epsilonPercent);
    // Centres reach past every edge of the terrain.
    std::uniform_real_distribution<float> px(-0.4f, fast.width() + 0.4f), py(-0.4f, fast.height() + 0.4f);
    std::uniform_int_distribution<int> kind(0, 9), corners(3, 16);
    std::uniform_real_distribution<float> size(0.3f, 1.4f);
    std::uniform_real_distribution<float> tolerance(0.f, 20.f);
    for (int i = 0; i < 45; ++i) {
      if (seq.retune && i % 9 == 8) fast.simplifyEpsilonPercent = plain.simplifyEpsilonPercent = tolerance(rng);
      if (seq.retune && i % 7 == 3) fast.depth = plain.depth = fast.depth == 1.f ? 0.5f : 1.f;
      const glm::vec2 at(px(rng), py(rng));
      const int k = kind(rng);
      std::unique_ptr<IClip> clip;
      if (k < 6) {  // a digging body's disc, 3 to 16 corners
        auto disc = std::make_unique<DiscClip>(size(rng), corners(rng));
        disc->BuildVertices(at);
        clip = std::move(disc);
        ++shapes[0];
      } else if (k < 8) {  // a bomb's blast
        auto blast = std::make_unique<DiscClip>(2.f, 10);
        blast->BuildVertices(at);
        clip = std::move(blast);
        ++shapes[1];
      } else if (k == 8) {  // a pentagram: every corner turns the same way, yet it winds twice
        clip = std::make_unique<PolygonClip>(Star(at, {0.7f}, 5, 2));
        ++shapes[2];
      } else {  // a cog: in and out corners
        clip = std::make_unique<PolygonClip>(Star(at, {0.75f, 0.35f}, 12, 1));
        ++shapes[3];
      }
      fast.ExecuteClip(*clip);
      PlainExecuteClip(plain, *clip);
      ++carves;
      const std::string diff = FirstDifference(fast, plain);
      ASSERT_TRUE(diff.empty()) << "seed " << seq.seed << ", carve " << i << " (shape kind " << k << "): " << diff;
    }
  }
  for (int n : shapes) EXPECT_GT(n, 20) << "a shape was hardly tried";
}

// Bodies flying through their own tunnels, as in a run: every carve lands
// next to the last, so most cells the overlap test picks are cells the clip
// passes by, carved before and visited again and again.
TEST(CarveExactness, BodiesDiggingAlongTheirPathsGiveThePlainCarveAfterEveryCarve) {
  struct Run {
    unsigned seed;
    float blockSize;
    float epsilonPercent;
  };
  const std::vector<Run> runs = {{21, 0.25f, 2.f}, {22, 0.5f, 2.f}, {23, 0.5f, 0.f},
                                 {24, 1.f, 20.f},  {25, 0.25f, 12.f}, {26, 0.75f, 5.f}};
  for (const Run& run : runs) {
    std::mt19937 rng(run.seed);
    const int rx = std::max(2, static_cast<int>(4.f / run.blockSize));
    const int ry = std::max(2, static_cast<int>(3.f / run.blockSize));
    TerrainGrid fast, plain;
    fast.Initialize(run.blockSize, rx, ry, 1.f, run.epsilonPercent);
    plain.Initialize(run.blockSize, rx, ry, 1.f, run.epsilonPercent);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    // Three bodies; each bounces off a box a little larger than the terrain.
    struct Body {
      glm::vec2 p, v;
    };
    std::vector<Body> bodies;
    for (int b = 0; b < 3; ++b) {
      const float a = 6.2831853f * unit(rng);
      bodies.push_back({{fast.width() * unit(rng), fast.height() * unit(rng)}, 0.1f * glm::vec2(std::cos(a), std::sin(a))});
    }
    const glm::vec2 lo(-0.3f), hi(fast.width() + 0.3f, fast.height() + 0.3f);
    int plainRuns = 0;
    for (int i = 0; i < 240; ++i) {
      Body& body = bodies[static_cast<std::size_t>(i) % bodies.size()];
      body.p += body.v;
      for (int axis = 0; axis < 2; ++axis)
        if (body.p[axis] < lo[axis] || body.p[axis] > hi[axis]) body.v[axis] = -body.v[axis];
      std::unique_ptr<IClip> clip;
      if (i % 37 == 36) {  // a bomb going off on the path
        auto blast = std::make_unique<DiscClip>(2.f, 10);
        blast->BuildVertices(body.p);
        clip = std::move(blast);
      } else if (i % 11 == 5) {  // a square: horizontal edges, corners level with the cells'
        clip = std::make_unique<PolygonClip>(Square(body.p, 0.3f));
      } else {
        auto disc = std::make_unique<DiscClip>();
        disc->BuildVertices(body.p);
        clip = std::move(disc);
      }
      fast.ExecuteClip(*clip);
      plainRuns += PlainExecuteClip(plain, *clip);
      const std::string diff = FirstDifference(fast, plain);
      ASSERT_TRUE(diff.empty()) << "seed " << run.seed << ", carve " << i << ": " << diff;
    }
    // The shortcuts were really taken, or the comparison proved nothing about them.
    EXPECT_LT(fast.clipperRuns() * 10, static_cast<std::size_t>(plainRuns) * 9) << "seed " << run.seed;
  }
}
