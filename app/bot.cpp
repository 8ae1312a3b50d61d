#include "app/bot.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "app/game_driver.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/units/unit.h"

namespace {

constexpr int kMaxPurchasesPerRun = 40;
constexpr std::size_t kBoardTiles = 18;

}  // namespace

std::string BotRunReport::Line() const {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "run=%d level=%d won=%d completion=%.3f gains=%.1f coins=%lld units=%d", run,
                level, won ? 1 : 0, completion, gains, static_cast<long long>(coins), units);
  return buffer;
}

Bot::Bot(GameDriver& driver, std::uint32_t seed) : game_(driver), random_(seed) {}

bool Bot::TryMergeOnce() {
  if (!game_.inputEnabled() || game_.runInProgress()) return false;
  const UnitsManager& board = game_.board();
  const std::vector<UnitState> units = game_.units();
  for (std::size_t i = 0; i < units.size(); ++i)
    for (std::size_t j = 0; j < units.size(); ++j) {
      if (i == j) continue;
      const UnitState& a = units[i];
      const UnitState& b = units[j];
      if (a.type != b.type || a.level != b.level || a.level >= UnitsManager::_levelMax) continue;
      // In the merge lesson only the lesson's unit may be picked up.
      if (board.step == 3 && board.unitToMergeTuto != game_.UnitOn(a.tile)) continue;
      const std::size_t before = units.size();
      game_.Drag(a.tile, b.tile);
      if (game_.units().size() < before) return true;
    }
  return false;
}

bool Bot::BuyCheapest() {
  const EnumUnitType types[] = {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight};
  if (game_.units().size() >= kBoardTiles) return false;
  // The cheapest type on offer; ties are broken by the seed.
  std::vector<EnumUnitType> offered;
  for (EnumUnitType t : types)
    if (game_.ButtonShown(t) && game_.price(t) <= game_.coins()) offered.push_back(t);
  if (offered.empty()) return false;
  std::shuffle(offered.begin(), offered.end(), random_);
  std::stable_sort(offered.begin(), offered.end(),
                   [this](EnumUnitType a, EnumUnitType b) { return game_.price(a) < game_.price(b); });
  const std::size_t before = game_.units().size();
  game_.Buy(offered.front());
  game_.Frames(2);
  return game_.units().size() > before;
}

void Bot::PrepareBoard() {
  const UnitsManager& board = game_.board();
  for (int n = 0; n < kMaxPurchasesPerRun; ++n) {
    // The merge lesson waits for its merge before anything else.
    if (board.step == 3 && board.unitToMergeTuto && !board.mergedFirstUnit) {
      if (!TryMergeOnce()) return;
      continue;
    }
    if (BuyCheapest()) continue;
    // A full board makes room by merging, then buys again.
    if (game_.units().size() < kBoardTiles || !TryMergeOnce()) return;
  }
}

BotRunReport Bot::PlayRun(int run) {
  BotRunReport report;
  report.run = run;
  game_.Frames(30);  // the overlays fade, the last purchase settles
  PrepareBoard();
  report.level = game_.level();
  if (game_.Start()) {
    report.played = game_.RunUntilEnded(kRunTimeout);
    report.won = game_.lastRunWon();
    report.completion = game_.completion();
    report.gains = game_.gains();
    game_.Frames(30);  // the end screen would count the gains up here
    game_.Collect();
    game_.Frames(2);
  }
  report.coins = game_.coins();
  report.units = static_cast<int>(game_.units().size());
  return report;
}

int RunBot(plat::Engine& engine, int runs, std::uint32_t seed, std::FILE* out) {
  std::unique_ptr<GameDriver> built;
  try {
    built = std::make_unique<GameDriver>(engine);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "burrowers: %s\n", e.what());
    return 1;
  }
  GameDriver& driver = *built;
  driver.Frames(1);
  Bot bot(driver, seed);
  for (int k = 1; k <= runs && !engine.quitRequested(); ++k) {
    const BotRunReport report = bot.PlayRun(k);
    std::fprintf(out, "%s\n", report.Line().c_str());
    std::fflush(out);
    if (!report.played) {
      std::fprintf(stderr, "burrowers: bot: run %d could not be played (no start button or no end within %.0f s)\n", k,
                   Bot::kRunTimeout);
      return 1;
    }
  }
  return 0;
}
