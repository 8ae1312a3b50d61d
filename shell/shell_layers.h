#pragma once
// The interface layers the screen states show and hide, by id, through the
// interface root. A layer the interface does not have is skipped.

struct ShellLayers {
  static constexpr const char* MENU = "Menu";
  static constexpr const char* GAMEPLAY = "GameplayLayer";
  static constexpr const char* WALLET = "WalletLayer";

  static void Show(const char* id);
  static void Hide(const char* id);
};
