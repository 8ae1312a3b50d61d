// A whole run of the game, headless on the driven clock (1/60 s a frame):
// 18 units on a full board launched into a level of one 16 x 24 terrain, from
// the start button until every body is home.
//
//   BM_FullRun18   realtime_x = simulated seconds / wall seconds of the run;
//                  cpu_realtime_x the same over the thread's CPU time (steadier
//                  on a busy machine); physics_ms and rest_ms split the wall
//                  time between the physics steps and everything else (the
//                  carve alone is measured in terrain_bench)
//
//   BM_ShippedRun/N  the same full board launched into shipped level N (the
//                    level files of assets/levels in name order, 1-based; the
//                    label names the file), headless, until the run is over;
//                    realtime_x = simulated seconds / the thread's CPU seconds;
//                    p50_ms, p99_ms, worst_ms = the thread's CPU time per frame;
//                    effects_made_in_run = combat effects instantiated mid-run
//                    because the level's effect pool ran dry (should be 0)
//
//   BM_CheckGeneratedLevel/N  the proof of generated level N before it is served (below)
//
// Run: game_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game_driver.h"
#include "app/level_preparer.h"
#include "app/level_proof.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/combat/effect_pool.h"
#include "gameplay/terrain/level_file.h"
#include "gameplay/terrain/level_templates.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "sdk/levels/level_manager.h"
#include "sdk/pools/spawn_pool_ref.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_manager.h"
#include "bench/bench_game.h"
#include "platform/pooling/spawn_pool.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kLevelName = "bench_16x24";

// 16 x 24 blocks of 0.4375 fill the 7 units between the side walls, from z = 2 to 12.5.
constexpr const char* kLevel = R"({
  "terrains": [ { "position": [-3.0, 0.0, 2.0], "blockSize": 0.4375, "resolutionX": 16, "resolutionY": 24,
                  "depth": 1.0, "simplifyEpsilonPercent": 2, "blockLayer": "Block" } ],
  "walls": [ { "position": [-3.25, 0.0, 7.25], "size": [0.5, 2.0, 11.5] },
             { "position": [4.25, 0.0, 7.25], "size": [0.5, 2.0, 11.5] },
             { "position": [0.5, 0.0, 12.75], "size": [8.0, 2.0, 0.5] } ]
})";

// Scene systems step in the order they were made: one made before the physics
// world and one after it bracket every physics step.
double gPhysicsSeconds = 0.0;
Clock::time_point gStepStart;
struct PhysicsClockStart final : plat::SceneSystem {
  explicit PhysicsClockStart(plat::Scene&) {}
  void FixedStep(float) override { gStepStart = Clock::now(); }
};
struct PhysicsClockStop final : plat::SceneSystem {
  explicit PhysicsClockStop(plat::Scene&) {}
  void FixedStep(float) override { gPhysicsSeconds += std::chrono::duration<double>(Clock::now() - gStepStart).count(); }
};

