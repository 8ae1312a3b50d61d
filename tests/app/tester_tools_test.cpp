// The testers' console is built only where testers' tools are wanted (debug
// builds, or --debug); a player's game has no node of it to tap open.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "tests/app/game_fixture.h"

namespace {

template <bool kTools>
class WithTesterTools : public GameTest {
 protected:
  plat::EngineConfig MakeConfig() override {
    plat::EngineConfig c = GameTest::MakeConfig();
    c.app.testerTools = kTools;
    return c;
  }
};

using PlayerGame = WithTesterTools<false>;
using TesterGame = WithTesterTools<true>;

TEST_F(PlayerGame, HasNoDebugConsole) { EXPECT_EQ(scene().FindNode("DebugConsole"), nullptr); }

TEST_F(TesterGame, HasTheDebugConsole) { EXPECT_NE(scene().FindNode("DebugConsole"), nullptr); }

}  // namespace
