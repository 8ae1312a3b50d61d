// A save that parses but holds numbers the game cannot live with reads back
// with each such field at its nearest sound value, the rest untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sdk/save/save_container.h"
#include "sdk/save/save_repair.h"

namespace {

using Quenvo::SaveContainer;
using Quenvo::SaveRepair;

// Hand-written XML goes through SaveContainer::FromXml, which mends the record while reading it
// and can list each change as a note. Progression() wraps a few fields in the smallest whole
// document, and fields left out keep their defaults, such as level 1 and price 50. The last case
// goes the other way, from a sound record to XML and back.
std::string Progression(const std::string& fields) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SaveContainer><progression>" + fields +
         "</progression></SaveContainer>";
}

TEST(SaveRepairTest, HostileFieldsAreMovedToTheNearestSoundValue) {
  struct Case {
    const char* xml;
    long long coins;
    int level;
    int diagLeftPrice;
    int straightPrice;
    int tutorialStep;
  };
  // Each row expects defaults for the fields it doesn't name. A price of -100 rises to 50, while
  // 2147483647 stays, as prices have no lower cap. Tutorial steps are held to 1 through 4, so 99
  // becomes 4.
  const Case cases[] = {
      {"<coins>-5</coins>", 0, 1, 50, 50, 1},
      {"<coins>9223372036854775807</coins>", SaveRepair::kMaxCoins, 1, 50, 50, 1},
      {"<level>0</level>", 0, 1, 50, 50, 1},
      {"<level>-2147483648</level>", 0, 1, 50, 50, 1},
      {"<level>2147483647</level>", 0, SaveRepair::kMaxLevel, 50, 50, 1},
      {"<diagLeftPrice>-100</diagLeftPrice><straightPrice>0</straightPrice>", 0, 1, 50, 50, 1},
      {"<diagLeftPrice>2147483647</diagLeftPrice>", 0, 1, 2147483647, 50, 1},
      {"<tutorialStep>0</tutorialStep>", 0, 1, 50, 50, 1},
      {"<tutorialStep>99</tutorialStep>", 0, 1, 50, 50, 4},
      {"<coins>77</coins><level>12</level><diagLeftPrice>84</diagLeftPrice><tutorialStep>3</tutorialStep>", 77, 12, 84,
       50, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto r = SaveContainer::FromXml(Progression(c.xml));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->progression.coins, c.coins);
    EXPECT_EQ(r->progression.level, c.level);
    EXPECT_EQ(r->progression.diagLeftPrice, c.diagLeftPrice);
    EXPECT_EQ(r->progression.straightPrice, c.straightPrice);
    // No row sets this price, so it must stay at its default whatever is mended beside it.
    EXPECT_EQ(r->progression.diagRightPrice, 50);
    EXPECT_EQ(r->progression.tutorialStep, c.tutorialStep);
  }
}

// NaN compares false with every bound, so a plain "below zero" test would let it through.
TEST(SaveRepairTest, PlayTimeCountersThatAreNotFiniteOrNegativeStartAgainFromZero) {
  std::vector<std::string> notes;
  const auto r = SaveContainer::FromXml(
      Progression("<levelDuration>NaN</levelDuration><timePlayed>-3</timePlayed>"), &notes);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->progression.levelDuration, 0.f);
  EXPECT_EQ(r->progression.timePlayed, 0.f);
  const std::vector<std::string> expected = {"progression.levelDuration: nan is out of range, set to 0",
                                             "progression.timePlayed: -3 is out of range, set to 0"};
  // Comparing whole vectors checks the number and order of the notes as well as their text.
  EXPECT_EQ(notes, expected);
}

TEST(SaveRepairTest, EveryMendIsNotedOnceAndASoundRecordNeedsNone) {
  std::vector<std::string> notes;
  ASSERT_TRUE(SaveContainer::FromXml(Progression("<coins>-5</coins><level>2147483647</level><tutorialStep>0</tutorialStep>"),
                                     &notes));
  const std::vector<std::string> expected = {"progression.coins: -5 is out of range, set to 0",
                                             "progression.level: 2147483647 is out of range, set to 1000000",
                                             "progression.tutorialStep: 0 is out of range, set to 1"};
  EXPECT_EQ(notes, expected);
  // Emptied so that the three notes above can't be taken for notes on the sound record.
  notes.clear();
  ASSERT_TRUE(SaveContainer::FromXml(Progression("<coins>5</coins><level>3</level>"), &notes));
  EXPECT_TRUE(notes.empty());
}

TEST(SaveRepairTest, AtMostOneBoardsWorthOfUnitRecordsIsRead) {
  std::string units;
  // About ten million characters of XML. The records are identical, yet the list must come out
  // exactly at the limit: reading caps the count and does not weed out duplicates.
  for (int i = 0; i < 200000; ++i) units += "<Vector4><x>0</x><y>0</y><z>0</z><w>1</w></Vector4>";
  const auto r = SaveContainer::FromXml(Progression("<unitList>" + units + "</unitList>"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->progression.unitList.size(), SaveRepair::kMaxUnitRecords);
}

TEST(SaveRepairTest, ARecordTheGameWritesReadsBackUnchanged) {
  SaveContainer record;
  record.appVersion = "1.0.0";
  record.progression.coins = 123456789;
  record.progression.level = 31;
  record.progression.straightPrice = 308;
  record.progression.tutorialStep = 4;
  record.progression.timePlayed = 1234.5f;
  // The two units stand at opposite corners of the board, x from -2 to 3 and y from -1 to 1, where
  // a bound set one too tight would show.
  record.progression.unitList = {{-2.f, -1.f, 6.f, 0.f}, {3.f, 1.f, 0.f, 2.f}};
  // Repair() changes what it is given, so it gets a copy and the original stays as the reference
  // for the round trip.
  SaveContainer copy = record;
  EXPECT_FALSE(SaveRepair::Repair(copy));
  const auto back = SaveContainer::FromXml(record.ToXml());
  ASSERT_TRUE(back);
  // Comparing the XML covers each field that is written, without naming them one by one.
  EXPECT_EQ(back->ToXml(), record.ToXml());
  EXPECT_EQ(record.ToXml().back(), '>');  // nothing after the closing root tag
}

}  // namespace
