// Designer files that pass a plain type check but would crash or hang the
// game stop start-up with one line naming the file and the field, through the
// same loading the game does (the bot's start-up, which exits with status 1).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/app_setup.h"
#include "app/bot.h"
#include "app/game_driver.h"
#include "gameplay/terrain/level_file.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// The shipped assets copied to a folder of the test's own, for one file to be broken.
class HostileContent : public testsupport::EngineTest {
 protected:
  // The base set-up comes first because dataDir() and engine() are used right after it. The engine
  // is then pointed at the copy before a GameDriver is built, so start-up reads the broken file
  // and the shipped assets stay as they are.
  void SetUp() override {
    EngineTest::SetUp();
    assets_ = dataDir() + "/assets";
    fs::copy(BURROWERS_ASSETS_DIR, assets_, fs::copy_options::recursive);
    engine().mutableApp().assetsPath = assets_;
  }
  // Replaces the whole file. Binary mode keeps bytes such as \xff exactly as given, and the
  // temporary stream closes at the end of the statement, so the text is on disk before the next
  // start-up reads it.
  void Write(const std::string& relative, const std::string& contents) {
    std::ofstream(assets_ + "/" + relative, std::ios::binary | std::ios::trunc) << contents;
  }
  // The one line start-up stops with (empty when it does not stop).
  std::string StartUpError() {
    // Building the driver is what loads the content. When nothing is thrown, the driver is
    // destroyed again at the end of this block.
    try {
      GameDriver game(engine());
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  std::string assets_;
};

// Builds a small level around the field under test. The pieces are pasted in as they are, so
// terrainExtra must begin with a comma and topExtra must end with one, as in , "depth": 1e300 and
// "gainPerBlock": 500, respectively.
std::string Level(const std::string& terrainExtra, const std::string& topExtra = "") {
  return "{" + topExtra + R"("terrains": [{"position": [-3, 0, 2], "blockSize": 0.5, "simplifyEpsilonPercent": 2,
           "blockLayer": "Block")" + terrainExtra + "}]}";
}

