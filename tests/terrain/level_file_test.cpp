// Level files: strict validation with one-line messages, the shipped levels,
// the node tree a template builds, and content builders plugged in by kind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "gameplay/terrain/level_content_builders.h"
#include "gameplay/terrain/level_file.h"
#include "gameplay/terrain/level_templates.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "tests/support/engine_fixture.h"

namespace {

using nlohmann::json;

// No file is opened at this path. Parse receives the text separately and takes from the path only
// the prefix of its messages and the level name, which is the file name without folder or
// extension.
const char* kFile = "assets/levels/level_003.json";

json GoodLevel() {
  return json::parse(R"({
    "gainPerBlock": 0.75,
    "diggingPercentageToWin": 0.8,
    "terrains": [{"position": [-3, 0, 2], "blockSize": 0.5, "resolutionX": 6, "resolutionY": 4,
                  "depth": 0.8, "simplifyEpsilonPercent": 2, "blockLayer": "Block", "color": [0.5, 0.4, 0.3]}],
    "walls": [{"position": [-3.25, 0, 4], "size": [0.5, 2, 6]}],
    "gemstones": [{"position": [0, 0, 3], "Level": 2, "gain": 5}],
    "gates": [{"_id": 7, "_multiplicator": 3, "position": [1, 0, 5]}],
    "enemies": [{"_maxHealth": 40, "position": [0, 0, 8]}],
    "shootingBeats": [{"time": 1.5, "shooter": "units"}]
  })");
}

