// Render cost of frames, offscreen.
//
//   BM_TerrainFrame      a synthetic dig: a 40 x 50 block terrain (2,000 small
//                        dynamic meshes of 4 to 20 vertices, one material) with 20
//                        blocks reshaped per frame, 18 lit moving unit meshes and
//                        about 200 particles. The reported time is the thread CPU
//                        time of the renderer's scene and overlay drawing; resolving
//                        and presenting are reported separately.
//   BM_GameRunFrame      frames of the game as played: a full board of 18 units
//                        launched into the largest shipped level (the road's last
//                        boss) with the HUD, 540 x 960, eight seconds of the run.
//   BM_StartScreenFrame  the idle start screen with 18 units on the board.
//
// The game benchmarks time whole engine frames (thread CPU time) and report
// per frame, as medians over the frames: draw_calls, upload_kb (bytes sent to
// GL: vertices, indices, textures of the scene and the interface), own_cpu_ms
// (the frame without the time inside GL calls and presenting), and p50_ms,
// p99_ms and worst_ms of the whole frame.
//
// Run: render_bench --benchmark_filter='Game|Start' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "bench/bench_game.h"

namespace {

constexpr int kCols = 40, kRows = 50, kChangedPerFrame = 20, kUnits = 18;

// A flat regular polygon of n corners facing up: a block's top as the carve leaves it.
void ShapeBlock(plat::Mesh& m, int n, float radius) {
  m.Clear();
  for (int i = 0; i < n; ++i) {
    const float a = -6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    m.vertices.emplace_back(std::cos(a) * radius, 0.f, std::sin(a) * radius);
    m.normals.emplace_back(0.f, 1.f, 0.f);
    m.uv.emplace_back(std::cos(a) * 0.5f + 0.5f, std::sin(a) * 0.5f + 0.5f);
  }
  for (int i = 1; i + 1 < n; ++i) m.triangles.insert(m.triangles.end(), {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
  m.MarkChanged();
}

void BM_TerrainFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  plat::EngineConfig config;
  config.fixedFrameSeconds = 1.0 / 60.0;
  plat::Engine engine(config);
  plat::RenderConfig rc;
  rc.offscreen = true;
  auto& renderer = engine.AddModule<plat::Renderer>(engine, rc);
  if (!renderer.ok()) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  plat::Scene& scene = engine.scene();
  plat::Node& cam = scene.CreateNode("Main Camera");
  cam.SetTag("MainCamera");
  cam.SetPosition({0.f, 22.f, -18.f});
  cam.LookAt({0.f, 0.f, 4.f});
  cam.AddComponent<plat::Camera>();
  scene.CreateNode("Sun").AddComponent<plat::Light>().node().SetEulerAngles({50.f, -30.f, 0.f});

  auto dirt = plat::MakeMaterial({0.55f, 0.38f, 0.24f, 1.f}, true, "Dirt");
  std::vector<std::shared_ptr<plat::Mesh>> blocks;
  std::uint32_t rng = 12345;
  auto next = [&rng] {
    rng = rng * 1664525u + 1013904223u;
    return rng >> 8;
  };
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      plat::Node& n = scene.CreateNode("Block");
      n.SetPosition({static_cast<float>(c) * 0.5f - 10.f, 0.f, static_cast<float>(r) * 0.5f - 8.f});
      auto& mr = n.AddComponent<plat::MeshRenderer>();
      mr.mesh = std::make_shared<plat::Mesh>();
      mr.mesh->dynamic = true;
      ShapeBlock(*mr.mesh, 4 + static_cast<int>(next() % 17), 0.3f);
      mr.material = dirt;
      mr.castShadow = false;
      blocks.push_back(mr.mesh);
    }
  std::vector<plat::Node*> units;
  const plat::MaterialPtr unitMaterials[3] = {plat::MakeMaterial({0.9f, 0.3f, 0.3f, 1.f}), plat::MakeMaterial({0.3f, 0.8f, 0.4f, 1.f}),
                                              plat::MakeMaterial({0.3f, 0.5f, 0.9f, 1.f})};
  const auto unitMesh = plat::Primitives::RoundedBox(glm::vec3(0.8f), 0.15f, 3);
  for (int i = 0; i < kUnits; ++i) {
    plat::Node& n = scene.CreateNode("Unit");
    n.SetPosition({static_cast<float>(i % 6) - 2.f, 0.4f, static_cast<float>(i / 6) - 12.f});
    auto& mr = n.AddComponent<plat::MeshRenderer>();
    mr.mesh = unitMesh;
    mr.material = unitMaterials[i % 3];
    units.push_back(&n);
  }
  plat::Node& fxNode = scene.CreateNode("Dust");
  fxNode.SetPosition({0.f, 1.f, 0.f});
  auto& fx = fxNode.AddComponent<plat::ParticleSystem>();
  fx.rateOverTime = 100.f;
  fx.startLifetime = 2.f;
  fx.startSpeed = 2.f;
  fx.startSize = 0.3f;
  fx.colorOverLifetime = plat::Gradient::FadeOut({0.8f, 0.7f, 0.5f, 1.f});

  auto step = [&](long frame) {
    for (int k = 0; k < kChangedPerFrame; ++k) ShapeBlock(*blocks[next() % blocks.size()], 4 + static_cast<int>(next() % 17), 0.3f);
    for (int i = 0; i < kUnits; ++i) {
      glm::vec3 p = units[static_cast<std::size_t>(i)]->localPosition();
      p.y = 0.4f + 0.1f * std::sin(static_cast<float>(frame) * 0.1f + static_cast<float>(i));
      units[static_cast<std::size_t>(i)]->SetLocalPosition(p);
    }
    engine.Frame();
    renderer.Finish();
  };
  long frame = 0;
  for (; frame < 180; ++frame) step(frame);  // warm: buffers grown, particles at their steady count

  std::vector<double> sceneMs, ownMs, driverMs;
  double presentMs = 0.0, wallMs = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    step(frame++);
    wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const plat::FrameStats& s = renderer.lastFrameStats();
    state.SetIterationTime(s.sceneSeconds);
    sceneMs.push_back(s.sceneSeconds * 1e3);
    ownMs.push_back((s.sceneSeconds - s.driverSeconds) * 1e3);
    driverMs.push_back(s.driverSeconds * 1e3);
    presentMs += s.presentSeconds * 1e3;
  }
  auto median = [](std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const plat::FrameStats& s = renderer.lastFrameStats();
  const double n = static_cast<double>(sceneMs.size());
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["median_render_ms"] = median(sceneMs);
  // The renderer's own work (syncing, transforming, building quads) apart from the GL
  // driver's, which with software GL includes its vertex processing and triangle setup.
  state.counters["median_own_ms"] = median(ownMs);
  state.counters["median_driver_ms"] = median(driverMs);
  state.counters["present_ms"] = presentMs / n;
  state.counters["frame_wall_ms"] = wallMs / n;
  state.counters["particles"] = s.particles;
  state.counters["renderers"] = s.renderers;
  state.counters["updated_per_frame"] = s.updatedRenderers;
  state.counters["upload_kb"] = static_cast<double>(s.bytesUploaded) / 1024.0;
}
BENCHMARK(BM_TerrainFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Per-frame figures of the game's frames: the engine frame's thread CPU time
// and what the renderer reports for it.
struct FrameSamples {
  std::vector<double> frameMs, ownMs, drawCalls, uploadKb, guiDrawCalls, batches, guiUploadKb, updated, particles;

  // Up to `frames` frames, fewer if the run ends; the seconds they took.
  double Frames(bench::GameSession& session, int frames) {
    double seconds = 0.0;
    for (int frame = 0; frame < frames && !session.game->runEnded(); ++frame) {
      Frame(session);
      seconds += frameMs.back() * 1e-3;
    }
    return seconds;
  }
  void Frame(bench::GameSession& session) {
    const double before = bench::ThreadCpuSeconds();
    session.engine->Frame();
    const double spent = bench::ThreadCpuSeconds() - before;
    const plat::FrameStats& s = session.renderer->lastFrameStats();
    frameMs.push_back(spent * 1e3);
    ownMs.push_back((spent - s.driverSeconds - s.presentSeconds) * 1e3);
    drawCalls.push_back(s.drawCalls);
    uploadKb.push_back(static_cast<double>(s.bytesUploaded) / 1024.0);
    guiDrawCalls.push_back(session.gui->lastStats().drawCalls);
    batches.push_back(s.batches);
    guiUploadKb.push_back(static_cast<double>(s.overlayBytesUploaded) / 1024.0);
    updated.push_back(s.updatedRenderers);
    particles.push_back(s.particles);
  }
  void Report(benchmark::State& state) const {
    state.counters["draw_calls"] = bench::Quantile(drawCalls, 0.5);
    state.counters["upload_kb"] = bench::Quantile(uploadKb, 0.5);
    state.counters["own_cpu_ms"] = bench::Quantile(ownMs, 0.5);
    state.counters["p50_ms"] = bench::Quantile(frameMs, 0.5);
    state.counters["p99_ms"] = bench::Quantile(frameMs, 0.99);
    state.counters["worst_ms"] = bench::Worst(frameMs);
    state.counters["worst_upload_kb"] = bench::Worst(uploadKb);
    state.counters["worst_draw_calls"] = bench::Worst(drawCalls);
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["gui_draw_calls"] = bench::Quantile(guiDrawCalls, 0.5);
    state.counters["material_batches"] = bench::Quantile(batches, 0.5);
    state.counters["gui_upload_kb"] = bench::Quantile(guiUploadKb, 0.5);
    state.counters["moved_renderers"] = bench::Quantile(updated, 0.5);
    state.counters["particles"] = bench::Quantile(particles, 0.5);
  }
};

constexpr int kLastRoadLevel = 30;  // level_028, 28 x 40 blocks: the largest shipped level

void BM_GameRunFrame(benchmark::State& state) {
  FrameSamples samples;
  for (auto _ : state) {
    bench::GameSession session(bench::FullBoard(kLastRoadLevel), true);
    if (!session.error.empty()) {
      state.SkipWithError(session.error.c_str());
      return;
    }
    session.game->Frames(60);  // the start screen settles
    if (!session.game->Start()) {
      state.SkipWithError("the run did not start");
      return;
    }
    state.SetIterationTime(samples.Frames(session, 60 * 8));
  }
  samples.Report(state);
}
BENCHMARK(BM_GameRunFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartScreenFrame(benchmark::State& state) {
  FrameSamples samples;
  for (auto _ : state) {
    bench::GameSession session(bench::FullBoard(kLastRoadLevel), true);
    if (!session.error.empty()) {
      state.SkipWithError(session.error.c_str());
      return;
    }
    session.game->Frames(120);  // the screen's entrance is over; the units idle
    if (session.game->units().size() != 18) {
      state.SkipWithError("the board does not hold 18 units");
      return;
    }
    state.SetIterationTime(samples.Frames(session, 300));  // no run: the start screen idles
  }
  samples.Report(state);
}
BENCHMARK(BM_StartScreenFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
