/*
 * Loads the shipped flow file and checks that names in it become pointers between states, data
 * values and levels. The fault tests alter a copy of that document in memory, load it and compare
 * the exception text with the exact message expected. A message gives the file, the path of the
 * field and what is wrong with it. The asset file is therefore both the subject of the first test
 * and the starting point of the faulty documents.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/data/json_document.h"
#include "shell/game_level_info.h"
#include "shell/menu_state_behaviour.h"
#include "shell/shell_content.h"
#include "shell/win_state_behaviour.h"

namespace {

using nlohmann::json;

// The assets folder comes from a macro that the build has to define. The relative path is the one
// the content class itself declares.
std::string AssetFile() { return std::string(BURROWERS_ASSETS_DIR) + "/" + ShellContent::kAssetPath; }

TEST(ShellContentData, TheShippedFlowWiresEveryState) {
  ShellContent c;
  c.Load(AssetFile());
  auto& m = c.publisher.stateMachine();
  // Compares pointers: the reference has to resolve to the very state object the machine holds,
  // not to an equal copy.
  EXPECT_EQ(m.initialState, c.idleState);
  auto* menu = c.menuState->GetBehaviour<MenuStateBehaviour>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->m_nextState, m.FindState("InGame"));
  auto* win = m.FindState("Win")->GetBehaviour<WinStateBehaviour>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->m_moneyAmountScriptableData, c.money);
  ASSERT_EQ(c.splashLevels->Count(), 3u);
  auto first = std::dynamic_pointer_cast<GameLevelInfo>(c.splashLevels->At(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->CoinsReward(), 100);
  EXPECT_GE(c.shopItems.size(), 3u);
  EXPECT_EQ(c.gameplay.buttons.size(), 2u);
}

// Parses the file anew on each call, so a test can edit its document without affecting the others.
json Shipped() { return plat::JsonDocument::Load(AssetFile()); }

TEST(ShellContentData, RewardDefaultsToOneHundred) {
  json doc = Shipped();
  // Removes the reward from the second level, so the 100 read back below comes from the default
  // and not from the file.
  doc["levelCollections"]["AllLevels"][1].erase("coinsReward");
  ShellContent c;
  c.Load(doc, "flow.json");
  EXPECT_EQ(std::dynamic_pointer_cast<GameLevelInfo>(c.splashLevels->At(1))->CoinsReward(), 100);
}

// One edit to the shipped document and the complete message it must cause. The value is JSON text,
// so a string carries its own quotes inside the literal.
struct Fault {
  const char* pointer;
  const char* value;  // JSON, or null to remove the field
  const char* message;
};

class ShellContentFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(ShellContentFaults, StopTheLoadWithFileFieldAndFault) {
  const Fault& f = GetParam();
  json doc = Shipped();
  const json::json_pointer ptr(f.pointer);
  // Assigning through a pointer creates a key that is not there yet, which is how the misspelt
  // m_nextstate gets in beside the correct one. Removal has to go through the parent object; for
  // "/wallet" the parent is the document root.
  if (f.value)
    doc[ptr] = json::parse(f.value);
  else
    doc[ptr.parent_pointer()].erase(ptr.back());
  ShellContent c;
  try {
    c.Load(doc, "flow.json");
    // Reached when the load throws nothing. FAIL records the failure and returns from the test.
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    // Compares the whole text, so rewording a message or changing how a path is written breaks
    // these cases.
    EXPECT_EQ(std::string(e.what()), f.message);
  }
}

// The pointers use positions in the shipped file, such as states[1] for the menu behaviour and
// states[3] for the win behaviour. Reordering states, levels or shop items in the asset means
// updating both the pointer and the path in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellContentFaults,
    ::testing::Values(
        Fault{"/stateMachine/states/1/behaviours/0/m_nextState", "\"Ingame\"",
              "flow.json: stateMachine.states[1].behaviours[0].m_nextState: no state named 'Ingame'"},
        Fault{"/stateMachine/states/1/behaviours/0/m_nextstate", "\"InGame\"",
              "flow.json: stateMachine.states[1].behaviours[0].m_nextstate: unknown key"},
        Fault{"/stateMachine/states/3/behaviours/0/m_moneyAmountScriptableData", nullptr,
              "flow.json: stateMachine.states[3].behaviours[0].m_moneyAmountScriptableData: missing"},
        Fault{"/levelCollections/AllLevels/0/coinsReward", "-5",
              "flow.json: levelCollections.AllLevels[0].coinsReward: must not be negative"},
        Fault{"/gameController/m_shopState", "\"Store\"", "flow.json: gameController.m_shopState: no state named 'Store'"},
        Fault{"/splash/m_levelCollection", "\"Levels\"",
              "flow.json: splash.m_levelCollection: no level collection named 'Levels'"},
        Fault{"/shopItems/1/colour", "\"gold\"",
              "flow.json: shopItems[1].colour: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"gold\""},
        Fault{"/shopItems/1/id", "\"shovel_red\"", "flow.json: shopItems[1].id: a second item with id 'shovel_red'"},
        Fault{"/stateMachine/touchTransitions/1/touchArea", "\"LooseButton\"",
              "flow.json: stateMachine.touchTransitions[1].touchArea: no in-game button with id 'LooseButton'"},
        Fault{"/wallet", nullptr, "flow.json: wallet: missing"}));

TEST(ShellContentData, LevelNamingASceneTheAppCannotBuildIsAFault) {
  json doc = Shipped();
  doc["levelCollections"]["AllLevels"][2]["scene"] = "DigLevel";
  ShellContent c;
  // Has to be set before the load, which checks level scenes against this list. The third level
  // now names a scene that is not in it.
  c.levelScenes = {"ShellLevel"};
  try {
    c.Load(doc, "flow.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "flow.json: levelCollections.AllLevels[2].scene: no level scene named 'DigLevel'");
  }
}

TEST(ShellContentData, MissingFileIsNamed) {
  ShellContent c;
  try {
    // The explicit std::string selects the overload that takes a path, as a bare literal could
    // also convert to a json value.
    c.Load(std::string("/nonexistent/shell_flow.json"));
    FAIL() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "/nonexistent/shell_flow.json: cannot open the file");
  }
}

}  // namespace
