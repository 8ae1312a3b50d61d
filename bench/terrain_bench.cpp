// The terrain carve, measured on pure terrain data (no scene, physics or
// renderer): the digging disc (diameter 1.2, 10 corners) on cells of 0.5.
//
//   BM_CarveOne/N      one body's per-frame carve on an N x 1.5N terrain that has
//                      already been played (holes all over it); simplification,
//                      triangulation and the mesh rebuild of every touched cell included
//   BM_CarveOneFine/N  the same on cells of 0.25 (the finest the levels use), N columns
//   BM_NaiveCarveOne/N the same carves with the whole terrain kept as one polygon set
//   BM_CarveFrame18    one frame of 18 bodies after 600 frames of carving
//   BM_NaiveFrame18    the same frame the naive way, after the same 600 frames
//   BM_CarveSequence18 the whole run: 600 frames of 18 bodies from a fresh terrain,
//                      with the 50th and 99th percentile and the worst frame
//   BM_NaiveSequence18 the same 600 frames the naive way (one pass; it is slow)
//   BM_CarveSplit/16   BM_CarveOne/16 split into the time inside the clipper's
//                      difference calls and the time spent on everything else
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "gameplay/terrain/apart_clip_shortcut.h"
#include "gameplay/terrain/convex_clip_shortcut.h"
#include "gameplay/terrain/disc_clip.h"
#include "gameplay/terrain/terrain_grid.h"
#include "platform/core/scratch_arena.h"

namespace {

constexpr float kBlock = 0.5f;
constexpr float kFineBlock = 0.25f;
constexpr float kDepth = 1.f;
constexpr float kEpsilonPercent = 2.f;
constexpr float kSpeed = 6.f;  // a unit's flying speed, world units per second
constexpr float kFrame = 1.f / 60.f;
constexpr float kRadius = 0.6f;
constexpr int kWarmFrames = 600;
constexpr int kBodies = 18;
constexpr int kPathCarves = 600;  // one body's path, replayed from a restored terrain
constexpr float kHoleSpacing = 2.f;

struct Body {
  glm::vec2 p;
  glm::vec2 v;
};

// Moves the body one frame and bounces it off the box so that its disc stays inside.
void Step(Body& b, glm::vec2 lo, glm::vec2 hi) {
  b.p += b.v * kFrame;
  for (int axis = 0; axis < 2; ++axis) {
    const float min = lo[axis] + kRadius, max = hi[axis] - kRadius;
    if (b.p[axis] < min) {
      b.p[axis] = 2.f * min - b.p[axis];
      b.v[axis] = -b.v[axis];
    } else if (b.p[axis] > max) {
      b.p[axis] = 2.f * max - b.p[axis];
      b.v[axis] = -b.v[axis];
    }
  }
}

// 18 bodies leaving a board at the bottom of the terrain, fanned out between 35 and 145 degrees.
std::vector<Body> LaunchBodies(float width) {
  std::vector<Body> bodies;
  for (int i = 0; i < kBodies; ++i) {
    const float col = static_cast<float>(i % 6), row = static_cast<float>(i / 6);
    const float angle = glm::radians(35.f + 110.f * static_cast<float>(i) / (kBodies - 1));
    bodies.push_back({{width * 0.5f + (col - 2.5f) * 1.f, kRadius + 0.1f + row * 0.8f},
                      kSpeed * glm::vec2(std::cos(angle), std::sin(angle))});
  }
  return bodies;
}

// The carve positions of one body flying in the 8 x 12 corner region for kPathCarves frames.
std::vector<glm::vec2> BodyPath() {
  std::vector<glm::vec2> path;
  Body b{{4.f, 0.7f}, kSpeed * glm::vec2(std::cos(glm::radians(62.f)), std::sin(glm::radians(62.f)))};
  for (int i = 0; i < kPathCarves; ++i) {
    Step(b, {0.f, 0.f}, {8.f, 12.f});
    path.push_back(b.p);
  }
  return path;
}

// Holes left all over a played terrain, one every kHoleSpacing units.
std::vector<glm::vec2> PlayedHoles(float width, float height, glm::vec2 lo = {0.f, 0.f},
                                   glm::vec2 hi = {1e9f, 1e9f}) {
  std::vector<glm::vec2> holes;
  for (float x = 1.f; x < width; x += kHoleSpacing)
    for (float y = 1.5f; y < height; y += kHoleSpacing)
      if (x >= lo.x && x < hi.x && y >= lo.y && y < hi.y) holes.emplace_back(x, y);
  return holes;
}

ClipperLib::Path DiscAt(glm::vec2 p) {
  DiscClip d;
  d.BuildVertices(p);
  return d.vertices;
}

void Carve(TerrainGrid& grid, DiscClip& disc, glm::vec2 p) {
  disc.BuildVertices(p);
  grid.ExecuteClip(disc);
}

// The naive terrain: all of it one polygon set, differenced with every disc.
struct NaiveTerrain {
  ClipperLib::Paths shape;
  ClipperLib::Clipper clipper;
  ClipperLib::Paths result;