void BM_FullRun18(benchmark::State& state) {
  double simulated = 0.0, wall = 0.0, cpu = 0.0, physics = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::TempFolder folder;
    plat::EngineConfig config;
    config.fixedFrameSeconds = kFrame;
    config.seed = 1;
    config.app.persistentDataPath = folder.path;
    config.app.assetsPath = BURROWERS_ASSETS_DIR;
    auto engine = std::make_unique<plat::Engine>(config);
    engine->scene().System<PhysicsClockStart>();
    bench::FullBoard(3, 0).Save(plat::JoinPath(folder.path, Quenvo::SaveManager::filename));
    auto game = std::make_unique<GameDriver>(*engine);
    engine->scene().System<PhysicsClockStop>();

    auto digFx = engine->scene().FindNode("DigFxPool")->GetComponent<Quenvo::SpawnPoolRefSetter>()->spawnPoolRef;
    LevelTemplates::Register(LevelFile::Parse(kLevel, std::string(kLevelName) + ".json"), engine->templates(),
                             LevelAssets{digFx});
    auto settings = std::make_shared<Quenvo::LevelSettings>(*game->handles().levelManager->levelSettings);
    settings->simpleLevels = {Quenvo::SubLevel{{kLevelName}, Quenvo::LevelType::Normal}};
    game->handles().levelManager->levelSettings = settings;
    game->Frames(2);
    if (game->units().size() != 18 || !game->Start()) {
      state.SkipWithError("the board did not start with 18 units");
      break;
    }
    gPhysicsSeconds = 0.0;
    state.ResumeTiming();

    const auto start = Clock::now();
    const double cpuStart = bench::ThreadCpuSeconds();
    long frames = 0;
    while (!game->runEnded() && frames < 60 * 300) {
      engine->Frame();
      ++frames;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    cpu += bench::ThreadCpuSeconds() - cpuStart;

    state.PauseTiming();
    if (!game->runEnded()) {
      state.SkipWithError("the run did not end within 300 simulated seconds");
      break;
    }
    simulated += static_cast<double>(frames) * kFrame;
    wall += seconds;
    physics += gPhysicsSeconds;
    game.reset();
    engine.reset();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["realtime_x"] = wall > 0.0 ? simulated / wall : 0.0;
  state.counters["cpu_realtime_x"] = cpu > 0.0 ? simulated / cpu : 0.0;
  state.counters["sim_s"] = simulated / runs;
  state.counters["physics_ms"] = physics * 1000.0 / runs;
  state.counters["rest_ms"] = (wall - physics) * 1000.0 / runs;
}

BENCHMARK(BM_FullRun18)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ShippedRun(benchmark::State& state) {
  const std::vector<std::string> levels = bench::ShippedLevels();
  const auto index = static_cast<std::size_t>(state.range(0) - 1);
  if (index >= levels.size()) {
    state.SkipWithError("no such shipped level");
    return;
  }
  state.SetLabel(levels[index]);
  double simulated = 0.0, cpu = 0.0, digFxPeak = 0.0, digFxMade = 0.0, effectsMadeInRun = 0.0;
  std::vector<double> frameMs;
  for (auto _ : state) {
    bench::GameSession session(bench::FullBoard(3), false);
    session.PlayOnly(levels[index]);
    if (session.game->units().size() != 18 || !session.game->Start()) {
      state.SkipWithError("the board did not start with 18 units");
      return;
    }
    plat::SpawnPool* digFx = nullptr;
    if (plat::Node* n = session.engine->scene().FindNode("DigFxPool")) digFx = n->GetComponent<plat::SpawnPool>();
    frameMs.reserve(60 * 300);
    const double cpuStart = bench::ThreadCpuSeconds();
    double frameStart = cpuStart;
    long frames = 0;
    while (!session.game->runEnded() && frames < 60 * 300) {
      session.engine->Frame();
      const double frameEnd = bench::ThreadCpuSeconds();
      frameMs.push_back((frameEnd - frameStart) * 1e3);
      frameStart = frameEnd;
      ++frames;
      if (digFx) digFxPeak = std::max(digFxPeak, static_cast<double>(digFx->spawnedCount()));
    }
    const double spent = frameStart - cpuStart;
    if (digFx) digFxMade = std::max(digFxMade, static_cast<double>(digFx->spawnedCount() + digFx->availableCount()));
    if (EffectPool::Instance) effectsMadeInRun = std::max(effectsMadeInRun, static_cast<double>(EffectPool::Instance->madeOnDemand()));
    if (!session.game->runEnded()) {
      state.SkipWithError("the run did not end within 300 simulated seconds");
      return;
    }
    state.SetIterationTime(spent);
    cpu += spent;
    simulated += static_cast<double>(frames) * kFrame;
  }
  state.counters["realtime_x"] = cpu > 0.0 ? simulated / cpu : 0.0;
  state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
  // The thread's CPU time of each frame, clock to clock, so the frames add up
  // to the time realtime_x is taken from.
  state.counters["p50_ms"] = bench::Quantile(frameMs, 0.5);
  state.counters["p99_ms"] = bench::Quantile(frameMs, 0.99);
  state.counters["worst_ms"] = bench::Worst(frameMs);
  // Dig effects out at once at most, and made in all (more than the preload: the pool grew mid-run).
  state.counters["dig_fx_peak"] = digFxPeak;
  state.counters["dig_fx_made"] = digFxMade;
  // Combat effects (explosions, popups, death bursts, enemy shots) instantiated
  // mid-run because the level's pool ran dry: 0 when the warm-up was enough.
  state.counters["effects_made_in_run"] = effectsMadeInRun;
}
BENCHMARK(BM_ShippedRun)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (std::size_t i = 1; i <= bench::ShippedLevels().size(); ++i) b->Arg(static_cast<int>(i));
    })
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The check of one generated level, whole: every candidate it plays (a scene
// built in an engine of its own, the board arranged by dragging, a run to the
// end, for each proving seed) until one is kept. The board is nine units at
// shown level 3, three of each type. Levels 31 (normal), 34 (bonus), 35 (boss)
// and, for -1, the first generated level with gates and enemies (played for
// two seeds; the others once).
//   level          the level proved
//   candidates     candidates played before one was kept
//   cpu_ms         the proving thread's CPU time
void BM_CheckGeneratedLevel(benchmark::State& state) {
  auto level = static_cast<std::int32_t>(state.range(0));
  Quenvo::SaveContainer board;
  board.progression.tutorialStep = 4;
  for (int type = 0; type < 3; ++type)
    for (int i = 0; i < 3; ++i)
      board.progression.unitList.emplace_back(static_cast<float>(type * 2 - 2), static_cast<float>(i - 1), 2.f,
                                              static_cast<float>(type));
  const auto settings = std::make_shared<const Quenvo::LevelSettings>(
      Quenvo::LevelSettings::Load(plat::JoinPath(BURROWERS_ASSETS_DIR, "settings/level_settings.json")));
  const LevelPreparer road(BURROWERS_ASSETS_DIR, settings);
  if (level < 0)
    for (level = 31; LevelGenerator::Generate(road.KindOf(level), 0).gates.empty(); ++level) {
    }
  const GeneratedLevelKind kind = road.KindOf(level);
  double cpu = 0.0;
  int candidates = 0;
  bool won = true;
  for (auto _ : state) {
    const double cpuStart = bench::ThreadCpuSeconds();
    const LevelProof proof = LevelProver::Prove(kind, board, BURROWERS_ASSETS_DIR);
    cpu += bench::ThreadCpuSeconds() - cpuStart;
    candidates += proof.candidate + 1;
    won = won && proof.won;
  }
  if (!won) state.SkipWithError("a proof was not won");
  const double runs = static_cast<double>(state.iterations());
  state.counters["level"] = level;
  state.counters["candidates"] = candidates / runs;
  state.counters["cpu_ms"] = cpu * 1000.0 / runs;
}

BENCHMARK(BM_CheckGeneratedLevel)->Arg(31)->Arg(34)->Arg(35)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
