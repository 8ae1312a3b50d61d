#pragma once
// ScreenEnd ("EndScreen"): the win or loss title, the coins earned in the
// level and the collect button that starts the end-of-level flow. The reward
// goes into the saved wallet as soon as the game ends; the figures count it
// over while the coins fly.
#include <cstdint>

#include "platform/core/routine.h"
#include "ui/screen_ui.h"

namespace plat {
class Button;
class Label;
}  // namespace plat

namespace Quenvo {

class ScreenEnd : public ScreenUI {
 public:
  static constexpr float kCountSeconds = 1.f;
  static constexpr float kCountStep = 0.02f;

  plat::Label* titleText = nullptr;
  plat::Label* buttonText = nullptr;
  plat::Label* collectedCoinsText = nullptr;
  plat::Button* collectBtn = nullptr;
  std::int64_t collectedCoins = 0;  // earned and not yet counted
  bool isSessionSucces = false;

  void UIEndGame(bool success);
  void OnClickCollectEndScreen();
  // Counts the reward over on the time since the level was loaded.
  plat::Routine CollectCoinsCoutdownEnd();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowWallet(std::int64_t coins);
  bool subscribed_ = false;
};

}  // namespace Quenvo
