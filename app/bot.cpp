#include "app/bot.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "app/game_driver.h"
#include "app/lane_plan.h"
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

Bot::Bot(GameDriver& driver, std::uint32_t seed, BotStyle style) : game_(driver), random_(seed), style_(style) {}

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

namespace {

// The tutorial decides what may be pressed until its last step.
bool TutorialOver(const GameDriver& game) { return game.board().step >= 4 && game.level() > 2; }

}  // namespace

bool Bot::BuyAsPlayer() {
  if (game_.units().size() >= kBoardTiles) return false;
  const EnumUnitType types[] = {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight};
  const std::vector<UnitState> units = game_.units();
  const LaneGround ground = LaneGround::FromScene(game_);
  // Bodies dig, whatever their level: a new unit is worth the ground its best
  // free tile adds to what the board already digs, for its price.
  struct Offer {
    EnumUnitType type;
    int gain;
    double value;
  };
  std::vector<EnumUnitType> shown;
  for (EnumUnitType t : types)
    if (game_.ButtonShown(t)) shown.push_back(t);
  const std::vector<int> gains = LanePlan::GainsOfAdding(ground, units, shown);
  std::vector<Offer> offers;
  for (std::size_t i = 0; i < shown.size(); ++i)
    offers.push_back({shown[i], gains[i], static_cast<double>(gains[i]) / std::max(1, game_.price(shown[i]))});
  if (offers.empty()) return false;
  std::shuffle(offers.begin(), offers.end(), random_);
  std::stable_sort(offers.begin(), offers.end(), [this](const Offer& a, const Offer& b) {
    return a.value != b.value ? a.value > b.value : game_.price(a.type) < game_.price(b.type);
  });
  const Offer* choice = nullptr;
  for (const Offer& o : offers)
    if (game_.price(o.type) <= game_.coins()) {
      choice = &o;
      break;
    }
  if (!choice) return false;
  const Offer& best = offers.front();
  // Saving up pays better when the best offer is within one more level's pay
  // and worth half as much again as what the coins buy now.
  if (&best != choice && best.value > 1.5 * choice->value &&
      static_cast<float>(game_.price(best.type)) <= static_cast<float>(game_.coins()) + lastGains_)
    return false;
  // A unit that digs nothing new still pairs for a merge later; take the cheapest then.
  EnumUnitType type = choice->type;
  if (choice->gain == 0) {
    for (const Offer& o : offers)
      if (game_.price(o.type) <= game_.price(type)) type = o.type;
  }
  const std::size_t before = units.size();
  game_.Buy(type);
  game_.Frames(2);
  return game_.units().size() > before;
}

bool Bot::MergeForStones() {
  if (!game_.inputEnabled() || game_.runInProgress()) return false;
  const LaneGround ground = LaneGround::FromScene(game_);
  const std::vector<UnitState> units = game_.units();
  int strongest = 0;
  for (const UnitState& u : units) strongest = std::max(strongest, u.level + 1);
  // The softest stone nobody breaks yet, if a merge makes a unit that does.
  int wanted = 0;
  for (const LaneGround::Stone& s : ground.stones)
    if (s.hardness > strongest && (wanted == 0 || s.hardness < wanted)) wanted = s.hardness;
  if (wanted == 0) return false;
  // The strongest pair still short of it: merged, it comes a step nearer.
  const UnitState* first = nullptr;
  const UnitState* second = nullptr;
  for (std::size_t i = 0; i < units.size(); ++i)
    for (std::size_t j = i + 1; j < units.size(); ++j) {
      const UnitState& a = units[i];
      const UnitState& b = units[j];
      if (a.type != b.type || a.level != b.level || a.level >= UnitsManager::_levelMax) continue;
      if (a.level + 2 > wanted || (first && first->level >= a.level)) continue;
      first = &a;
      second = &b;
    }
  if (first) {
    const glm::ivec3 from = first->tile, to = second->tile;
    game_.Drag(from, to);
    return game_.units().size() < units.size();
  }
  return false;
}

void Bot::PrepareBoardAsPlayer() {
  // A stone nobody breaks is worth a merge when the tile it frees is bought again at once.
  while (game_.units().size() >= kBoardTiles && MergeForStones() && BuyAsPlayer()) {
  }
  // The units the board had keep the places their lanes want; new ones are
  // placed around them. The level that follows a win is proved with the board
  // as it stands at the start of a run, so a board that only grows digs at
  // least what the proof dug.
  Arrange(game_);
  const std::size_t kept = game_.units().size();
  for (int n = 0; n < kMaxPurchasesPerRun && BuyAsPlayer(); ++n) {
  }
  // Lost twice, a person makes the board stronger: a full board merges a pair
  // and fills the freed tile again. (Once may be bad luck; and a generated level
  // lost is proved again with the board that lost it.)
  for (int n = 0; lossStreak_ >= 2 && n < kMaxPurchasesPerRun && game_.units().size() >= kBoardTiles; ++n)
    if (!TryMergeOnce() || !BuyAsPlayer()) break;
  Arrange(game_, kept);
}

