// A player can quit, be killed or switch apps between any two actions. The
// game is played from a first launch through the real buttons and the finger;
// it is left (quit: the save on quit; kill: no save at all) between every two
// actions of the first two levels and at seeded moments after that, started
// again from the file, and must then be a game that can go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "gameplay/board/units_manager.h"
#include "gameplay/units/unit.h"
#include "tests/app/game_fixture.h"

namespace {

enum class Leave { Quit, Kill };

constexpr EnumUnitType kTypes[] = {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight};
constexpr int kLevelMax = 6;

class RelaunchPlayer : public GameTest {
 protected:
  // --- The player: one action at a time, what a person would do next ---------------

  // Two units of one type and level, the first the one to lift (the lesson's
  // unit during the merge lesson, the only one that may move then).
  bool FindMerge(glm::ivec3& from, glm::ivec3& to) {
    const std::vector<UnitState> units = game().units();
    const Unit* lesson = game().board().step == 3 ? game().board().unitToMergeTuto : nullptr;
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (lesson && game().UnitOn(units[i].tile) != lesson) continue;
      for (std::size_t j = 0; j < units.size(); ++j)
        if (i != j && units[i].type == units[j].type && units[i].level == units[j].level && units[i].level < kLevelMax) {
          from = units[i].tile;
          to = units[j].tile;
          return true;
        }
    }
    return false;
  }
  bool CanMerge() {
    glm::ivec3 a, b;
    return game().inputEnabled() && FindMerge(a, b);
  }
  bool BoardFull() { return game().units().size() >= 18; }
  bool CanBuy(EnumUnitType t) { return game().ButtonShown(t) && game().coins() >= game().price(t) && !BoardFull(); }
  bool WayForward() {
    if (game().StartShown() || CanMerge()) return true;
    return std::any_of(std::begin(kTypes), std::end(kTypes), [this](EnumUnitType t) { return CanBuy(t); });
  }

  // One action; false when the player has nothing to do (a dead end).
  bool Act() {
    if (game().runEnded()) {
      if (!game().Collect()) return false;
      game().Frames(40);
      return true;
    }
    if (game().runInProgress()) return game().RunUntilEnded(60.0);
    glm::ivec3 from, to;
    if (game().inputEnabled() && FindMerge(from, to)) {
      const std::size_t before = game().units().size();
      game().Drag(from, to);
      if (game().units().size() < before) return true;
    }
    for (EnumUnitType t : kTypes)
      if (CanBuy(t)) {
        const std::size_t before = game().units().size();
        if (game().Buy(t) && game().units().size() > before) return true;
      }
    if (game().StartShown()) {
      if (!game().Start()) return false;
      // Through the countdown, if any, into the run.
      for (int i = 0; i < 600 && !game().runInProgress() && !game().runEnded(); ++i) game().Frames(1);
      return game().runInProgress() || game().runEnded();
    }
    return false;
  }

  // --- Leaving and coming back ---------------------------------------------------------

  std::int32_t SavedLevel() {
    std::unique_ptr<Quenvo::SaveContainer> file;
    return OnDisk(file).progression.level;
  }

  void LeaveAndRelaunch(Leave how, const std::string& where) {
    SCOPED_TRACE(where + (how == Leave::Quit ? " (quit)" : " (killed)"));
    highWater_ = std::max(highWater_, SavedLevel());
    if (how == Leave::Quit) engine().NotifyQuit();
    game().Restart();
    game().Frames(2);
    ExpectResumable();
  }

  void ExpectResumable() {
    std::unique_ptr<Quenvo::SaveContainer> file;
    ASSERT_NO_THROW(OnDisk(file));
    ASSERT_TRUE(file) << "the save does not load";
    const auto& p = file->progression;
    EXPECT_GE(p.coins, 0);
    EXPECT_GE(game().coins(), 0);
    EXPECT_GE(p.level, highWater_) << "the player's level went back";
    // The board stands as the file says.
    std::vector<glm::vec4> board;
    for (const UnitState& u : game().units())
      board.emplace_back(static_cast<float>(u.tile.x), static_cast<float>(u.tile.z), static_cast<float>(u.level),
                         static_cast<float>(u.type));
    EXPECT_EQ(board, p.unitList);
    // No two units share a tile.
    std::vector<UnitState> units = game().units();
    for (std::size_t i = 0; i < units.size(); ++i)
      for (std::size_t j = i + 1; j < units.size(); ++j) EXPECT_NE(units[i].tile, units[j].tile);
    EXPECT_TRUE(WayForward()) << "dead end: step " << p.tutorialStep << ", level " << p.level << ", coins " << p.coins
                              << ", units " << units.size() << ", start " << game().StartShown();
  }

