// The process is killed after every action of a sequence played through the
// real buttons and the finger: the save file is taken as the kill leaves it
// (whatever the writer had finished), a fresh game is started from it, and
// that game must be one the player can go on with: the file reads without a
// mend, the board's units are whole (model, animator, bomb where the template
// has one), the coins are what was spent and earned, the level exists. The
// sequence then goes on in the relaunched game, so every cut is taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/screens_driver.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/toggle.h"
#include "tests/app/game_fixture.h"

namespace {

using Quenvo::SaveManager;

enum class Act { BuyLeft, BuyStraight, BuyRight, Merge, Place, Win, Lose, Collect, Sound, Vibration };

const char* Name(Act a) {
  switch (a) {
    case Act::BuyLeft: return "buy left";
    case Act::BuyStraight: return "buy straight";
    case Act::BuyRight: return "buy right";
    case Act::Merge: return "merge";
    case Act::Place: return "place";
    case Act::Win: return "win";
    case Act::Lose: return "lose";
    case Act::Collect: return "collect";
    case Act::Sound: return "sound";
    case Act::Vibration: return "vibration";
  }
  return "?";
}

struct Sequence {
  const char* name;
  Quenvo::SaveContainer start;
  std::vector<Act> acts;
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class KilledBetweenActions : public GameTest, public ::testing::WithParamInterface<Sequence> {
 protected:
  // What the player has once an action is over, to be found again after the kill.
  struct Held {
    std::int64_t coins;
    std::int32_t level;
    std::vector<glm::vec4> units;
  };
  Held Now() { return {game().coins(), game().level(), game().savedUnits()}; }

  bool Do(Act a) {
    switch (a) {
      case Act::BuyLeft: return game().BuyDiagLeft();
      case Act::BuyStraight: return game().BuyStraight();
      case Act::BuyRight: return game().BuyDiagRight();
      case Act::Merge: {
        const std::vector<UnitState> u = game().units();
        for (std::size_t i = 0; i < u.size(); ++i)
          for (std::size_t j = 0; j < u.size(); ++j)
            if (i != j && u[i].type == u[j].type && u[i].level == u[j].level) {
              game().Drag(u[i].tile, u[j].tile);
              return game().units().size() == u.size() - 1;
            }
        return false;
      }
      case Act::Place: {
        const std::vector<UnitState> u = game().units();
        for (int x = 3; x >= -2; --x)
          for (int z = 1; z >= -1; --z) {
            const glm::ivec3 tile(x, 0, z);
            if (!game().UnitOn(tile)) {
              game().Drag(u.front().tile, tile);
              return game().UnitOn(tile) != nullptr;
            }
          }
        return false;
      }
      case Act::Win:
      case Act::Lose:
        Decide(a == Act::Win);
        if (!game().Start()) return false;
        return game().RunUntilEnded(60.0) && game().lastRunWon() == (a == Act::Win);
      case Act::Collect: {
        const bool collected = game().Collect();
        game().Frames(40);
        return collected;
      }
      case Act::Sound:
      case Act::Vibration: {
        if (!ScreensDriver::PressNamed(engine(), "ButtonSettings")) return false;
        plat::Node* n = engine().scene().FindNode(a == Act::Sound ? "ToggleSound" : "ToggleVibration");
        if (!n || !ScreensDriver::Press(engine(), n->GetComponent<plat::Toggle>())) return false;
        if (!ScreensDriver::PressNamed(engine(), "ButtonSettingsClose")) return false;
        // A switch is saved throttled: it is on disk once the throttle's interval is over.
        game().Run(SaveManager::delayBetweenSaves + 0.5);
        return true;
      }
    }
    return false;
  }

  // The kill: the writer's finished work is what is on disk; then a fresh start from it.
  void KillAndRelaunch() {
    SaveManager::Flush();
    game().Restart();
    game().Frames(2);
  }

  void ExpectWhole(const Held& before) {
    EXPECT_TRUE(SaveManager::lastRepairs.empty()) << SaveManager::lastLaunchLog;
    EXPECT_EQ(SaveManager::problem, Quenvo::SaveProblem::None);
    ASSERT_NE(game().currentLevel(), nullptr) << "no level built";
    // Something to do: the start button, or during the lessons a purchase the wallet pays.
    bool canBuy = false;
    for (EnumUnitType t : {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight})
      canBuy = canBuy || (game().ButtonShown(t) && game().coins() >= game().price(t));
    EXPECT_TRUE(game().StartShown() || canBuy) << "a dead end";
    EXPECT_EQ(game().level(), before.level);
    EXPECT_EQ(game().coins(), before.coins);
    EXPECT_EQ(game().savedUnits(), before.units);
    ASSERT_FALSE(game().board().unitList.empty());
    for (const Unit* unit : game().board().unitList) {
      ASSERT_NE(unit->_unitModel, nullptr);
      EXPECT_NE(unit->_unitModel->Animator(), nullptr);
      if (unit->_unitModel->bomber) {
        EXPECT_NE(unit->_unitModel->_bomb, nullptr);
      }
      EXPECT_FALSE(unit->node().IsDestroyed());
    }
  }
};

TEST_P(KilledBetweenActions, EveryCutLeavesAGameThatGoesOn) {
  const Sequence& s = GetParam();
  LaunchWith(s.start);
  for (std::size_t i = 0; i < s.acts.size(); ++i) {
    const Act a = s.acts[i];
    SCOPED_TRACE(std::to_string(i) + ": " + Name(a));
    ASSERT_TRUE(Do(a)) << "the action could not be done";
    const bool atEndScreen = a == Act::Win || a == Act::Lose;
    Held held = Now();
    const bool soundsOn = SaveManager::saveContainer->settings.isSoundsOn;
    const bool vibrationsOn = SaveManager::saveContainer->settings.isVibrationsOn;
    KillAndRelaunch();
    ExpectWhole(held);
    if (a == Act::Sound || a == Act::Vibration) {
      EXPECT_EQ(SaveManager::saveContainer->settings.isSoundsOn, soundsOn) << "the switch was lost";
      EXPECT_EQ(SaveManager::saveContainer->settings.isVibrationsOn, vibrationsOn) << "the switch was lost";
    }
    if (HasFatalFailure()) return;
    // The relaunched game stands where the end screen would have led.
    if (atEndScreen && i + 1 < s.acts.size() && s.acts[i + 1] == Act::Collect) ++i;
  }
}


const Sequence kSequences[] = {
    {"FirstLaunch", Quenvo::SaveContainer{}, {Act::Lose, Act::Collect, Act::BuyRight, Act::Win, Act::Collect}},
    {"BuyMergePlaceWin",
     PastTutorial(2000, {Record(0, 0, 0, EnumUnitType::Straight)}),
     {Act::BuyStraight, Act::Merge, Act::BuyLeft, Act::Place, Act::Win, Act::Collect, Act::BuyRight}},
    {"SettingsBetweenRuns",
     PastTutorial(600, {Record(0, 0, 1, EnumUnitType::DiagLeft), Record(1, 0, 0, EnumUnitType::DiagRight)}, 5),
     {Act::Sound, Act::Lose, Act::Collect, Act::Vibration, Act::Sound, Act::Win, Act::Collect}},
    {"ABomberBoard",
     PastTutorial(5000, {Record(0, 0, 4, EnumUnitType::Straight), Record(-1, 0, 4, EnumUnitType::Straight),
                   Record(2, 1, 3, EnumUnitType::DiagLeft)}, 12),
     {Act::Merge, Act::Win, Act::Collect, Act::BuyLeft, Act::Lose, Act::Collect}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, KilledBetweenActions, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

}  // namespace
