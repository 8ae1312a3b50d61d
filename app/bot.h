#pragma once
// Bot: plays the game on its own through the game driver, the way a patient
// player would: fill the board with what the coins allow (more bodies dig
// more ground), merge equal units when the board is full or the lesson asks
// for it, press start, wait for every body to come home, collect.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

class GameDriver;
namespace plat {
class Engine;
}

struct BotRunReport {
  int run = 0;
  std::int32_t level = 0;  // the level played
  bool won = false;
  float completion = 0.f;
  float gains = 0.f;
  std::int64_t coins = 0;  // after collecting
  int units = 0;
  bool played = false;  // false when the board offered no way to start

  // "run=K level=L won=0|1 completion=F gains=G coins=C units=U"
  std::string Line() const;
};

class Bot {
 public:
  Bot(GameDriver& driver, std::uint32_t seed);

  // One run from the board's editing state to the collected gains.
  BotRunReport PlayRun(int run);

  // Longest a run may take before the bot gives up on it, simulated seconds.
  static constexpr double kRunTimeout = 180.0;

 private:
  bool TryMergeOnce();
  bool BuyCheapest();
  void PrepareBoard();
  GameDriver& game_;
  std::mt19937 random_;
};

// `burrowers --bot RUNS`: plays RUNS runs in the engine's game scene, one line per run to `out`.
// Returns the process exit status.
int RunBot(plat::Engine& engine, int runs, std::uint32_t seed, std::FILE* out);