  // Plays on until the saved level reaches `level`; false on a dead end or when it takes too long.
  bool PlayTo(std::int32_t level, int maxActions) {
    for (int i = 0; i < maxActions; ++i) {
      if (SavedLevel() >= level) return true;
      if (!Act()) return false;
      EXPECT_GE(game().coins(), 0);
    }
    return SavedLevel() >= level;
  }

  std::int32_t highWater_ = 1;
};

// --- Between every two actions of the first two levels ---------------------------------

struct Cut {
  int actions;  // actions played before leaving
  Leave how;
};

void PrintTo(const Cut& cut, std::ostream* os) {
  *os << (cut.how == Leave::Quit ? "quit" : "killed") << " after " << cut.actions << " actions";
}

class RelaunchInTheLessons : public RelaunchPlayer, public ::testing::WithParamInterface<Cut> {};

TEST_P(RelaunchInTheLessons, TheGameGoesOnToLevelThree) {
  const Cut cut = GetParam();
  for (int i = 0; i < cut.actions; ++i) {
    if (SavedLevel() >= 3) GTEST_SKIP() << "the first two levels took fewer actions";
    ASSERT_TRUE(Act()) << "dead end before leaving, at action " << i;
  }
  LeaveAndRelaunch(cut.how, "after " + std::to_string(cut.actions) + " actions");
  if (HasFatalFailure() || HasNonfatalFailure()) return;
  EXPECT_TRUE(PlayTo(3, 80)) << "level " << game().level() << ", step " << game().tutorialStep();
}

std::vector<Cut> EveryCut() {
  std::vector<Cut> cuts;
  for (int n = 0; n <= 16; ++n)
    for (Leave how : {Leave::Quit, Leave::Kill}) cuts.push_back({n, how});
  return cuts;
}

INSTANTIATE_TEST_SUITE_P(EveryAction, RelaunchInTheLessons, ::testing::ValuesIn(EveryCut()),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                           return std::string(info.param.how == Leave::Quit ? "Quit" : "Kill") + "After" +
                                  std::to_string(info.param.actions);
                         });

// The case a player met: lost first run, the lesson's purchase, quit before the next run.
TEST_F(RelaunchPlayer, QuittingAfterTheFirstLessonsPurchaseKeepsStartAndTheCoins) {
  PlayRun(false);
  const std::int64_t coinsBefore = game().coins();
  ASSERT_TRUE(game().BuyDiagRight());
  const std::int64_t coinsAfter = game().coins();
  ASSERT_LT(coinsAfter, coinsBefore);
  for (int launch = 0; launch < 3; ++launch) {
    LeaveAndRelaunch(launch == 1 ? Leave::Kill : Leave::Quit, "relaunch " + std::to_string(launch));
    EXPECT_TRUE(game().StartShown());
    EXPECT_EQ(game().coins(), coinsAfter) << "charged again";
    EXPECT_EQ(game().units().size(), 2u);
  }
}

// --- At seeded moments through level five, runs included ------------------------------

class RelaunchLater : public RelaunchPlayer, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RelaunchLater, SeededLeavesOnTheWayToLevelFive) {
  std::mt19937 random(GetParam());
  int relaunches = 0;
  for (int action = 0; action < 160 && SavedLevel() < 5; ++action) {
    const bool midRun = game().runInProgress();
    if (midRun && random() % 3 == 0) {
      // Somewhere inside the run, not only between actions.
      game().Frames(static_cast<int>(random() % 240));
      if (game().runInProgress()) {
        LeaveAndRelaunch(random() % 2 ? Leave::Quit : Leave::Kill, "mid-run at action " + std::to_string(action));
        ++relaunches;
        if (HasFailure()) return;
        continue;
      }
    }
    if (random() % 4 == 0) {
      LeaveAndRelaunch(random() % 2 ? Leave::Quit : Leave::Kill, "at action " + std::to_string(action));
      ++relaunches;
      if (HasFailure()) return;
    }
    ASSERT_TRUE(Act()) << "dead end at action " << action;
    if (game().runInProgress()) continue;  // a run was started: the next turn may leave inside it
  }
  EXPECT_GE(SavedLevel(), 5);
  EXPECT_GT(relaunches, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RelaunchLater, ::testing::Values(1u, 2u, 3u));

}  // namespace
