// What the limits on outside input cost at their edge:
//   BM_BuildLevelOfBlocks/N    parse a level file of one terrain of N blocks
//                              (a square grid) and instantiate it, headless:
//                              the blocks, their meshes and trigger boxes.
//                              The level file's block cap is set from this.
//   BM_LaunchOnACrowdedSave/N  a launch of the game scene on a save holding N
//                              unit records, to its first frame, headless.
//
// Run: hostile_input_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_driver.h"
#include "gameplay/terrain/level_file.h"
#include "gameplay/terrain/level_templates.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_manager.h"
#include "sdk/sdk_setup.h"

namespace {

std::string Folder() {
  return (std::filesystem::temp_directory_path() / ("burrowers-hostile-bench-" + std::to_string(::getpid()))).string();
}

std::unique_ptr<plat::Engine> MakeEngine(const std::string& folder) {
  plat::EngineConfig config;
  config.fixedFrameSeconds = 1.0 / 60.0;
  config.seed = 1;
  config.app.persistentDataPath = folder;
  config.app.assetsPath = BURROWERS_ASSETS_DIR;
  return std::make_unique<plat::Engine>(config);
}

void BM_BuildLevelOfBlocks(benchmark::State& state) {
  // 64 columns and as many rows as make exactly N blocks (a square grid would
  // round past the level's cap and be refused).
  constexpr int kColumns = 64;
  const auto rows = static_cast<int>(state.range(0) / kColumns);
  const std::string json = R"({"terrains": [{"position": [-10, 0, 4], "blockSize": 0.25, "resolutionX": )" +
                           std::to_string(kColumns) + R"(, "resolutionY": )" + std::to_string(rows) +
                           R"(, "simplifyEpsilonPercent": 2, "blockLayer": "Block"}]})";
  const std::string folder = Folder();
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = MakeEngine(folder);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    LevelTemplates::Register(LevelFile::Parse(json, "bench_blocks.json"), engine->templates());
    plat::Node* root = plat::Instantiate(plat::TemplateRef{"bench_blocks"});
    benchmark::DoNotOptimize(root);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["blocks"] = kColumns * rows;
  std::filesystem::remove_all(folder);
}

void BM_LaunchOnACrowdedSave(benchmark::State& state) {
  const std::string folder = Folder();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Quenvo::SdkStatics::Reset();
    Quenvo::SaveContainer save;
    save.progression.tutorialStep = 4;
    save.progression.level = 3;
    for (long i = 0; i < state.range(0); ++i)
      save.progression.unitList.push_back({static_cast<float>(i % 7 - 2), static_cast<float>(i % 4 - 1), 0.f, 1.f});
    save.Save(plat::JoinPath(folder, Quenvo::SaveManager::filename));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    auto engine = MakeEngine(folder);
    auto game = std::make_unique<GameDriver>(*engine);
    game->Frames(1);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    game.reset();
    engine.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_BuildLevelOfBlocks)->Arg(1024)->Arg(4096)->Arg(8192)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchOnACrowdedSave)->Arg(5000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
