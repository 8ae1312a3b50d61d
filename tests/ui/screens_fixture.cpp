#include "tests/ui/screens_fixture.h"

#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "sdk/pools/pool_object.h"
#include "ui/screen_hud_low.h"

namespace uitest {

void ScreensTest::SetUp() {
  SdkTest::SetUp();
  plat::RegisterSynthClips();
  // The pool settings name a ball; an inert one will do here.
  engine().templates().Register("Ball", [](plat::Scene& s, plat::Node* parent) -> plat::Node& {
    plat::Node& ball = s.CreateNode("Ball", parent);
    ball.AddComponent<Quenvo::PoolObject>();
    return ball;
  });
  Quenvo::SdkAssets assets = Quenvo::SdkAssets::Load(engine().app().assetsPath);
  sdk = Quenvo::SdkSetup::Create(scene(), assets);
  buildSettings->gameName = "Burrowers";
  buildSettings->bundleID = "com.example.burrowers";
  levelSettings->levelProgressionTypeOnStartScreen = Quenvo::LevelProgressionType::Bar;
  levelSettings->levelProgressionTypeOnGameplay = Quenvo::LevelProgressionType::Bar;
  levelSettings->levelProgressionType = Quenvo::LevelProgressionType::Bar;

  plat::Node& levels = scene().CreateNode("LevelManager");
  levels.SetActive(false);
  levelManager = &levels.AddComponent<Quenvo::LevelManager>();
  levelManager->levelSettings = levelSettings;
  levels.SetActive(true);

  screens = Quenvo::BuildScreens(scene(), {buildSettings, gameSettings});
}

void ScreensTest::Boot() {
  Frames(1);
  // Added after the level manager has started, so the board is not initialised:
  // it only hands out its level, and never ends a game on its own.
  plat::Node& boardNode = scene().CreateNode("Board");
  board = &boardNode.AddComponent<UnitsManager>();
  plat::Node& levelNode = scene().CreateNode("Level");
  level = &levelNode.AddComponent<::Level>();
  board->_level = level;
}

std::string ScreensTest::WalletText() const { return Text(screens.hudLow->totalCoinsText); }

}  // namespace uitest