  NaiveTerrain(float width, float height) {
    const auto w = static_cast<ClipperLib::cInt>(width * 100000.f), h = static_cast<ClipperLib::cInt>(height * 100000.f);
    shape = {{{0, h}, {0, 0}, {w, 0}, {w, h}}};
  }
  void Carve(const ClipperLib::Path& disc) {
    clipper.Clear();
    clipper.AddPaths(shape, ClipperLib::ptSubject, true);
    clipper.AddPath(disc, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    shape.swap(result);
  }
  // Removes many discs at once: the same region as removing them one by one,
  // in a fraction of the time, so long histories can be set up quickly.
  void CarveAll(const std::vector<ClipperLib::Path>& discs) {
    clipper.Clear();
    clipper.AddPaths(shape, ClipperLib::ptSubject, true);
    clipper.AddPaths(discs, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    shape.swap(result);
  }
  std::size_t Points() const {
    std::size_t n = 0;
    for (const auto& p : shape) n += p.size();
    return n;
  }
};

// A terrain of resolutionX x 1.5 resolutionX cells with holes all over it.
// The body's path stays in the 8 x 12 corner region, so resolutionX must be
// at least 8 / cell.
struct PlayedGrid {
  explicit PlayedGrid(int resolutionX, float cell = kBlock) : rx(resolutionX), ry(resolutionX * 3 / 2) {
    grid.Initialize(cell, rx, ry, kDepth, kEpsilonPercent);
    for (glm::vec2 h : PlayedHoles(grid.width(), grid.height())) Carve(grid, disc, h);
  }
  // Puts the corner region back as it was before the body flew through it.
  void RestoreRegion() {
    const int cx = static_cast<int>(std::lround(8.f / grid.blockSize()));
    const int cy = static_cast<int>(std::lround(12.f / grid.blockSize()));
    for (int x = 0; x < cx; ++x)
      for (int y = 0; y < cy; ++y) grid.ResetBlock(x, y);
    for (glm::vec2 h : PlayedHoles(8.f, 12.f)) Carve(grid, disc, h);
  }
  int rx, ry;
  TerrainGrid grid;
  DiscClip disc;
};

void CarveAlongThePath(benchmark::State& state, float cell) {
  PlayedGrid played(static_cast<int>(state.range(0)), cell);
  const std::vector<glm::vec2> path = BodyPath();
  DiscClip disc;
  std::size_t i = 0;
  for (auto _ : state) {
    Carve(played.grid, disc, path[i]);
    if (++i == path.size()) {
      state.PauseTiming();
      played.RestoreRegion();
      i = 0;
      state.ResumeTiming();
    }
  }
  state.counters["blocks"] = static_cast<double>(played.grid.blockCount());
}

void BM_CarveOne(benchmark::State& state) { CarveAlongThePath(state, kBlock); }
void BM_CarveOneFine(benchmark::State& state) { CarveAlongThePath(state, kFineBlock); }

void BM_NaiveCarveOne(benchmark::State& state) {
  const int rx = static_cast<int>(state.range(0)), ry = rx * 3 / 2;
  const float w = static_cast<float>(rx) * kBlock, h = static_cast<float>(ry) * kBlock;
  NaiveTerrain naive(w, h);
  std::vector<ClipperLib::Path> holes;
  for (glm::vec2 p : PlayedHoles(w, h)) holes.push_back(DiscAt(p));
  naive.CarveAll(holes);
  const ClipperLib::Paths played = naive.shape;
  const std::size_t points = naive.Points();

  std::vector<ClipperLib::Path> path;
  for (glm::vec2 p : BodyPath()) path.push_back(DiscAt(p));
  std::size_t i = 0;
  for (auto _ : state) {
    naive.Carve(path[i]);
    if (++i == path.size()) {
      state.PauseTiming();
      naive.shape = played;
      i = 0;
      state.ResumeTiming();
    }
  }
  state.counters["points"] = static_cast<double>(points);
}

// The carve positions of 18 bodies over `frames` frames on a width x height terrain.
std::vector<std::vector<glm::vec2>> FramePositions(float width, float height, int frames) {
  std::vector<Body> bodies = LaunchBodies(width);
  std::vector<std::vector<glm::vec2>> out(static_cast<std::size_t>(frames));
  for (auto& frame : out)
    for (Body& b : bodies) {
      Step(b, {0.f, 0.f}, {width, height});
      frame.push_back(b.p);
    }
  return out;
}

// The frame benchmarks run on a 64 x 96 terrain (32 x 48 units): room enough
// for 600 frames of 18 bodies without digging it all out.
constexpr int kFrameRx = 64, kFrameRy = 96;
// Both frame benchmarks time the same frames: the ones right after the warm-up.
constexpr int kTimedFrames = 30;

const std::vector<std::vector<glm::vec2>>& FrameSequence() {
  static const auto seq = FramePositions(kFrameRx * kBlock, kFrameRy * kBlock, kWarmFrames + kTimedFrames);
  return seq;
}

void BM_CarveFrame18(benchmark::State& state) {
  const auto& seq = FrameSequence();
  TerrainGrid grid;
  grid.Initialize(kBlock, kFrameRx, kFrameRy, kDepth, kEpsilonPercent);
  DiscClip disc;
  for (int f = 0; f < kWarmFrames; ++f)
    for (glm::vec2 p : seq[static_cast<std::size_t>(f)]) Carve(grid, disc, p);
  std::size_t f = kWarmFrames;
  for (auto _ : state) {
    for (glm::vec2 p : seq[f]) Carve(grid, disc, p);
    ++f;
  }
}

// The naive terrain after the 600 warm-up frames, computed once.
const NaiveTerrain& NaiveAfterWarmUp() {
  static const NaiveTerrain* warmed = [] {
    auto* n = new NaiveTerrain(kFrameRx * kBlock, kFrameRy * kBlock);
    std::vector<ClipperLib::Path> discs;
    for (int f = 0; f < kWarmFrames; ++f)
      for (glm::vec2 p : FrameSequence()[static_cast<std::size_t>(f)]) discs.push_back(DiscAt(p));
    n->CarveAll(discs);
    return n;
  }();
  return *warmed;
}

void BM_NaiveFrame18(benchmark::State& state) {
  const auto& seq = FrameSequence();
  NaiveTerrain naive(0.f, 0.f);
  naive.shape = NaiveAfterWarmUp().shape;
  const std::size_t points = naive.Points();
  std::vector<std::vector<ClipperLib::Path>> discs;
  for (std::size_t f = kWarmFrames; f < seq.size(); ++f) {
    discs.emplace_back();
    for (glm::vec2 p : seq[f]) discs.back().push_back(DiscAt(p));
  }
  std::size_t f = 0;
  for (auto _ : state) {
    for (const auto& d : discs[f]) naive.Carve(d);
    ++f;
  }
  state.counters["points"] = static_cast<double>(points);
}

using SteadyClock = std::chrono::steady_clock;

// Percentile counters over per-frame times, in microseconds.
void ReportFrames(benchmark::State& state, std::vector<double>& frameUs) {
  std::sort(frameUs.begin(), frameUs.end());
  auto at = [&](double q) {
    const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(frameUs.size()))) - 1;
    return frameUs[std::min(i, frameUs.size() - 1)];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = frameUs.back();
  state.counters["frames"] = static_cast<double>(frameUs.size());
}

// Every frame of the run is timed; a fresh terrain is built (untimed) for each pass.
void BM_CarveSequence18(benchmark::State& state) {
  const auto& seq = FrameSequence();
  std::vector<double> frameUs;
  frameUs.reserve(static_cast<std::size_t>(kWarmFrames) * 64);
  DiscClip disc;
  std::size_t clipperRuns = 0, carves = 0;
  for (auto _ : state) {
    TerrainGrid grid;
    grid.Initialize(kBlock, kFrameRx, kFrameRy, kDepth, kEpsilonPercent);
    double totalSeconds = 0;
    for (int f = 0; f < kWarmFrames; ++f) {
      const auto t0 = SteadyClock::now();
      for (glm::vec2 p : seq[static_cast<std::size_t>(f)]) Carve(grid, disc, p);
      const double s = std::chrono::duration<double>(SteadyClock::now() - t0).count();
      totalSeconds += s;
      frameUs.push_back(s * 1e6);
      carves += seq[static_cast<std::size_t>(f)].size();
    }
    clipperRuns += grid.clipperRuns();
    state.SetIterationTime(totalSeconds);
  }
  ReportFrames(state, frameUs);
  state.counters["clipper_runs_per_carve"] = static_cast<double>(clipperRuns) / static_cast<double>(carves);
}

void BM_NaiveSequence18(benchmark::State& state) {
  const auto& seq = FrameSequence();
  std::vector<std::vector<ClipperLib::Path>> discs;
  for (int f = 0; f < kWarmFrames; ++f) {
    discs.emplace_back();
    for (glm::vec2 p : seq[static_cast<std::size_t>(f)]) discs.back().push_back(DiscAt(p));
  }
  std::vector<double> frameUs;
  for (auto _ : state) {
    NaiveTerrain naive(kFrameRx * kBlock, kFrameRy * kBlock);
    double totalSeconds = 0;
    for (const auto& frame : discs) {
      const auto t0 = SteadyClock::now();
      for (const auto& d : frame) naive.Carve(d);
      const double s = std::chrono::duration<double>(SteadyClock::now() - t0).count();
      totalSeconds += s;
      frameUs.push_back(s * 1e6);
    }
    state.SetIterationTime(totalSeconds);
  }
  ReportFrames(state, frameUs);
}

void BM_CarveSplit(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  PlayedGrid played(static_cast<int>(state.range(0)));
  TerrainGrid& grid = played.grid;
  const std::vector<glm::vec2> path = BodyPath();
  DiscClip disc;
  ConvexClipShortcut shortcut;
  ApartClipShortcut apart;
  std::vector<std::pair<ClipperLib::Paths, bool>> inputs;  // polygons, and whether the clip goes in
  double clipperSeconds = 0, totalSeconds = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    // The cells this carve will hand to the clipper, copied first (untimed):
    // those the overlap test picks (the region keeps the disc's box inside the
    // grid) that are neither dug out, nor swallowed whole by the disc, nor
    // settled and passed by.
    disc.BuildVertices(path[i]);
    apart.Prepare(disc.vertices, shortcut.Prepare(disc.vertices));
    inputs.clear();
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 24; ++y) {
        const BlockGeometry& block = grid.Block(x, y);
        const auto polys = block.Polygons();
        if (!disc.CheckBlockOverlapping({(x + 0.5f) * kBlock, (y + 0.5f) * kBlock}, kBlock)) continue;
        if (polys.empty() || shortcut.Swallows(polys)) continue;
        const bool passesBy = apart.IsApartFrom(block.PolygonsLower(), block.PolygonsUpper(), block.MinimaBound());
        const bool inY = apart.ApartInY(block.PolygonsLower(), block.PolygonsUpper(), block.MinimaBound());
        if (passesBy && block.settled()) continue;
        inputs.emplace_back(ClipperLib::Paths(polys.begin(), polys.end()), !(passesBy && inY));
      }