// Turns the outcome of a parse into a string that can be compared directly. Only
// std::runtime_error is caught: the JSON library's own exceptions do not derive from it, so one
// that slipped through Parse untranslated would fail the test instead of being taken for a proper
// message.
std::string ErrorOf(const std::string& text) {
  try {
    LevelFile::Parse(text, kFile);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  // Text that parses by mistake yields this marker, which matches no expected message, so the
  // failure output says plainly what happened.
  return "(no error)";
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before any later line reads it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

// Messages are compared whole, so their wording is part of what is pinned here: changing a text in
// the parser means changing it in this table.
TEST(LevelFile, ABadValueStopsWithOneLineNamingFileFieldAndFault) {
  struct Case {
    const char* name;
    // Edits the document in place. Assigning through operator[] adds a key that is not there yet,
    // which is how the unknown-key cases are made.
    std::function<void(json&)> change;
    std::string message;
  };
  // Each case breaks one thing in an otherwise good level, so the message can only come from that
  // change. The expected text leaves out the file prefix, counts list entries from 0 and shows the
  // rejected value as compact JSON: a string keeps its quotes, and a two-number position appears
  // as [1,2].
  const std::vector<Case> cases = {
      {"block size 0", [](json& j) { j["terrains"][0]["blockSize"] = 0; },
       "terrains[0].blockSize: must be greater than 0, got 0"},
      {"block size beyond the disc", [](json& j) { j["terrains"][0]["blockSize"] = 1.5; },
       "terrains[0].blockSize: must be below 1.2 (the digging disc's diameter), got 1.5"},
      {"negative resolution", [](json& j) { j["terrains"][0]["resolutionY"] = -4; },
       "terrains[0].resolutionY: must be 1 or more, got -4"},
      {"unknown key", [](json& j) { j["terrains"][0]["colour"] = json::array({1, 0, 0}); },
       "terrains[0].colour: unknown key"},
      {"unknown top-level key", [](json& j) { j["gainsPerBlock"] = 1; }, "gainsPerBlock: unknown key"},
      {"text for an integer", [](json& j) { j["terrains"][0]["resolutionX"] = "ten"; },
       "terrains[0].resolutionX: must be an integer, got \"ten\""},
      {"fraction for an integer", [](json& j) { j["gemstones"][0]["Level"] = 2.5; },
       "gemstones[0].Level: must be an integer, got 2.5"},
      {"text for a number", [](json& j) { j["terrains"][0]["depth"] = "deep"; },
       "terrains[0].depth: must be a number, got \"deep\""},
      {"short position", [](json& j) { j["walls"][0]["position"] = json::array({1, 2}); },
       "walls[0].position: must be an array of 3 numbers, got [1,2]"},
      {"missing field", [](json& j) { j["terrains"][0].erase("blockSize"); }, "terrains[0].blockSize: missing"},
      {"missing terrains", [](json& j) { j.erase("terrains"); }, "terrains: missing"},
      {"no terrain", [](json& j) { j["terrains"] = json::array(); }, "terrains: must hold at least one terrain"},
      {"unknown layer", [](json& j) { j["terrains"][0]["blockLayer"] = "Blok"; },
       "terrains[0].blockLayer: no physics layer is named \"Blok\""},
      {"layer out of range", [](json& j) { j["terrains"][0]["blockLayer"] = 40; },
       "terrains[0].blockLayer: must be at most 31, got 40"},
      {"flat wall", [](json& j) { j["walls"][0]["size"] = json::array({0.5, 0, 6}); },
       "walls[0].size: every side must be greater than 0"},
      {"colour out of range", [](json& j) { j["terrains"][0]["color"] = json::array({2, 0, 0}); },
       "terrains[0].color: must be an array of 3 or 4 numbers from 0 to 1, got [2,0,0]"},
      {"unwinnable threshold", [](json& j) { j["diggingPercentageToWin"] = 1.5; },
       "diggingPercentageToWin: must be greater than 0 and below 1 (a level is won above it), got 1.5"},
      {"negative gain", [](json& j) { j["gemstones"][0]["gain"] = -1; }, "gemstones[0].gain: must be 0 or more, got -1"},
      {"gate that multiplies nothing", [](json& j) { j["gates"][0]["_multiplicator"] = 0; },
       "gates[0]._multiplicator: must be 1 or more, got 0"},
      {"enemy without health", [](json& j) { j["enemies"][0]["_maxHealth"] = 0; },
       "enemies[0]._maxHealth: must be 1 or more, got 0"},
      {"unknown shooter", [](json& j) { j["shootingBeats"][0]["shooter"] = "boss"; },
       "shootingBeats[0].shooter: must be \"units\" or \"enemies\", got \"boss\""},
      {"terrain that is not an object", [](json& j) { j["terrains"][0] = 3; }, "terrains[0]: must be an object, got 3"},
      {"walls that are not a list", [](json& j) { j["walls"] = json::object(); }, "walls: must be an array, got {}"},
  };
  for (const auto& c : cases) {
    json j = GoodLevel();
    c.change(j);
    // Dumping back to text sends each case through the same text parsing as a real file.
    EXPECT_EQ(ErrorOf(j.dump()), std::string(kFile) + ": " + c.message) << c.name;
  }

  // Broken JSON and a root that is no object name the file too, in one line.
  for (const std::string text : {R"({"terrains": [ )", R"({"gainPerBlock": 0.5,})", "[1, 2]", ""}) {
    const std::string e = ErrorOf(text);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test. The rest is left open because for broken JSON it depends on the parser.
    EXPECT_EQ(e.rfind(std::string(kFile) + ": ", 0), 0u) << e;
    EXPECT_EQ(e.find('\n'), std::string::npos) << e;
  }
  // The input has a space after the comma and the message has none: the value is printed from the
  // parsed document, not copied from the source text.
  EXPECT_EQ(ErrorOf("[1, 2]"), std::string(kFile) + ": must be an object, got [1,2]");
  EXPECT_EQ(ErrorOf("{,}").rfind(std::string(kFile) + ": not valid JSON: ", 0), 0u);

  try {
    LevelFile::Load("/nonexistent/level_009.json");
    ADD_FAILURE() << "a missing file loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/level_009.json: cannot open the file");
  }
}

TEST(LevelFile, AGoodFileReadsEveryFieldAndFillsDefaults) {
  json j = GoodLevel();
  // Leaves out both resolutions, the depth and the colour to bring out their defaults, gives the
  // layer as a number instead of a name, and uses a tolerance of 0, which is accepted.
  j["terrains"].push_back(json::parse(R"({"position": [1, 0, 2], "blockSize": 0.25,
                                          "simplifyEpsilonPercent": 0, "blockLayer": 12})"));
  const LevelDescription d = LevelFile::Parse(j.dump(), kFile);
  EXPECT_EQ(d.name, "level_003");
  EXPECT_FLOAT_EQ(d.gainPerBlock, 0.75f);
  EXPECT_FLOAT_EQ(d.diggingPercentageToWin, 0.8f);
  ASSERT_EQ(d.terrains.size(), 2u);
  EXPECT_EQ(d.terrains[0].position, glm::vec3(-3, 0, 2));
  EXPECT_EQ(d.terrains[0].resolutionX, 6);
  EXPECT_EQ(d.terrains[0].resolutionY, 4);
  EXPECT_FLOAT_EQ(d.terrains[0].depth, 0.8f);
  EXPECT_EQ(d.terrains[0].blockLayer, plat::LayerMask::NameToLayer("Block"));
  // Three colour numbers are enough; the missing alpha becomes 1.
  EXPECT_EQ(d.terrains[0].color, glm::vec4(0.5f, 0.4f, 0.3f, 1.f));
  EXPECT_EQ(d.terrains[1].resolutionX, 10);
  EXPECT_EQ(d.terrains[1].resolutionY, 10);
  EXPECT_FLOAT_EQ(d.terrains[1].depth, 1.f);
  EXPECT_EQ(d.terrains[1].blockLayer, 12);
  EXPECT_EQ(d.terrains[1].simplifyEpsilonPercent, 0.f);
  ASSERT_EQ(d.gemstones.size(), 1u);
  EXPECT_EQ(d.gemstones[0].Level, 2);
  EXPECT_FLOAT_EQ(d.gemstones[0].gain, 5.f);
  ASSERT_EQ(d.gates.size(), 1u);
  EXPECT_EQ(d.gates[0]._id, 7);
  EXPECT_EQ(d.gates[0]._multiplicator, 3);
  ASSERT_EQ(d.enemies.size(), 1u);
  EXPECT_EQ(d.enemies[0]._maxHealth, 40);
  ASSERT_EQ(d.shootingBeats.size(), 1u);
  EXPECT_EQ(d.shootingBeats[0].shooter, "units");

  // Only the terrain list and these four terrain fields are given, so this also shows that
  // everything else in a level is optional.
  const LevelDescription minimal = LevelFile::Parse(
      R"({"terrains": [{"position": [0, 0, 0], "blockSize": 0.5, "simplifyEpsilonPercent": 2, "blockLayer": "Block"}]})",
      "x/minimal.json");
  EXPECT_FLOAT_EQ(minimal.gainPerBlock, 0.5f);
  EXPECT_FLOAT_EQ(minimal.diggingPercentageToWin, 0.9f);
  EXPECT_TRUE(minimal.walls.empty() && minimal.gemstones.empty() && minimal.gates.empty());
}

class LevelTemplateTest : public testsupport::EngineTest {};

// Each shipped file is read a second time on its own, and the built tree is compared with that
// description, so levels can be retuned without touching the test.
TEST_F(LevelTemplateTest, ShippedLevelsRegisterAndBuildTheirNodeTrees) {
  const std::string dir = std::string(BURROWERS_ASSETS_DIR) + "/levels";
  const auto names = LevelTemplates::RegisterDirectory(dir, engine().templates());
  // Without this check an empty result would skip the loop and pass with nothing tested.
  ASSERT_GE(names.size(), 3u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const LevelDescription d = LevelFile::Load(dir + "/" + name + ".json");
    // Stricter than the parser, which accepts any size below 1.2.
    for (const auto& t : d.terrains) EXPECT_LE(t.blockSize, 0.5f) << "cells must stay well below the disc";

    plat::Node* root = plat::Instantiate(plat::TemplateRef{name});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), name);
    Level* level = root->GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->gainPerBlock, d.gainPerBlock);
    EXPECT_FLOAT_EQ(level->diggingPercentageToWin, d.diggingPercentageToWin);
    ASSERT_EQ(level->destructibleTerrains.size(), d.terrains.size());
    for (std::size_t i = 0; i < d.terrains.size(); ++i) {
      const DestructibleTerrain& t = *level->destructibleTerrains[i];
      EXPECT_EQ(t.Blocks().size(), static_cast<std::size_t>(d.terrains[i].resolutionX * d.terrains[i].resolutionY));
      // The ground plane is x and z in the level but a 2D vector in the terrain: a position of
      // (-3, 0, 2) gives the offset (-3, 2).
      EXPECT_EQ(t.GetPositionOffset(), glm::vec2(d.terrains[i].position.x, d.terrains[i].position.z));
      EXPECT_EQ(t.material->color, d.terrains[i].color);
    }
    EXPECT_EQ(level->BlockLayer(), plat::LayerMask::NameToLayer("Block"));

    // The stone counter is also the index into the description, so stones must appear among the
    // children in file order.
    std::size_t walls = 0, stones = 0;
    for (plat::Node* child : root->children()) {
      if (child->name() == "Wall") {
        ++walls;
        auto* box = child->GetComponent<plat::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger);
        EXPECT_EQ(box->material.bounciness, 1.f);
        EXPECT_EQ(box->material.dynamicFriction, 0.f);
        EXPECT_EQ(box->material.staticFriction, 0.f);
        EXPECT_EQ(child->layer(), plat::LayerMask::NameToLayer("Wall"));
      }
      if (auto* stone = child->GetComponent<GemStone>()) {
        EXPECT_EQ(child->tag(), "GemStone");
        EXPECT_EQ(child->layer(), plat::LayerMask::NameToLayer("GemStone"));
        ASSERT_NE(stone->boxCollider, nullptr);
        EXPECT_FALSE(stone->boxCollider->isTrigger);
        EXPECT_EQ(stone->Level, d.gemstones[stones].Level);
        EXPECT_EQ(child->GetChild(0)->name(), "Model");
        ++stones;
      }
    }
    EXPECT_EQ(walls, d.walls.size());
    EXPECT_EQ(stones, d.gemstones.size());
    scene().DestroyImmediate(root);
  }
}

