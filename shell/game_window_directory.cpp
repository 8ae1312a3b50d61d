/*
 * Turns typed arguments into a parameter container and asks the window system to open the matching
 * window. The keys come from the window classes, whose Initialize reads them back, so keys and
 * value types must agree on both sides. The shared Open helper gives null when there is no window
 * system.
 */
#include "shell/game_window_directory.h"

#include <cstdint>

#include "platform/publisher/window_system.h"
#include "shell/end_game_window.h"
#include "shell/game_level_info.h"
#include "shell/options_window.h"

namespace {

plat::Window* Open(const char* id, const plat::ParameterContainer& parameters, const char* source,
                   plat::WindowOpenMode mode, bool addToStack) {
  plat::WindowSystem* windows = plat::WindowSystem::Instance();
  if (!windows) return nullptr;
  return windows->OpenWindow(id, parameters, {source, mode, addToStack, true, true});
}

}  // namespace

plat::Window* GameWindowDirectory::OpenOptionsWindow(bool soundState, bool musicState,
                                                     std::function<void(bool)> soundStateChanged,
                                                     std::function<void(bool)> musicStateChanged) {
  plat::ParameterContainer p;
  // OptionsWindow::Initialize refuses to open unless both states and both callbacks are present,
  // so none of these four entries can be dropped.
  p.Register(OptionsWindow::MUSIC_STATE_KEY, musicState);
  p.Register(OptionsWindow::SOUND_STATE_KEY, soundState);
  p.Register(OptionsWindow::SOUND_STATE_CHANGED_CALLBACK, std::move(soundStateChanged), false, true);
  p.Register(OptionsWindow::MUSIC_STATE_CHANGED_CALLBACK, std::move(musicStateChanged), false, true);
  return Open(OPTIONS_WINDOW_ID, p, "MainMenu", plat::WindowOpenMode::Overlay, true);
}

plat::Window* GameWindowDirectory::OpenEndGameWindow(bool win, const GameLevelInfo* gameLevelInfo,
                                                     std::function<void()> endGameButtonCallback) {
  plat::ParameterContainer p;
  // Registered for a win and a loss alike, because EndGameWindow::Initialize returns false without
  // it.
  p.Register(EndGameWindow::END_GAME_BUTTON_CALLBACK, std::move(endGameButtonCallback), false, true);
  // Leaving the key out is what hides the reward display. A won level paying 100 registers 100 and
  // the window shows "+100". The value goes in as std::int32_t, the type the window asks for.
  if (win && gameLevelInfo)
    p.Register(EndGameWindow::END_GAME_COINS_REWARD, static_cast<std::int32_t>(gameLevelInfo->CoinsReward()), false,
               true);
  // Opened in Single mode and without being added to the stack, unlike the options window, which
  // is a stacked overlay.
  return Open(win ? WIN_WINDOW_ID : LOSE_WINDOW_ID, p, "Gameplay", plat::WindowOpenMode::Single, false);
}

plat::Window* GameWindowDirectory::OpenShopWindow() {
  return Open(SHOP_WINDOW_ID, plat::ParameterContainer{}, "MainMenu", plat::WindowOpenMode::Overlay, false);
}
