#pragma once
// The game's screens on a fresh engine: the SDK's managers, a level manager on
// settings the test may change, and every screen as the game lays them out.
// Boot() runs the first frame (the screens start), then gives the board a
// level whose gains the test sets. Buttons are pressed through the interface's
// hit testing, as a finger would.
#include <memory>
#include <string>

#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/level.h"
#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/selectable.h"
#include "platform/gui/ui_event_system.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/levels/level_settings.h"
#include "sdk/save/save_manager.h"
#include "sdk/services/build_settings.h"
#include "sdk/services/game_settings.h"
#include "tests/sdk/sdk_test.h"
#include "ui/screen_ui.h"
#include "ui/screens_layout.h"

namespace uitest {

class ScreensTest : public sdktest::SdkTest {
 protected:
  void SetUp() override;

  // The first frame: every screen and manager starts. Then the board and its level.
  void Boot();

  void StartGame() { Quenvo::GameManager::Instance->StartGame(); }
  void EndGame(bool success) { Quenvo::GameManager::Instance->EndGame(success); }
  bool Press(plat::Selectable* control) { return control && plat::UIEventSystem::Get().Click(control->node()); }
  bool PressNamed(const std::string& name) { return Press(plat::UIEventSystem::FindButton(scene(), name)); }

  static bool Shown(const Quenvo::ScreenUI* screen) { return screen && screen->IsShown(); }
  static std::string Text(const plat::Label* label) { return label ? label->text : std::string("<none>"); }
  std::int64_t& wallet() { return Quenvo::SaveManager::saveContainer->progression.coins; }
  std::int32_t& savedLevel() { return Quenvo::SaveManager::saveContainer->progression.level; }
  std::string WalletText() const;

  std::shared_ptr<Quenvo::GameSettings> gameSettings = std::make_shared<Quenvo::GameSettings>();
  std::shared_ptr<Quenvo::BuildSettings> buildSettings = std::make_shared<Quenvo::BuildSettings>();
  std::shared_ptr<Quenvo::LevelSettings> levelSettings = std::make_shared<Quenvo::LevelSettings>();
  Quenvo::SdkScene sdk;
  Quenvo::LevelManager* levelManager = nullptr;
  Quenvo::Screens screens;
  UnitsManager* board = nullptr;
  ::Level* level = nullptr;
};

}  // namespace uitest
