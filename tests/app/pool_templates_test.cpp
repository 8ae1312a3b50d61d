// A pool that names no template stops start-up with one line naming the
// settings file and the name, instead of aborting on the game's first frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/game_scene.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "sdk/sdk_setup.h"
#include "tests/support/engine_fixture.h"

namespace {

class PoolTemplates : public testsupport::EngineTest {
 protected:
  plat::EngineConfig MakeConfig() override {
    // The shipped content, with one pool's template misspelt.
    std::filesystem::copy(BURROWERS_ASSETS_DIR, assets_.path(), std::filesystem::copy_options::recursive);
    std::ofstream(assets_.path() + "/settings/pool_manager_settings.json")
        << R"({"pools": [{"poolName": "Ball", "poolTemplate": "Bal", "startPoolQuantity": 20}]})";
    plat::EngineConfig c = EngineTest::MakeConfig();
    c.app.assetsPath = assets_.path();
    return c;
  }
  testsupport::TempDir assets_;
};

TEST_F(PoolTemplates, AMisspeltTemplateStopsTheBuildWithOneLine) {
  Quenvo::SdkStatics::Reset();
  plat::RegisterSynthClips();
  try {
    scene().Load([](plat::Scene& s) { BuildGameScene(s); });
    FAIL() << "the game was built";
  } catch (const std::runtime_error& e) {
    const std::string line = e.what();
    EXPECT_NE(line.find("pool_manager_settings.json: pools[0].poolTemplate: no template named 'Bal'"), std::string::npos)
        << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  scene().Clear();
}

}  // namespace