// The good file sorts before the bad one and must still not be registered, so a directory has to
// be validated completely before its first template is added.
TEST_F(LevelTemplateTest, OneBadFileRegistersNoLevel) {
  testsupport::TempDir dir;
  json good = GoodLevel();
  json bad = GoodLevel();
  bad["terrains"][0]["blockSize"] = 0;
  WriteFile(dir.path() + "/level_001.json", good.dump());
  WriteFile(dir.path() + "/level_002.json", bad.dump());
  WriteFile(dir.path() + "/notes.txt", "not a level");
  // Joined through std::filesystem so that the separator matches the platform's form in the
  // message.
  const std::string badPath = (std::filesystem::path(dir.path()) / "level_002.json").string();
  try {
    LevelTemplates::RegisterDirectory(dir.path(), engine().templates());
    ADD_FAILURE() << "a bad level registered";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), badPath + ": terrains[0].blockSize: must be greater than 0, got 0");
  }
  EXPECT_FALSE(engine().templates().Has("level_001"));

  // A folder without levels is an error, just like a missing folder, and not an empty list of
  // names.
  testsupport::TempDir empty;
  EXPECT_THROW(LevelTemplates::RegisterDirectory(empty.path(), engine().templates()), std::runtime_error);
  EXPECT_THROW(LevelTemplates::RegisterDirectory(empty.path() + "/missing", engine().templates()), std::runtime_error);
}

