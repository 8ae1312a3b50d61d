// Unit templates as designer data: the game's three files, and the faults
// that stop start-up.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/units/unit_template.h"
#include "platform/core/app_info.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the loader of unit files from both sides: the game's own files must load with sensible
// values, and a damaged copy must throw an error that names the fault. Each damaged copy starts
// from a good game file read as JSON, has one thing changed, and is written to a temporary
// directory before it is loaded. The error can therefore only come from that change.
TEST(UnitTemplates, TheGameHasOneOfEachDirectionWithSevenModelsFromLevelZero) {
  const EnumUnitType types[] = {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight};
  const float sideways[] = {-1.f, 0.f, 1.f};
  // The file list and both arrays run in the same order, left, straight, right, so the index ties
  // a file to its expected type and side.
  for (std::size_t i = 0; i < 3; ++i) {
    const UnitTemplate t = UnitTemplate::Load(plat::JoinPath(BURROWERS_ASSETS_DIR, UnitTemplate::GameUnitFiles()[i]));
    EXPECT_EQ(t.type, types[i]);
    EXPECT_EQ(t.level, 0);
    EXPECT_EQ(t.models.size(), 7u);
    EXPECT_EQ(t.direction.y, 0.f);
    EXPECT_GT(t.direction.z, 0.f);
    // Only the sign is compared, which leaves designers free to change the angle of the diagonals.
    EXPECT_EQ(glm::sign(t.direction.x), sideways[i]);
    EXPECT_GT(t.speed, 0.f);
  }
}

// The value is JSON text, so a string carries its own quotes inside the C++ ones, as in
// "\"Backwards\"".
struct BadCase {
  const char* name;
  const char* field;  // the field to change
  const char* value;  // its JSON value; empty removes it
};

class BadUnitFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadUnitFile, StopsWithOneLineNamingFileAndField) {
  testsupport::TempDir dir;
  std::ifstream in(plat::JoinPath(BURROWERS_ASSETS_DIR, "units/straight_unit.json"));
  nlohmann::json doc = nlohmann::json::parse(in);
  // Empty text is not valid JSON and would throw in the parser, so it serves as the mark for
  // removing the field.
  if (std::string(GetParam().value).empty())
    doc.erase(GetParam().field);
  else
    doc[GetParam().field] = nlohmann::json::parse(GetParam().value);
  const std::string path = dir.path() + "/unit.json";
  // The stream is a temporary: it is closed at the end of this statement, so the whole text is in
  // the file before Load() opens it.
  std::ofstream(path) << doc.dump(2);
  try {
    UnitTemplate::Load(path);
    FAIL() << "loaded";
  } catch (const std::runtime_error& e) {
    const std::string line = e.what();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with the path, a colon and the field.
    EXPECT_EQ(line.rfind(path + ": " + GetParam().field, 0), 0u) << line;
  }
}

// Some rows sit right at a limit: level 7 is one past the last of seven models, counted from 0,
// and six models are one too few.
INSTANTIATE_TEST_SUITE_P(Table, BadUnitFile,
                         ::testing::Values(BadCase{"NoDirection", "direction", ""},
                                           BadCase{"DirectionOffThePlane", "direction", "[0, 1, 1]"},
                                           BadCase{"DirectionBackwards", "direction", "[1, 0, -1]"},
                                           BadCase{"StillSpeed", "speed", "0"},
                                           BadCase{"NegativeDiameter", "diameter", "-1.2"},
                                           BadCase{"TwoCorners", "segmentCount", "2"},
                                           BadCase{"LevelPastTheCap", "level", "7"},
                                           BadCase{"NoDamage", "damage", "0"},
                                           BadCase{"SixModels", "models", "[{}, {}, {}, {}, {}, {}]"},
                                           BadCase{"UnknownType", "type", "\"Backwards\""},
                                           BadCase{"NoName", "name", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadUnitFile, NamesTheModelWithAnUnknownPrimitive) {
  testsupport::TempDir dir;
  std::ifstream in(plat::JoinPath(BURROWERS_ASSETS_DIR, "units/diag_left_unit.json"));
  nlohmann::json doc = nlohmann::json::parse(in);
  // Counted from 0, so this is the fifth model, and the message must use the same index.
  doc["models"][4]["primitive"] = "Teapot";
  const std::string path = dir.path() + "/unit.json";
  std::ofstream(path) << doc.dump();
  EXPECT_THROW(
      {
        try {
          UnitTemplate::Load(path);
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find("models[4].primitive"), std::string::npos) << e.what();
          // Thrown on after its text is checked; if it ended here, the macro outside would report
          // that nothing was thrown.
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
