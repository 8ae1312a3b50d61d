// Render cost of one frame of a dig: a 40 x 50 block terrain (2,000 small
// dynamic meshes of 4 to 20 vertices, one material) with 20 blocks reshaped
// per frame, 18 lit moving unit meshes and about 200 particles, drawn offscreen.
// The reported time is the thread CPU time of the renderer's scene and overlay
// drawing; resolving and presenting (and the software rasteriser's fill time,
// which glFinish waits for outside the measurement) are reported separately.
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

}  // namespace

BENCHMARK_MAIN();
