/*
 * Checks how a comma-separated table becomes numbered texts per language. Make activates a manager
 * holding a literal table; the tests then read through the static GetText or inspect the shared
 * Instance, so Make must come before Instance is used. The row splitter is tested without a scene,
 * and the loader through files, including the messages it throws.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "sdk/localization/language_manager.h"
#include "sdk/localization/text_table.h"
#include "tests/sdk/sdk_test.h"

namespace {

using Quenvo::LanguageManager;
using Quenvo::TextTable;

class LocalizationTest : public sdktest::SdkTest {
 protected:
  // The node is off while the component is added, so the table is already assigned when the
  // manager first becomes active. Texts can be read as soon as this returns, with no frame run in
  // between.
  LanguageManager& Make(const std::string& table) {
    auto asset = std::make_shared<Quenvo::TextAsset>();
    asset->name = "test table";
    asset->text = table;
    auto& n = scene().CreateNode("LanguageManager");
    n.SetActive(false);
    auto& m = n.AddComponent<LanguageManager>();
    m.localizationText = asset;
    n.SetActive(true);
    return m;
  }
  static std::string Text(int id) { return LanguageManager::GetText(id); }
};

// The header counts as row 0, so text 0 is the language's own name and the first data row is text
// 1.
TEST_F(LocalizationTest, KeyColumnIsIgnoredAndTextNumbersAreRowNumbers) {
  Make("Key,English,French\nHELLO,Hello,Bonjour\nBYE,Goodbye,Au revoir");
  EXPECT_EQ(Text(0), "English");
  EXPECT_EQ(Text(1), "Hello");
  EXPECT_EQ(Text(2), "Goodbye");
  ASSERT_EQ(LanguageManager::Instance->languagesSupported.size(), 2u);
  EXPECT_EQ(LanguageManager::Instance->languagesSupported[1].language, "French");
  EXPECT_EQ(LanguageManager::Instance->languagesSupported[1].texts[2], "Au revoir");
}

TEST_F(LocalizationTest, TheFirstLanguageColumnIsTheOneInUse) {
  Make("French,English\nOui,Yes");
  EXPECT_EQ(Text(1), "Oui");
}

TEST_F(LocalizationTest, LanguageNamesAreCaseSensitive) {
  Make("english,German\nyes,Ja");
  EXPECT_EQ(Text(0), "German");
  EXPECT_EQ(Text(1), "Ja");
  EXPECT_FALSE(TextTable::IsLanguageName("english"));
  EXPECT_TRUE(TextTable::IsLanguageName("SerboCroatian"));
}

// The blank line is row 2 and has a single cell, which falls in the Key column. English gets
// nothing from it, so "two" from row 3 becomes text 2.
TEST_F(LocalizationTest, AnEmptyLineShiftsLaterTextsOfOtherColumnsDown) {
  Make("Key,English\nA,one\n\nB,two\nC,three");
  EXPECT_EQ(Text(1), "one");
  EXPECT_EQ(Text(2), "two");  // row 3
  EXPECT_EQ(Text(3), "three");
}

TEST_F(LocalizationTest, AnEmptyLineIsAnEmptyTextOfColumnZero) {
  Make("English,French\nA,a\n\nB,b");
  EXPECT_EQ(Text(2), "");  // an empty row still has a first cell
  EXPECT_EQ(Text(3), "B");
  EXPECT_EQ(LanguageManager::Instance->languagesSupported[1].texts[2], "b");
}

TEST_F(LocalizationTest, NumbersOutsideTheTableGiveAnEmptyText) {
  Make("English\nfirst");
  for (int id : {-1, 2, 1000}) EXPECT_EQ(Text(id), "") << id;
  EXPECT_EQ(Text(1), "first");
}

TEST_F(LocalizationTest, NoRecognisedLanguageOrNoManagerGivesEmptyTexts) {
  EXPECT_EQ(Text(0), "");
  Make("Key,Klingon\nA,b");
  EXPECT_TRUE(LanguageManager::Instance->languagesSupported.empty());
  EXPECT_EQ(Text(0), "");
  EXPECT_EQ(Text(1), "");
}

TEST_F(LocalizationTest, QuotedCellsMayHoldCommasAndQuotes) {
  Make("Key,English,French\nA,\"Well, done\",\"Bravo, \"\"champion\"\"\"\nB,plain,simple\r\nC,last,dernier");
  EXPECT_EQ(Text(1), "Well, done");
  EXPECT_EQ(LanguageManager::Instance->languagesSupported[1].texts[1], "Bravo, \"champion\"");
  EXPECT_EQ(Text(2), "plain");
  EXPECT_EQ(LanguageManager::Instance->languagesSupported[1].texts[2], "simple");  // no carriage return left
}

TEST(TextTableSplit, CellsOfARow) {
  using Cells = std::vector<std::string>;
  // A row with n commas outside quotes gives n + 1 cells, so the empty row still gives one. A
  // quote is special at the start of a cell but plain text in its middle, and text after a closing
  // quote joins the same cell.
  const struct {
    const char* row;
    Cells cells;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {"a,", {"a", ""}},
      {",,", {"", "", ""}},
      {"\"x,y\",z", {"x,y", "z"}},
      {"\"\"", {""}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"mid\"quote,x", {"mid\"quote", "x"}},
      {"\"a\"b,c", {"ab", "c"}},
  };
  for (const auto& k : cases) EXPECT_EQ(TextTable::SplitCells(k.row, ','), k.cells) << k.row;
}

class TextTableFile : public sdktest::SdkTest {
 protected:
  std::string Write(const std::string& text) {
    const std::string path = dataDir() + "/texts.csv";
    // Binary mode keeps the bytes exactly as given, and the temporary stream closes at the end of
    // the statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string ErrorOf(const std::string& path) {
    try {
      TextTable::Load(path);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(TextTableFile, BadTablesStopWithOneLineNamingTheFile) {
  const std::string missing = dataDir() + "/none.csv";
  EXPECT_EQ(ErrorOf(missing), missing + ": cannot open the file");
  // Write reuses one path, so each bad table has to be loaded before the next one replaces it.
  const std::string noLanguage = Write("Key,Klingon\nA,b\n");
  EXPECT_EQ(ErrorOf(noLanguage), noLanguage + ": row 0: the header names no language (for example English)");
  const std::string unclosed = Write("Key,English\nA,\"open\n");
  EXPECT_EQ(ErrorOf(unclosed), unclosed + ": row 1: a quoted cell is not closed");
}

TEST_F(TextTableFile, ByteOrderMarkIsDropped) {
  // The literal is split after the mark because E is a hex digit and would otherwise be read as
  // part of the \xBF escape.
  const auto asset = TextTable::Load(Write("\xEF\xBB\xBF" "English\nHi\n"));
  EXPECT_EQ(asset.text, "English\nHi\n");
}

TEST_F(TextTableFile, ShippedTableHoldsTheTextsTheScreensAskFor) {
  const auto asset = std::make_shared<Quenvo::TextAsset>(TextTable::Load(std::string(BURROWERS_ASSETS_DIR) + "/text/texts.csv"));
  auto& n = scene().CreateNode("LanguageManager");
  n.SetActive(false);
  n.AddComponent<LanguageManager>().localizationText = asset;
  n.SetActive(true);
  EXPECT_EQ(LanguageManager::GetText(0), "English");
  for (int id : {15, 19, 53, 54, 74}) EXPECT_FALSE(LanguageManager::GetText(id).empty()) << id;
  EXPECT_NE(LanguageManager::GetText(74).find("{0}"), std::string::npos);
  ASSERT_GE(LanguageManager::Instance->languagesSupported.size(), 2u);
  // A column with missing cells is shorter than the others, and at() then throws instead of
  // reading past its end.
  for (const auto& language : LanguageManager::Instance->languagesSupported)
    for (int id : {15, 19, 53, 54, 74}) EXPECT_FALSE(language.texts.at(static_cast<std::size_t>(id)).empty()) << language.language << id;
}

}  // namespace
