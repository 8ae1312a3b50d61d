// Combat content of level files: what the builders put under a level's root,
// and the shipped shooting levels.
#include <filesystem>

#include "gameplay/combat/back_wall.h"
#include "gameplay/combat/back_wall_enemy.h"
#include "gameplay/combat/shooting_beat.h"
#include "gameplay/terrain/level_file.h"
#include "gameplay/terrain/level_templates.h"
#include "tests/combat/combat_test.h"

namespace {

using combattest::CombatTest;

// Feeds level JSON through parsing, template registration and instantiation, then inspects the
// node tree that comes out. BuildLevel puts a level below the fixture's level node and runs one
// frame before anything is checked; Under then gathers the components of one type from that tree.
// The tests also look at state outside the tree, the board's enemyList and ShootingBeat::Instance,
// which have to follow the level that is built or destroyed. The last test runs the level files in
// the assets folder through the same steps and compares counts with their descriptions.
class LevelContentTest : public CombatTest {
 protected:
  // The path given to Parse names no file on disk. It is the one place the name enters
  // registration, so its stem has to match the TemplateRef used to instantiate.
  plat::Node& BuildLevel(const std::string& text, const std::string& name) {
    LevelTemplates::Register(LevelFile::Parse(text, "x/" + name + ".json"), engine().templates());
    plat::Node* root = plat::Instantiate(plat::TemplateRef{name}, &level());
    Frames(1);
    return *root;
  }
  template <typename T>
  static std::vector<T*> Under(plat::Node& n) {
    return n.GetComponentsInChildren<T>(true);
  }
};

// The unit beats are listed as 1.5 then 0.5, so a result in time order can be told from one in
// file order.
constexpr const char* kLevel = R"({
  "terrains": [{"position": [-3, 0, 2], "blockSize": 0.5, "resolutionX": 4, "resolutionY": 4,
                "simplifyEpsilonPercent": 2, "blockLayer": "Block"}],
  "gates": [{"_id": 7, "_multiplicator": 3, "position": [1, 0, 5]},
            {"_id": 8, "_multiplicator": 1, "position": [-1, 0, 5]}],
  "enemies": [{"_maxHealth": 40, "position": [0, 0, 8]}, {"_maxHealth": 600, "position": [2, 0, 9.5]}],
  "shootingBeats": [{"time": 1.5, "shooter": "units"}, {"time": 0.5, "shooter": "units"},
                    {"time": 4, "shooter": "enemies"}]
})";

TEST_F(LevelContentTest, GatesEnemiesAndBeatsAreBuiltWhereTheFileSays) {
  plat::Node& root = BuildLevel(kLevel, "combat_level");
  plat::Node* rig = root.Find(CombatContent::kRigName);
  ASSERT_NE(rig, nullptr);

  // Gates and enemies are checked by index, so this also pins that they come out in file order.
  const auto gates = Under<Multiplier>(root);
  ASSERT_EQ(gates.size(), 2u);
  EXPECT_EQ(gates[0]->Id(), 7);
  EXPECT_EQ(gates[0]->_multiplicator, 3);
  EXPECT_EQ(gates[0]->_text->text, "x3");
  EXPECT_EQ(gates[0]->node().position(), glm::vec3(1, 0, 5));
  EXPECT_EQ(gates[1]->_text->text, "x1");

  const auto enemies = Under<Enemy>(root);
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[1]->_maxHealth, 600);
  // The second enemy's 600 health is what brings out the spider king model; the file names no
  // model.
  EXPECT_TRUE(enemies[1]->modelSpiderKing->activeSelf());
  EXPECT_EQ(enemies[1]->node().position(), glm::vec3(2, 0, 9.5f)) << "no grid snap";
  EXPECT_EQ(board().enemyList.size(), 2u);

  // Three beat entries fold into one component, which keeps separate lists of moments for units
  // and enemies.
  ASSERT_EQ(Under<ShootingBeat>(root).size(), 1u);
  EXPECT_EQ(ShootingBeat::Instance, Under<ShootingBeat>(root)[0]);
  EXPECT_EQ(ShootingBeat::Instance->unitMoments(), (std::vector<float>{0.5f, 1.5f}));
  EXPECT_EQ(ShootingBeat::Instance->enemyMoments(), std::vector<float>{4.f});
  // The file has no entry for either wall; combat content brings one of each along.
  EXPECT_EQ(Under<BackWall>(root).size(), 1u);
  EXPECT_EQ(Under<BackWallEnemy>(root).size(), 1u);
}

TEST_F(LevelContentTest, ALevelWithoutCombatContentGetsNoCombatNode) {
  plat::Node& root = BuildLevel(R"({"terrains": [{"position": [-3, 0, 2], "blockSize": 0.5, "resolutionX": 4,
      "resolutionY": 4, "simplifyEpsilonPercent": 2, "blockLayer": "Block"}]})",
                                "plain_level");
  EXPECT_EQ(root.Find(CombatContent::kRigName), nullptr);
  EXPECT_EQ(ShootingBeat::Instance, nullptr);
}

TEST_F(LevelContentTest, TheShippedShootingLevelsHaveGatesEnemiesAndBothBeats) {
  const std::string dir = std::string(BURROWERS_ASSETS_DIR) + "/levels";
  int shooting = 0;
  for (const auto& name : LevelTemplates::RegisterDirectory(dir, engine().templates())) {
    const LevelDescription d = LevelFile::Load(dir + "/" + name + ".json");
    // Levels without enemies are not shooting levels and stay out of the count.
    if (d.enemies.empty()) continue;
    SCOPED_TRACE(name);
    ++shooting;
    EXPECT_FALSE(d.gates.empty());
    bool units = false, enemies = false;
    // The conditional picks which flag is set: "units" sets the first, other text the second.
    for (const auto& b : d.shootingBeats) (b.shooter == "units" ? units : enemies) = true;
    EXPECT_TRUE(units && enemies) << "both beats are chosen for the level";
    plat::Node* root = plat::Instantiate(plat::TemplateRef{name}, &level());
    Frames(1);
    EXPECT_EQ(Under<Enemy>(*root).size(), d.enemies.size());
    EXPECT_EQ(Under<Multiplier>(*root).size(), d.gates.size());
    for (const auto& e : d.enemies) EXPECT_GT(e.position.z, CombatContent::kBackWallCenter.z + 1.f) << "ahead of the board";
    // Destroying the level must take its enemies off the board, or they would carry over into the
    // next level of the loop.
    scene().DestroyImmediate(root);
    EXPECT_TRUE(board().enemyList.empty());
  }
  // Without this count the test would pass even if the loop had skipped all the levels.
  EXPECT_GE(shooting, 2);
}

}  // namespace
