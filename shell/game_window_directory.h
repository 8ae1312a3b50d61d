#pragma once
// GameWindowDirectory: opens the shell's three windows by id with their
// parameters. Each returns the opened window, or none when the window system
// has no such window or the window refused its parameters.
#include <functional>
#include <memory>

#include "platform/publisher/window.h"

class GameLevelInfo;

class GameWindowDirectory {
 public:
  static constexpr const char* OPTIONS_WINDOW_ID = "OptionsWindow";
  static constexpr const char* WIN_WINDOW_ID = "WinScreen";
  static constexpr const char* LOSE_WINDOW_ID = "LoseScreen";
  static constexpr const char* SHOP_WINDOW_ID = "ShopWindow";

  static plat::Window* OpenOptionsWindow(bool soundState, bool musicState, std::function<void(bool)> soundStateChanged,
                                         std::function<void(bool)> musicStateChanged);
  // The reward is passed only for a win, and only when the level has one.
  static plat::Window* OpenEndGameWindow(bool win, const GameLevelInfo* gameLevelInfo,
                                         std::function<void()> endGameButtonCallback);
  static plat::Window* OpenShopWindow();
};
