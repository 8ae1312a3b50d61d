#pragma once
// ScreenEnd ("EndScreen"): the win or loss title, the coins earned in the
// level and the collect button that starts the end-of-level flow. The reward
// goes into the saved wallet as soon as the game ends; the figures count it
// over while the coins fly.
#include <cstdint>
#include <string>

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
  // How much of the level was dug and how much was needed, so a loss has a reason.
  plat::Label* digText = nullptr;
  plat::Button* collectBtn = nullptr;
  std::int64_t collectedCoins = 0;  // earned and not yet counted
  bool isSessionSucces = false;

  void UIEndGame(bool success);
  // "Dug 72% - needed 80%" from the level's completion and threshold (shares of 1),
  // rounded so that the figures never contradict the result: a win reads more than
  // the needed share, a loss no more than it.
  static std::string DigSummary(float completion, float threshold, bool success);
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
