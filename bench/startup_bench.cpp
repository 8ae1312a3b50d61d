// From nothing to the first interactive frame of the game, offscreen: the
// engine, the renderer and its interface pass, the synthesised sounds, every
// designer file read and checked, the game scene built and its first frame
// drawn with the start screen on it. Wall time, as a player waits for it.
//
//   BM_StartupToFirstFrame  in this process, repeated (warm caches)
//   BM_ColdStart            a fresh process of the game, spawned for each
//                           iteration: `burrowers --offscreen --frames 1` with an
//                           empty data folder, from the spawn to its exit after
//                           the first interactive frame (exit included: a few
//                           milliseconds of tearing down)
//
// Run: startup_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scene_registry.h"
#include "platform/audio/synth.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/gui/gui_renderer.h"
#include "platform/render/renderer.h"
#include "sdk/sdk_setup.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string folder = (std::filesystem::temp_directory_path() / ("burrowers-startup-bench-" + std::to_string(::getpid()))).string();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);  // a first launch every time
    std::filesystem::create_directories(folder);
    Quenvo::SdkStatics::Reset();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    plat::EngineConfig config;
    config.fixedFrameSeconds = 1.0 / 60.0;
    config.app.persistentDataPath = folder;
    config.app.assetsPath = BURROWERS_ASSETS_DIR;
    auto engine = std::make_unique<plat::Engine>(config);
    plat::RenderConfig rc;
    rc.offscreen = true;
    rc.vsync = false;
    auto& renderer = engine->AddModule<plat::Renderer>(*engine, rc);
    auto gui = std::make_unique<plat::GuiRenderer>(*engine);
    renderer.AddOverlay(gui.get());
    plat::RegisterSynthClips();
    const SceneAssembly build = FindSceneAssembly("game");
    engine->scene().Load([&](plat::Scene& scene) { build(scene, SceneOptions{}); });
    engine->Frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    state.PauseTiming();
    renderer.RemoveOverlay(gui.get());
    gui.reset();
    engine.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}

void BM_ColdStart(benchmark::State& state) {
  const std::string folder = (std::filesystem::temp_directory_path() / ("burrowers-cold-start-" + std::to_string(::getpid()))).string();
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string exe = BURROWERS_EXE, a1 = "--offscreen", a2 = "--frames", a3 = "1", a4 = "--data-dir";
    char* argv[] = {exe.data(), a1.data(), a2.data(), a3.data(), a4.data(), const_cast<char*>(folder.c_str()), nullptr};
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not start and quit cleanly");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  posix_spawn_file_actions_destroy(&quiet);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_ColdStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
