// Frames of a run as a player sees it: offscreen rendering with the interface
// pass, 18 bodies launched from a full board into the largest shipped level
// (level_028, 28 x 40 blocks, the last boss), on the driven clock.
//
//   BM_RunFrame18   per frame of the run, medians over its frames (thread CPU time):
//                   total_ms = simulation + render; sim_ms = everything but drawing;
//                   render_ms = drawing the scene and the interface (of which
//                   driver_ms inside GL calls) plus presenting
//
// Run: frame_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_driver.h"
#include "gameplay/board/units_manager.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/gui/gui_renderer.h"
#include "platform/render/renderer.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_manager.h"

namespace {

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The last boss of the road, with a full board of mixed units.
Quenvo::SaveContainer FullBoardOnTheLastLevel() {
  Quenvo::SaveContainer s;
  s.progression.tutorialStep = 4;
  s.progression.level = 30;
  const EnumUnitType types[] = {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight};
  int i = 0;
  for (int x = UnitsManager::minX; x <= UnitsManager::maxX; ++x)
    for (int z = UnitsManager::minZ; z <= UnitsManager::maxZ; ++z, ++i)
      s.progression.unitList.emplace_back(x, z, static_cast<float>(i % 4), static_cast<float>(types[i % 3]));
  return s;
}

void BM_RunFrame18(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::vector<double> total, render, driver;
  for (auto _ : state) {
    const std::string folder = (std::filesystem::temp_directory_path() / ("burrowers-frame-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    FullBoardOnTheLastLevel().Save(plat::JoinPath(folder, Quenvo::SaveManager::filename));
    plat::EngineConfig config;
    config.fixedFrameSeconds = 1.0 / 60.0;
    config.screenWidth = 540;
    config.screenHeight = 960;
    config.app.persistentDataPath = folder;
    config.app.assetsPath = BURROWERS_ASSETS_DIR;
    auto engine = std::make_unique<plat::Engine>(config);
    plat::RenderConfig rc;
    rc.width = 540;
    rc.height = 960;
    rc.offscreen = true;
    rc.vsync = false;
    auto& renderer = engine->AddModule<plat::Renderer>(*engine, rc);
    if (!renderer.ok()) {
      state.SkipWithError(renderer.error().c_str());
      return;
    }
    auto gui = std::make_unique<plat::GuiRenderer>(*engine);
    renderer.AddOverlay(gui.get());
    {
      GameDriver game(*engine);
      game.Frames(60);  // the start screen settles
      game.Start();
      for (int frame = 0; frame < 60 * 8 && !game.runEnded(); ++frame) {
        const double before = ThreadCpuSeconds();
        engine->Frame();
        const double spent = ThreadCpuSeconds() - before;
        const plat::FrameStats& s = renderer.lastFrameStats();
        total.push_back(spent);
        render.push_back(s.sceneSeconds + s.presentSeconds);
        driver.push_back(s.driverSeconds);
      }
    }
    renderer.RemoveOverlay(gui.get());
    gui.reset();
    engine.reset();
    std::filesystem::remove_all(folder);
  }
  std::vector<double> sim(total.size());
  for (std::size_t i = 0; i < total.size(); ++i) sim[i] = total[i] - render[i];
  state.counters["total_ms"] = Median(total) * 1e3;
  state.counters["sim_ms"] = Median(sim) * 1e3;
  state.counters["render_ms"] = Median(render) * 1e3;
  state.counters["driver_ms"] = Median(driver) * 1e3;
  state.counters["frames"] = static_cast<double>(total.size());
}

}  // namespace

BENCHMARK(BM_RunFrame18)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