TEST_F(LevelTemplateTest, ContentOfOtherKindsGoesToTheBuilderRegisteredForIt) {
  // The template takes its name from the made-up path; nothing is read from disk.
  LevelTemplates::Register(LevelFile::Parse(GoodLevel().dump(), "x/with_gates.json"), engine().templates());

  // Without a builder the gates are left out and the level still builds.
  plat::Node* plain = plat::Instantiate(plat::TemplateRef{"with_gates"});
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain->GetComponent<Level>(), nullptr);

  std::vector<int> seenIds;
  // Starts as true so that the check below also fails if the builder never runs.
  bool levelWasAwake = true;
  // The builder captures this test's locals by reference, so it must not stay registered after
  // they are gone.
  LevelContentBuilders::Register(LevelContentBuilders::kGates, [&](const LevelDescription& d, plat::Node& root) {
    for (const auto& g : d.gates) {
      seenIds.push_back(g._id);
      root.scene().CreateNode("Gate", &root).SetLocalPosition(g.position);
    }
    levelWasAwake = root.activeInHierarchy();
  });
  // The template was registered before the builder existed, yet the builder runs now: builders are
  // looked up when a level is built, not when its template is registered.
  plat::Node* withGates = plat::Instantiate(plat::TemplateRef{"with_gates"});
  // Comes before the assertions because a failing ASSERT returns at once and would leave a builder
  // with dangling references for later tests.
  LevelContentBuilders::Unregister(LevelContentBuilders::kGates);

  ASSERT_NE(withGates, nullptr);
  // A single 7 shows that the builder ran exactly once, for the second build only.
  EXPECT_EQ(seenIds, std::vector<int>{7});
  EXPECT_FALSE(levelWasAwake) << "content must join the tree before the level wakes";
  ASSERT_NE(withGates->Find("Gate"), nullptr);
  EXPECT_EQ(withGates->Find("Gate")->position(), glm::vec3(1, 0, 5));
  EXPECT_EQ(LevelContentBuilders::Find(LevelContentBuilders::kGates), nullptr);
}
