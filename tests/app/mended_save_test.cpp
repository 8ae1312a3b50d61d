// A save file that parses but holds values the game cannot use: the game
// starts on it, mends each such value, says so in one log line and one notice,
// keeps the file as it was beside it, and the player can go on. Each case is a
// file as a hand edit or a damaged disk could leave it, read by the real
// launch.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/board/units_manager.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "sdk/save/save_file.h"
#include "ui/notice_banner.h"
#include "tests/app/game_fixture.h"
#include "tests/support/read_file.h"

namespace {

using Quenvo::SaveContainer;
using Quenvo::SaveManager;
using Quenvo::SaveProblem;
namespace fs = std::filesystem;

std::string Document(const std::string& progression, const std::string& settings = "") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SaveContainer>\n  <appVersion>0.1</appVersion>\n"
         "  <settings>" + settings + "</settings>\n  <progression>" + progression +
         "</progression>\n</SaveContainer>";
}
std::string UnitXml(const char* x, const char* z, const char* level, const char* type) {
  return std::string("<Vector4><x>") + x + "</x><y>" + z + "</y><z>" + level + "</z><w>" + type + "</w></Vector4>";
}

class MendedSave : public GameTest {
 protected:
  std::string savePath() { return plat::JoinPath(dataDir(), SaveManager::filename); }
  void LaunchOn(const std::string& contents) {
    SaveManager::Flush();
    std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << contents;
    game().Restart();
    game().Frames(2);
  }
  // The board stands, every unit a whole one, and there is something to do.
  void ExpectPlayable() {
    ASSERT_FALSE(game().units().empty()) << "an empty board";
    for (const Unit* unit : game().board().unitList) {
      ASSERT_NE(unit->_unitModel, nullptr);
      EXPECT_NE(unit->_unitModel->Animator(), nullptr);
    }
    EXPECT_NE(game().currentLevel(), nullptr);
    EXPECT_TRUE(game().StartShown());
    Decide(true);
    ASSERT_TRUE(game().Start());
    ASSERT_TRUE(game().RunUntilEnded(60.0));
    ASSERT_TRUE(game().Collect());
  }
};

