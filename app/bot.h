#pragma once
// Bot: plays the game on its own through the game driver, pressing the real
// buttons and dragging through the real touch path.
//
// Two styles. The simple one fills the board with what the coins allow (more
// bodies dig more ground), merges equal units only when the board is full or
// the lesson asks for it, and never moves a unit. The player style plays like
// a person: it buys the unit whose lane adds the most undug ground for its
// price, keeps its coins when a much better buy is within one level's pay,
// merges equal units when the board is full or a merged unit breaks a stone
// nobody breaks yet (a body digs the same at every level), and before each run
// moves its units to the tiles whose lanes dig the most ground.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

class GameDriver;

enum class BotStyle { Simple, Player };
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
  Bot(GameDriver& driver, std::uint32_t seed, BotStyle style = BotStyle::Player);

  // One run from the board's editing state to the collected gains.
  BotRunReport PlayRun(int run);

  // Longest a run may take before the bot gives up on it, simulated seconds.
  static constexpr double kRunTimeout = 180.0;

  // The player's arrangement: moves units (by dragging them) to the tiles whose
  // lanes dig the most; the first `keep` units of the board stay where they
  // are. Returns the number of units moved.
  static int Arrange(GameDriver& game, std::size_t keep = 0);

 private:
  bool TryMergeOnce();
  bool BuyCheapest();
  void PrepareBoard();
  void PrepareBoardAsPlayer();
  bool BuyAsPlayer();
  bool MergeForStones();
  GameDriver& game_;
  std::mt19937 random_;
  BotStyle style_;
  float lastGains_ = 0.f;
  int lossStreak_ = 0;
};

// `burrowers --bot RUNS`: plays RUNS runs in the engine's game scene, one line per run to `out`.
// Returns the process exit status.
int RunBot(plat::Engine& engine, int runs, std::uint32_t seed, std::FILE* out, BotStyle style = BotStyle::Player);