    const auto t0 = Clock::now();
    grid.ExecuteClip(disc);
    const auto t1 = Clock::now();
    // The same difference calls again on the copies. Run after the carve, they
    // find the caches warm, so they can only understate the clipper's share.
    // Through one new clipper cleared between cells, in a scratch scope, as the grid runs them.
    {
      const plat::ScratchArena::Scope scratch;
      ClipperLib::Clipper replica;
      ClipperLib::Paths replicaResult;
      for (const auto& [in, withClip] : inputs) {
        replica.Clear();
        for (const auto& poly : in) replica.AddPath(poly, ClipperLib::ptSubject, true);
        if (withClip) replica.AddPath(disc.vertices, ClipperLib::ptClip, true);
        replica.Execute(ClipperLib::ctDifference, replicaResult, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      }
    }
    const auto t2 = Clock::now();

    const double total = std::chrono::duration<double>(t1 - t0).count();
    totalSeconds += total;
    clipperSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(total);
    if (++i == path.size()) {
      played.RestoreRegion();
      i = 0;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["clipper_us"] = clipperSeconds / n * 1e6;
  state.counters["outside_us"] = (totalSeconds - clipperSeconds) / n * 1e6;
  state.counters["outside_per_clipper"] = (totalSeconds - clipperSeconds) / clipperSeconds;
}

constexpr int kRepetitions = 5;

}  // namespace

BENCHMARK(BM_CarveOne)->Arg(16)->Arg(64)->Arg(128)->UseRealTime()->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CarveOneFine)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->UseRealTime()->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_NaiveCarveOne)->Arg(16)->Arg(64)->Arg(128)->UseRealTime()->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CarveFrame18)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_NaiveFrame18)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CarveSequence18)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_NaiveSequence18)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CarveSplit)->Arg(16)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