TEST_F(MendedSave, EachDamagedValueIsMendedToldAndTheFileAsItWasKept) {
  struct Case {
    const char* what;
    std::string file;
    std::int64_t coins;
    std::int32_t level;
    std::size_t units;
    bool soundsOn;
    const char* logged;  // a part of the log line
  };
  const std::string twoUnits = "<unitList>" + UnitXml("0", "0", "2", "1") + UnitXml("1", "0", "0", "0") + "</unitList>";
  const Case cases[] = {
      {"a level that is not a number costs only the level", Document("<coins>500</coins><level>ten</level>" + twoUnits),
       500, 1, 2, true, "progression.level: \"ten\" is not a value of its type"},
      {"a coin count past 64 bits", Document("<coins>99999999999999999999</coins><level>4</level>" + twoUnits), 0, 4, 2,
       true, "progression.coins"},
      {"negative coins and prices, play time not finite",
       Document("<coins>-5</coins><level>6</level><timePlayed>INF</timePlayed><straightPrice>-100</straightPrice>" +
                twoUnits),
       0, 6, 2, true, "progression.straightPrice: -100 is out of range, set to 50"},
      {"a switch that is neither true nor false", Document("<coins>70</coins>" + twoUnits, "<isSoundsOn>maybe</isSoundsOn>"),
       70, 1, 2, true, "settings.isSoundsOn"},
      {"a unit's level that is not a number",
       Document("<coins>70</coins><level>3</level><unitList>" + UnitXml("0", "0", "x", "1") + "</unitList>"), 70, 3, 1, true,
       "progression.unitList[0].z"},
      // Only units of a type the game does not know: the board still gets its first unit.
      {"a board of unknown units and no coins",
       Document("<coins>0</coins><level>5</level><tutorialStep>4</tutorialStep><unitList>" + UnitXml("0", "0", "1", "3") +
                UnitXml("1", "0", "1", "7") + "</unitList>"),
       0, 5, 1, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(savePath() + ".corrupt");
    LaunchOn(c.file);
    EXPECT_EQ(game().coins(), c.coins);
    EXPECT_EQ(game().level(), c.level);
    EXPECT_EQ(game().units().size(), c.units);
    EXPECT_EQ(SaveManager::saveContainer->settings.isSoundsOn, c.soundsOn);
    if (c.logged) {
      EXPECT_NE(SaveManager::lastLaunchLog.find(c.logged), std::string::npos) << SaveManager::lastLaunchLog;
      EXPECT_EQ(SaveManager::lastLaunchLog.find('\n'), std::string::npos) << "one line";
      EXPECT_EQ(SaveManager::lastRepairedFileKeptAt, savePath() + ".corrupt");
      EXPECT_EQ(testsupport::ReadFile(savePath() + ".corrupt"), c.file) << "the file as it was";
      const plat::Node* banner = engine().scene().FindNode("NoticeBanner");
      ASSERT_NE(banner, nullptr);
      EXPECT_EQ(banner->GetComponent<Quenvo::NoticeBanner>()->text(),
                "Your saved game had damaged values; they were mended and a copy was kept");
      // The mended record replaced the damaged one at once.
      SaveManager::Flush();
      std::vector<std::string> again;
      ASSERT_TRUE(SaveContainer::Load(savePath(), &again));
      EXPECT_TRUE(again.empty()) << again.front();
    } else {
      EXPECT_TRUE(SaveManager::lastRepairs.empty());
      EXPECT_FALSE(fs::exists(savePath() + ".corrupt"));
    }
    ExpectPlayable();
  }
}

TEST_F(MendedSave, ALaunchAfterAKillReadsTheMendedFileAndKeepsNoSecondCopy) {
  const std::string damaged = Document("<coins>-1</coins><level>8</level><unitList>" + UnitXml("0", "0", "0", "1") + "</unitList>");
  LaunchOn(damaged);
  ASSERT_FALSE(SaveManager::lastRepairs.empty());
  SaveManager::Flush();
  game().Restart();  // killed: nothing more written
  game().Frames(2);
  EXPECT_TRUE(SaveManager::lastRepairs.empty());
  EXPECT_FALSE(fs::exists(savePath() + ".corrupt.1"));
  EXPECT_EQ(testsupport::ReadFile(savePath() + ".corrupt"), damaged);
  EXPECT_EQ(game().level(), 8);
  ExpectPlayable();
}

// A tutorial step the rest of the record cannot carry out (coins mended to 0,
// a hand-edited board): the lesson would hide every other button and wait for
// good, so the player goes on past the tutorial. A lesson that can be done
// stays.
TEST_F(MendedSave, ALessonTheSaveCannotFinishGivesWayToThePlainGame) {
  struct Case {
    const char* what;
    int step;
    int level;
    std::int64_t coins;
    std::vector<glm::vec4> units;
    int stepAfter;
  };
  const Case cases[] = {
      {"the first purchase lesson with no coins", 2, 1, 0, {Record(0, 0, 0, EnumUnitType::Straight)}, 4},
      {"the second purchase lesson with no coins", 3, 2, 0,
       {Record(0, 0, 0, EnumUnitType::Straight), Record(1, 0, 0, EnumUnitType::DiagRight)}, 4},
      {"the merge lesson with no partner", 3, 2, 0,
       {Record(0, 0, 0, EnumUnitType::Straight), Record(1, 0, 0, EnumUnitType::DiagLeft),
        Record(2, 0, 0, EnumUnitType::DiagRight)}, 4},
      {"a purchase lesson the wallet pays", 3, 1, 1000, {Record(0, 0, 0, EnumUnitType::Straight)}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Quenvo::SaveContainer s;
    s.progression.tutorialStep = c.step;
    s.progression.level = c.level;
    s.progression.coins = c.coins;
    s.progression.unitList = c.units;
    LaunchWith(s);
    game().Frames(30);
    EXPECT_EQ(game().tutorialStep(), c.stepAfter);
    bool canBuy = false;
    for (EnumUnitType t : {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight})
      canBuy = canBuy || (game().ButtonShown(t) && game().coins() >= game().price(t));
    EXPECT_TRUE(game().StartShown() || canBuy) << "a dead end";
    if (c.stepAfter == 4) ExpectPlayable();
  }
}

// A record of an unknown type stays in the list until the board rewrites it;
// a unit bought onto a full list must not be the record the reader drops.
TEST_F(MendedSave, AUnitBoughtBesideARecordOfAnUnknownTypeIsThereAfterARelaunch) {
  std::vector<glm::vec4> units = {{0.f, 0.f, 0.f, 5.f}};  // unknown type
  for (int x = -2; x <= 3; ++x)
    for (int z = -1; z <= 1; ++z)
      if (units.size() < 18) units.push_back(Record(static_cast<float>(x), static_cast<float>(z), 0, EnumUnitType::Straight));
  LaunchWith(PastTutorial(1000, units));
  ASSERT_EQ(game().units().size(), 17u);
  ASSERT_TRUE(game().BuyDiagLeft());
  ASSERT_EQ(game().units().size(), 18u);
  SaveManager::Flush();
  game().Restart();  // killed
  game().Frames(2);
  EXPECT_EQ(game().units().size(), 18u) << "the unit bought was lost";
  EXPECT_TRUE(SaveManager::lastRepairs.empty()) << SaveManager::lastLaunchLog;
}

// The game's own file from another version, with fields this one does not
// know and without some it does: read as it is, nothing mended, nothing copied.
TEST_F(MendedSave, AFileOfAnotherVersionIsReadWithoutMending) {
  LaunchOn(Document("<coins>120</coins><level>2</level><gems>4</gems><tutorialStep>4</tutorialStep><unitList>" +
                    UnitXml("0", "0", "1", "1") + "</unitList><skins><skin>3</skin></skins>"));
  EXPECT_TRUE(SaveManager::lastRepairs.empty());
  EXPECT_FALSE(fs::exists(savePath() + ".corrupt"));
  EXPECT_FALSE(SaveManager::HasNotice());
  EXPECT_EQ(game().coins(), 120);
  EXPECT_EQ(game().level(), 2);
  ExpectPlayable();
}

}  // namespace
