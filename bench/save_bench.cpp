// What a save costs the frame it is asked in:
//   BM_SaveOnMainThread  the main thread's wall time inside SaveManager::Save(true)
//                        on a progressed game (level 12, a full board of 18
//                        units, raised prices), headless, with the save folder
//                        on the machine's temporary folder. Counters: p50_us,
//                        p99_us and worst_us over the iterations. Saves come a
//                        few seconds apart in play, so the writer is left to
//                        finish between two samples, outside the timing.
//   BM_SaveWrittenInline the same with the inline writer (the browser's, which
//                        has no threads): the whole write on the main thread,
//                        as every save was before the background writer.
//
// Run: save_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/bench_game.h"
#include "sdk/save/inline_save_writer.h"
#include "sdk/save/save_manager.h"

namespace {

Quenvo::SaveContainer ProgressedGame() {
  Quenvo::SaveContainer save = bench::FullBoard(12);
  save.progression.coins = 48'215;
  save.progression.highScore = 0;
  save.progression.diagLeftPrice = 1'847;
  save.progression.straightPrice = 2'401;
  save.progression.diagRightPrice = 1'421;
  save.progression.timePlayed = 5'431.27f;
  save.progression.levelDuration = 41.9f;
  save.settings.isSoundsOn = false;
  return save;
}

void MeasureSaves(benchmark::State& state, bool inlineWriter) {
  bench::GameSession session(ProgressedGame(), false);
  session.game->Frames(3);
  if (inlineWriter) Quenvo::SaveManager::UseWriter(std::make_unique<Quenvo::InlineSaveWriter>());
  std::vector<double> samples;
  samples.reserve(4096);
  for (auto _ : state) {
    // Something changed since the last save, as after a buy or a merge.
    Quenvo::SaveManager::saveContainer->progression.coins += 1;
    const auto start = std::chrono::steady_clock::now();
    Quenvo::SaveManager::Save(true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1e6);
    state.PauseTiming();
    Quenvo::SaveManager::Flush();
    state.ResumeTiming();
  }
  if (Quenvo::SaveManager::problem != Quenvo::SaveProblem::None) state.SkipWithError("a save was refused");
  state.counters["p50_us"] = bench::Quantile(samples, 0.5);
  state.counters["p99_us"] = bench::Quantile(samples, 0.99);
  state.counters["worst_us"] = bench::Worst(samples);
  state.counters["bytes"] = static_cast<double>(Quenvo::SaveManager::saveContainer->ToXml().size());
}

void BM_SaveOnMainThread(benchmark::State& state) { MeasureSaves(state, false); }
void BM_SaveWrittenInline(benchmark::State& state) { MeasureSaves(state, true); }
BENCHMARK(BM_SaveOnMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SaveWrittenInline)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
