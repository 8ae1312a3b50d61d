#pragma once
// DebugConsole: a hidden panel for testers. More than ten presses on its
// secret spot open it; it moves the saved level up or down, adds or removes
// coins and clears the save. Its node is the panel.
#include <cstdint>

#include "platform/core/component.h"

namespace plat {
class Label;
}

namespace Quenvo {

class DebugConsole : public plat::Component {
 public:
  static constexpr std::int32_t kPressesToOpen = 10;  // the console opens on the press after these

  std::int32_t nbrOfDebugPresses = 0;  // lives as long as the scene; never reset
  plat::Label* levelText = nullptr;
  plat::Label* coinsText = nullptr;

  void OnDebugConsoleButtonPress();
  void OnPressClose();
  void SetNextLevel(bool up);
  void AddCoins(std::int64_t coins);
  void ClearSave();
  void UpdateDebugUI();
};

}  // namespace Quenvo