TEST_F(HostileContent, EachCaseStopsStartUpWithOneLineNamingTheFileAndField) {
  // The contents stay empty for the unit cases and for "empty text": the loop makes those from the
  // shipped file, choosing the change by the case's name.
  struct Case {
    const char* name;
    const char* file;
    std::string contents;
    const char* expected;  // the message after "<file>: "
  };
  // The brackets are balanced, so the depth is the first thing wrong with this text, far past the
  // limit of 32.
  const std::string nested = std::string(100000, '[') + std::string(100000, ']');
  // The sizes pick which check answers. 1e30 fits a float and reaches the range check, 1e300 fits
  // just a double and is out of range for a float field, and 1e400 already fails in the JSON
  // parser. In the gains case 80 x 100 blocks at 500 each make 4,000,000, printed as 4e+06, while
  // 8000 blocks stay under the cap of 8192, so the block count does not stop it first. In the
  // UTF-8 case the bad byte is the 44th character of the text.
  const Case cases[] = {
      {"huge depth", "levels/level_001.json", Level(R"(, "depth": 1e300)"), "terrains[0].depth: must be at most 100"},
      {"far position", "levels/level_001.json",
       R"({"terrains": [{"position": [1e30, 0, 2], "blockSize": 0.5, "simplifyEpsilonPercent": 2, "blockLayer": "Block"}]})",
       "terrains[0].position: every coordinate must be from -2000 to 2000"},
      {"position past a float", "levels/level_001.json",
       R"({"terrains": [{"position": [1e300, 0, 2], "blockSize": 0.5, "simplifyEpsilonPercent": 2, "blockLayer": "Block"}]})",
       "terrains[0].position: number out of range"},
      // Won only above the threshold, and no more than every block can be dug.
      {"a level no run can win", "levels/level_001.json", Level("", R"("diggingPercentageToWin": 1, )"),
       "diggingPercentageToWin: must be greater than 0 and below 1 (a level is won above it), got 1"},
      {"huge gain", "levels/level_001.json", Level("", R"("gainPerBlock": 1e30, )"), "gainPerBlock: must be at most"},
      {"gains over the level cap", "levels/level_001.json",
       Level(R"(, "resolutionX": 80, "resolutionY": 100)", R"("gainPerBlock": 500, )"),
       "gainPerBlock: the level's gains (every block and gemstone) would reach 4e+06"},
      {"too many blocks", "levels/level_001.json", Level(R"(, "resolutionX": 1024, "resolutionY": 1024)"),
       "terrains: the level's terrains hold 1048576 blocks, at most 8192"},
      {"tiny blocks", "levels/level_001.json",
       R"({"terrains": [{"position": [0, 0, 0], "blockSize": 1e-30, "simplifyEpsilonPercent": 2, "blockLayer": "Block"}]})",
       "terrains[0].blockSize: must be at least 0.01"},
      {"deep nesting", "levels/level_001.json", nested, "nested deeper than 32 levels"},
      {"number past a double", "levels/level_001.json", Level(R"(, "depth": 1e400)"), "not valid JSON: number overflow"},
      {"unknown key with a line break", "levels/level_001.json", Level(R"(, "de\npth": 1)"),
       "terrains[0].\"de\\npth\": unknown key"},
      {"text not UTF-8", "levels/level_001.json", Level("", "\"shootingBeats\": [{\"time\": 1, \"shooter\": \"\xff\xfe\"}], "),
       "not valid JSON: parse error at line 1, column 44: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"huge unit speed", "units/straight_unit.json", "", "speed: must be at most 100"},
      {"unit damage out of range", "units/straight_unit.json", "", "damage: must be from 1 to 1000000"},
      {"unit setting past a float", "units/straight_unit.json", "", "diameter: number out of range"},
      {"header-only text table", "text/texts.csv", "Key,English,French\n", "text 1: missing in the English column"},
      {"empty text", "text/texts.csv", "", "text 1: empty in the English column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy; otherwise a file broken by an earlier case could stop
    // start-up first and hide the one under test.
    fs::remove_all(assets_);
    fs::copy(BURROWERS_ASSETS_DIR, assets_, fs::copy_options::recursive);
    std::string contents = c.contents;
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // path begins with units/.
    if (std::string(c.file).rfind("units/", 0) == 0) {
      std::ifstream in(assets_ + "/" + c.file);
      std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::string name = c.name;
      // One field of the shipped unit replaced by a hostile value.
      const auto put = [&json](const std::string& key, const std::string& value) {
        // Finds the first place the quoted key appears, then takes the value to end at the next
        // comma, line break or closing brace after the colon. With speed, a field "speed": 5,
        // becomes "speed": 1e30, and the rest of the file is kept. This suits plain numbers, not
        // arrays or objects.
        const auto at = json.find("\"" + key + "\"");
        ASSERT_NE(at, std::string::npos) << key;
        const auto end = json.find_first_of(",\n}", json.find(':', at));
        json = json.substr(0, at) + "\"" + key + "\": " + value + json.substr(end);
      };
      if (name == "huge unit speed") put("speed", "1e30");
      if (name == "unit damage out of range") put("damage", "0");
      if (name == "unit setting past a float") put("diameter", "1e300");
      contents = json;
    }
    if (std::string(c.name) == "empty text") {
      std::ifstream in(assets_ + "/" + c.file);
      std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Keeps the header, swaps the first data row for one with nothing between its first two
      // commas, and carries on from that row's own line break, so the later rows are untouched.
      const auto row1 = csv.find('\n') + 1;
      const auto row1End = csv.find('\n', row1);
      contents = csv.substr(0, row1) + "PLAY,,Jouer" + csv.substr(row1End);
    }
    Write(c.file, contents);
    const std::string line = StartUpError();
    const std::string path = assets_ + "/" + c.file;
    // The path must open the line, so the search below can start two characters past it, after the
    // colon and space, and cannot match text inside the path.
    ASSERT_EQ(line.rfind(path + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(c.expected, path.size() + 2), std::string::npos) << line;
    // The key with a line break in it must be shown escaped, or the message would spread over two
    // lines.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // Bounds the message, so a huge input such as the 200,000 brackets cannot be echoed back in
    // it.
    EXPECT_LT(line.size(), path.size() + 200) << line;
  }
}

// A folder standing where a content file goes opens as an empty stream: the
// line must say what is there, not that the file's text is wrong.
TEST_F(HostileContent, AFolderWhereAContentFileGoesIsNamedAsOne) {
  for (const char* file : {"settings/game_settings.json", "settings/level_settings.json", "units/straight_unit.json",
                           "text/texts.csv"}) {
    SCOPED_TRACE(file);
    fs::remove_all(assets_);
    fs::copy(BURROWERS_ASSETS_DIR, assets_, fs::copy_options::recursive);
    const std::string path = assets_ + "/" + file;
    // The file has to go first, since a folder cannot be created under a name a file still holds.
    fs::remove(path);
    fs::create_directory(path);
    // The whole line is compared here, so nothing may follow the reason.
    EXPECT_EQ(StartUpError(), path + ": is a folder, not a file");
  }
}

TEST_F(HostileContent, TheBotsStartUpOnABadFileExitsWithStatusOne) {
  Write("levels/level_001.json", Level(R"(, "depth": 1e300)"));
  // Gives the bot a stream to write to that vanishes when closed; the test looks at the returned
  // status alone.
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(RunBot(engine(), 1, 1, out), 1);
  std::fclose(out);
}

TEST_F(HostileContent, TheShellsFlowStopsItsStartUpWithOneLineToo) {
  // The same nesting as for the level file, this time aimed at the shell's own loading.
  const std::string nested = std::string(100000, '[') + std::string(100000, ']');
  const struct {
    const char* name;
    std::string contents;
    const char* expected;  // the message after "<file>: "
  } cases[] = {
      {"deep nesting", nested, "nested deeper than 32 levels"},
      {"broken JSON", "{\"stateMachine\": ", "not valid JSON: "},
      {"a field of the wrong type", R"({"stateMachine": {"states": 3}})", "stateMachine.states: must be an array, got 3"},
  };
  CommandLine cl;
  cl.scene = "shell";
  const std::string path = assets_ + "/shell/shell_flow.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No fresh copy is needed between these cases, as each one overwrites the same file
    // completely.
    Write("shell/shell_flow.json", c.contents);
    std::string line;
    // Unlike the GameDriver constructor, LoadScene reports failure through its result and puts the
    // message in line.
    EXPECT_FALSE(LoadScene(engine(), cl, line));
    ASSERT_EQ(line.rfind(path + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(c.expected, path.size() + 2), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_LT(line.size(), path.size() + 200) << line;
  }
}

// Tests both sides of the block cap through Parse alone, without a running engine or a file on
// disk.
TEST(LevelFileLimits, ABlockCountAtTheCapIsAccepted) {
  const std::string json =
      R"({"terrains": [{"position": [0, 0, 0], "blockSize": 0.25, "resolutionX": 64, "resolutionY": 128,
          "simplifyEpsilonPercent": 2, "blockLayer": "Block"}]})";
  // Ties the sizes below to the limit: 64 x 128 is 8192, so a changed cap shows up here and not as
  // a puzzling failure further down.
  EXPECT_EQ(64 * 128, LevelFile::kMaxBlocks);
  EXPECT_NO_THROW(LevelFile::Parse(json, "x/at_cap.json"));
  // Each terrain fits by itself, with 64 x 64 = 4096 and 64 x 65 = 4160 blocks, but together they
  // hold 8256, which is 64 over the cap.
  const std::string over = R"({"terrains": [{"position": [0, 0, 0], "blockSize": 0.25, "resolutionX": 64,
      "resolutionY": 64, "simplifyEpsilonPercent": 2, "blockLayer": "Block"}, {"position": [0, 0, 20],
      "blockSize": 0.25, "resolutionX": 64, "resolutionY": 65, "simplifyEpsilonPercent": 2, "blockLayer": "Block"}]})";
  EXPECT_THROW(LevelFile::Parse(over, "x/over_cap.json"), std::runtime_error);  // the cap counts every terrain
}

}  // namespace
