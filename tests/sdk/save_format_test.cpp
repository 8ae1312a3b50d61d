/*
 * Pins the save file's exact text and the way it is read back. The SaveFormat fixture launches a
 * SaveManager and compares the file it writes with a document spelt out by hand, while the
 * remaining tests call XmlValues and SaveContainer directly on strings. Reading has three outcomes
 * that callers must tell apart: a record, null for a foreign root element, and SaveReadError for a
 * document that cannot be parsed. A single bad value is milder than these and costs just its own
 * field.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/save/save_container.h"
#include "sdk/save/save_manager.h"
#include "sdk/save/xml_values.h"
#include "tests/sdk/sdk_test.h"
#include "tests/support/read_file.h"

namespace {

using Quenvo::SaveContainer;
using Quenvo::SaveManager;
using Quenvo::XmlValues;

using testsupport::ReadFile;

// The document the format rules give for a record, spelt out by hand.
std::string Document(const std::string& appVersion, const std::string& levelDuration, const std::string& timePlayed,
                     const std::string& coins, const std::string& units) {
  // Just the five parameters vary; the other elements hold a new record's defaults. Element order,
  // indentation and line ends are all part of the comparison, and units must bring its own
  // indentation and final newline.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<SaveContainer xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
         "  <appVersion>" + appVersion + "</appVersion>\n"
         "  <noads>false</noads>\n"
         "  <isGdprAccepted>true</isGdprAccepted>\n"
         "  <listenToGdprEvent>true</listenToGdprEvent>\n"
         "  <isFirstLaunch>true</isFirstLaunch>\n"
         "  <settings>\n"
         "    <isVibrationsOn>true</isVibrationsOn>\n"
         "    <isSoundsOn>true</isSoundsOn>\n"
         "  </settings>\n"
         "  <progression>\n"
         "    <highScore>0</highScore>\n"
         "    <coins>" + coins + "</coins>\n"
         "    <level>1</level>\n"
         "    <levelDuration>" + levelDuration + "</levelDuration>\n"
         "    <timePlayed>" + timePlayed + "</timePlayed>\n"
         "    <diagLeftPrice>50</diagLeftPrice>\n"
         "    <straightPrice>50</straightPrice>\n"
         "    <diagRightPrice>50</diagRightPrice>\n"
         "    <tutorialStep>1</tutorialStep>\n" +
         units +
         "  </progression>\n"
         "</SaveContainer>";  // nothing after the root, as the object serialiser writes
}

class SaveFormat : public sdktest::SdkTest {
 protected:
  void Launch() { scene().CreateNode("SaveManager").AddComponent<SaveManager>(); }
  std::string savePath() const { return dataDir() + "/Save.s"; }
};

TEST_F(SaveFormat, NewRecordIsWrittenExactlyAsTheFormatRulesSay) {
  Launch();
  // Save is followed by Flush before the file is read, so the comparison does not depend on when
  // the write happens.
  SaveManager::Save(true);
  SaveManager::Flush();
  EXPECT_EQ(ReadFile(savePath()), Document("1.0.0", "0", "0", "0", "    <unitList />\n"));
}

TEST_F(SaveFormat, FloatFormsAndUnitRecordsAreWrittenExactly) {
  Launch();
  auto& p = SaveManager::saveContainer->progression;
  p.levelDuration = 0.1f;
  p.timePlayed = 1e-5f;
  // Larger than a 32-bit integer can hold (2147483647), so it shows that coins keep 64 bits in
  // memory, in the file and when read back.
  p.coins = 9000000000LL;
  p.unitList = {{-2.f, 1.f, 3.f, 0.f}, {FLT_MAX, 0.0001f, 12.5f, 3.f}};
  SaveManager::Save(true);
  SaveManager::Flush();
  const std::string units =
      "    <unitList>\n"
      "      <Vector4>\n        <x>-2</x>\n        <y>1</y>\n        <z>3</z>\n        <w>0</w>\n      </Vector4>\n"
      "      <Vector4>\n        <x>3.4028235E+38</x>\n        <y>0.0001</y>\n        <z>12.5</z>\n        <w>3</w>\n"
      "      </Vector4>\n"
      "    </unitList>\n";
  EXPECT_EQ(ReadFile(savePath()), Document("1.0.0", "0.1", "1E-05", "9000000000", units));

  const auto back = SaveContainer::Load(savePath());
  ASSERT_TRUE(back);
  // Exact equality is intended for the floats: the written form carries enough digits to give back
  // the same value.
  EXPECT_EQ(back->progression.levelDuration, 0.1f);
  EXPECT_EQ(back->progression.timePlayed, 1e-5f);
  EXPECT_EQ(back->progression.coins, 9000000000LL);
  EXPECT_EQ(back->progression.unitList, p.unitList);
}

TEST(SaveFloatForm, ShortestRoundTripWithTheSerialisersExponentRules) {
  // FormatFloat writes the fewest digits that still parse to the same float. 123456789.f is stored
  // as 123456792, but eight digits are enough to identify it, so it is written 123456790 with a
  // zero filling the last place. An exponent has a sign and at least two digits.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.f, "0"},
      {-0.f, "-0"},
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {-2.f, "-2"},
      {12.9f, "12.9"},
      {1.f / 3.f, "0.33333334"},
      {0.0001f, "0.0001"},      // four places after the point stay plain
      {0.00012345f, "0.00012345"},
      {1e-5f, "1E-05"},         // five need an exponent
      {-1.25e-7f, "-1.25E-07"},
      {1e-45f, "1E-45"},        // the smallest subnormal
      {16777216.f, "16777216"},
      {123456789.f, "123456790"},
      {1e9f, "1E+09"},          // more integer digits than a float's nine
      {FLT_MAX, "3.4028235E+38"},
      {-FLT_MAX, "-3.4028235E+38"},
      {std::numeric_limits<float>::infinity(), "INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(XmlValues::FormatFloat(c.value), c.text);
    const auto back = XmlValues::ParseFloat(c.text);
    ASSERT_TRUE(back);
    // The sign is compared separately because 0 and -0 are equal, so the value check alone would
    // miss a lost minus.
    EXPECT_EQ(std::signbit(*back), std::signbit(c.value));
    EXPECT_EQ(*back, c.value);
  }
  // NaN is not equal to itself, so it cannot go through the equality check of the table.
  EXPECT_EQ(XmlValues::FormatFloat(std::nanf("")), "NaN");
  EXPECT_TRUE(std::isnan(*XmlValues::ParseFloat("NaN")));
}

TEST(SaveValueParsing, AcceptsTheSerialisersFormsAndRejectsOthers) {
  EXPECT_EQ(XmlValues::ParseBool(" true "), true);
  EXPECT_EQ(XmlValues::ParseBool("1"), true);
  EXPECT_EQ(XmlValues::ParseBool("0"), false);
  EXPECT_FALSE(XmlValues::ParseBool("True"));
  EXPECT_EQ(XmlValues::ParseInt32("+42"), 42);
  // This is 2 to the power of 32; cut down to 32 bits it would silently become 0. Out-of-range
  // text must give an empty result, while the 64-bit parser accepts the same digits.
  EXPECT_FALSE(XmlValues::ParseInt32("4294967296"));
  EXPECT_EQ(XmlValues::ParseInt64("4294967296"), 4294967296LL);
  EXPECT_FALSE(XmlValues::ParseInt32("12abc"));
  EXPECT_EQ(XmlValues::ParseFloat("1e-05"), 1e-5f);
  // The decimal separator is a point whatever the player's locale, so a comma is rejected.
  EXPECT_FALSE(XmlValues::ParseFloat("1,5"));
}

TEST(SaveReading, DefaultsFillWhatTheFileLacksAndUnknownElementsAreIgnored) {
  const char* doc =
      "<?xml version=\"1.0\"?>\n"
      "<SaveContainer>\n"
      "  <somethingNew>7</somethingNew>\n"
      "  <noads>true</noads>\n"
      "  <progression>\n"
      "    <coins>120</coins>\n"
      "    <extra><deep>1</deep></extra>\n"
      "    <unitList>\n"
      "      <Vector4><x>1</x><y>-1</y><z>2</z><w>3</w></Vector4>\n"
      "      <Other />\n"
      "      <Vector4><x>0</x></Vector4>\n"
      "    </unitList>\n"
      "  </progression>\n"
      "</SaveContainer>\n";
  const auto r = SaveContainer::FromXml(doc);
  ASSERT_TRUE(r);
  // A missing appVersion stays unset, which differs from an empty one; the other fields checked
  // here have defaults to fall back on.
  EXPECT_FALSE(r->appVersion.has_value());
  EXPECT_TRUE(r->noads);
  EXPECT_TRUE(r->settings.isVibrationsOn);  // no settings element: both on
  EXPECT_TRUE(r->settings.isSoundsOn);
  EXPECT_EQ(r->progression.coins, 120);
  EXPECT_EQ(r->progression.level, 1);
  EXPECT_EQ(r->progression.diagRightPrice, 50);
  // The Other element is skipped without taking a place in the list. The second Vector4 has just
  // an x, so its remaining parts become 0.
  ASSERT_EQ(r->progression.unitList.size(), 2u);
  EXPECT_EQ(r->progression.unitList[0], glm::vec4(1, -1, 2, 3));  // w = 3 is kept; the board skips it
  EXPECT_EQ(r->progression.unitList[1], glm::vec4(0, 0, 0, 0));
}

TEST(SaveReading, ByteOrderMarkMakesNoDifference) {
  SaveContainer record;
  record.appVersion = "2.3";
  record.progression.level = 12;
  const std::string plain = record.ToXml();
  // The same document is read with and without the three mark bytes and must give the same record.
  for (const std::string& doc : {plain, "\xEF\xBB\xBF" + plain}) {
    const auto r = SaveContainer::FromXml(doc);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->appVersion, "2.3");
    EXPECT_EQ(r->progression.level, 12);
  }
}

TEST(SaveReading, AnotherRootGivesNoRecordAndBrokenDocumentsThrow) {
  // Well-formed XML with a different root is not an error, so it gives null. Empty text and an
  // unclosed root cannot be parsed and throw, so a caller has to handle both cases.
  EXPECT_EQ(SaveContainer::FromXml("<?xml version=\"1.0\"?><Other />"), nullptr);
  EXPECT_THROW(SaveContainer::FromXml(""), Quenvo::SaveReadError);
  EXPECT_THROW(SaveContainer::FromXml("<SaveContainer><noads>true</noads>"), Quenvo::SaveReadError);
}

// A value of the wrong type costs that field only: it keeps its default, the
// rest of the record is read, and the mend is noted.
TEST(SaveReading, AValueOfTheWrongTypeLeavesOnlyThatFieldAtItsDefault) {
  std::vector<std::string> notes;
  const auto r = SaveContainer::FromXml(
      "<SaveContainer><noads>yes</noads><progression><coins>300</coins><level>ten</level>"
      "<unitList><Vector4><x>1</x><y>0</y><z>two</z><w>1</w></Vector4></unitList></progression></SaveContainer>",
      &notes);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->progression.coins, 300);
  EXPECT_EQ(r->progression.level, 1);
  EXPECT_FALSE(r->noads);
  ASSERT_EQ(r->progression.unitList.size(), 1u);
  // Just z falls back to 0; the unit stays in the list with its other parts, so later entries
  // would keep their index.
  EXPECT_EQ(r->progression.unitList[0], glm::vec4(1.f, 0.f, 0.f, 1.f));
  // Notes follow document order and name a field by its path below the root, with a zero-based
  // index for list entries.
  const std::vector<std::string> expected = {
      "noads: \"yes\" is not a value of its type, left at its default",
      "progression.level: \"ten\" is not a value of its type, left at its default",
      "progression.unitList[0].z: \"two\" is not a value of its type, left at its default"};
  EXPECT_EQ(notes, expected);

  // What a note shows of the file is short and holds no control character.
  notes.clear();
  ASSERT_TRUE(SaveContainer::FromXml("<SaveContainer><noads>\x1b[2J\x07line\nbreak and a long tail of text</noads></SaveContainer>",
                                     &notes));
  ASSERT_EQ(notes.size(), 1u);
  // The escape, bell and newline characters each become a question mark. The value is cut after 24
  // characters, "?[2J?line?break and a lo", and three dots are added.
  EXPECT_EQ(notes[0], "noads: \"?[2J?line?break and a lo...\" is not a value of its type, left at its default");
}

TEST(SaveReading, StringsAreEscapedAndEmptyOnesKept) {
  SaveContainer record;
  // The field has three distinct states: text, which is escaped; the empty string, written as a
  // self-closing element and read back as empty; and unset, which writes no element at all.
  record.appVersion = "1 <beta> & \"x\"";
  const auto back = SaveContainer::FromXml(record.ToXml());
  EXPECT_EQ(back->appVersion, record.appVersion);
  record.appVersion = "";
  EXPECT_NE(record.ToXml().find("<appVersion />"), std::string::npos);
  EXPECT_EQ(SaveContainer::FromXml(record.ToXml())->appVersion, "");
  record.appVersion.reset();
  EXPECT_EQ(record.ToXml().find("appVersion"), std::string::npos);
}

}  // namespace