int Bot::Arrange(GameDriver& game, std::size_t keep) {
  if (!game.inputEnabled() || game.runInProgress()) return 0;
  const std::vector<UnitState> units = game.units();
  // Units change places through free tiles; a full board has none to spare.
  if (units.empty() || units.size() >= kBoardTiles) return 0;
  const std::vector<glm::ivec3> plan = LanePlan::Arrange(LaneGround::FromScene(game), units, keep);
  int moved = 0;
  std::vector<bool> done(units.size(), false);
  // Each pass moves the units whose planned tile is free; a unit in a ring of
  // units waiting for each other's tiles steps aside to a tile nobody wants.
  for (int pass = 0; pass < 2 * static_cast<int>(units.size()) + 2; ++pass) {
    bool progress = false;
    bool pending = false;
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (done[i]) continue;
      const std::vector<UnitState> now = game.units();
      const glm::ivec3 from = now[i].tile;
      if (from == plan[i]) {
        done[i] = true;
        continue;
      }
      pending = true;
      if (game.UnitOn(plan[i])) continue;
      game.Drag(from, plan[i]);
      ++moved;
      progress = true;
      if (game.units().size() != units.size()) return moved;  // a merge after all: the plan is stale
      done[i] = game.units()[i].tile == plan[i];
    }
    if (!pending) break;
    if (!progress) {
      // Step aside: the first waiting unit goes to a tile no plan holds.
      for (std::size_t i = 0; i < units.size(); ++i) {
        if (done[i]) continue;
        for (int x = UnitsManager::minX; x <= UnitsManager::maxX && !progress; ++x)
          for (int z = UnitsManager::minZ; z <= UnitsManager::maxZ && !progress; ++z) {
            const glm::ivec3 t(x, 0, z);
            if (game.UnitOn(t) || std::find(plan.begin(), plan.end(), t) != plan.end()) continue;
            game.Drag(game.units()[i].tile, t);
            ++moved;
            progress = true;
            if (game.units().size() != units.size()) return moved;
          }
        break;
      }
      if (!progress) break;
    }
  }
  return moved;
}

BotRunReport Bot::PlayRun(int run) {
  BotRunReport report;
  report.run = run;
  game_.Frames(30);  // the overlays fade, the last purchase settles
  if (style_ == BotStyle::Player && TutorialOver(game_))
    PrepareBoardAsPlayer();
  else
    PrepareBoard();
  report.level = game_.level();
  if (game_.Start()) {
    report.played = game_.RunUntilEnded(kRunTimeout);
    report.won = game_.lastRunWon();
    report.completion = game_.completion();
    report.gains = game_.gains();
    lastGains_ = report.gains;
    lossStreak_ = report.won ? 0 : lossStreak_ + 1;
    game_.Frames(30);  // the end screen would count the gains up here
    game_.Collect();
    game_.Frames(2);
  }
  report.coins = game_.coins();
  report.units = static_cast<int>(game_.units().size());
  return report;
}

int RunBot(plat::Engine& engine, int runs, std::uint32_t seed, std::FILE* out, BotStyle style) {
  std::unique_ptr<GameDriver> built;
  try {
    built = std::make_unique<GameDriver>(engine);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "burrowers: %s\n", e.what());
    return 1;
  }
  GameDriver& driver = *built;
  // The bot leaves as the app does, so its last save is on disk when it returns.
  struct QuitOnReturn {
    plat::Engine& engine;
    ~QuitOnReturn() { engine.NotifyQuit(); }
  } quit{engine};
  driver.Frames(1);
  Bot bot(driver, seed, style);
  // For the road's measuring script: the coins and the cheapest price a level starts with.
  const bool detail = std::getenv("BURROWERS_BOT_DETAIL") != nullptr;
  for (int k = 1; k <= runs && !engine.quitRequested(); ++k) {
    if (detail) {
      const std::int32_t cheapest = std::min({driver.price(EnumUnitType::DiagLeft), driver.price(EnumUnitType::Straight),
                                              driver.price(EnumUnitType::DiagRight)});
      std::fprintf(out, "# run=%d level=%d coins=%lld cheapest=%d\n", k, driver.level(),
                   static_cast<long long>(driver.coins()), cheapest);
    }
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
