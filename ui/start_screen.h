#pragma once
// StartScreen ("StartScreen"): the game's title, a hint for the control
// scheme, the tap-to-play message and an optional countdown before the run.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/routine.h"
#include "sdk/services/game_settings.h"
#include "ui/screen_ui.h"

namespace plat {
class Label;
class Node;
}  // namespace plat

namespace Quenvo {

class BuildSettings;

class StartScreen : public ScreenUI {
 public:
  static constexpr const char* kGoText = "GO !";
  static constexpr float kGoSeconds = 1.f;

  std::shared_ptr<const BuildSettings> buildSettings;
  std::shared_ptr<const GameSettings> gameSettings;
  bool hasTimer = false;
  plat::Label* tapToPlayMessage = nullptr;
  std::int32_t startTimerDuration = 0;  // seconds
  plat::Label* startTimerText = nullptr;
  plat::Label* gameTitle = nullptr;
  plat::Node* tutoTapSwerve = nullptr;
  plat::Node* tutoTapHold = nullptr;
  plat::Node* tutoTapSlide = nullptr;

  // Counts down on game time (3, 2, 1, then "GO !" for a second) and calls `action`.
  plat::Routine LaunchTimerRoutine(std::function<void()> action);
  void PrintGameName();
  void SetVisualTutoOnScreen(eTutoOnScreen kind);

 protected:
  void Start() override;
};

}  // namespace Quenvo
