#pragma once
// EndGameWindow: the win and lose windows. Its button runs the callback the
// window was opened with (next level, retry); a win with a reward shows it as
// "+<coins>", anything else hides the reward display.
#include <functional>

#include "platform/publisher/window.h"

namespace plat {
class Button;
class Label;
class Node;
}  // namespace plat

class EndGameWindow : public plat::Window {
 public:
  static constexpr const char* END_GAME_BUTTON_CALLBACK = "ButtonCallback";
  static constexpr const char* END_GAME_COINS_REWARD = "CoinsReward";

  plat::Button* m_endGameButton = nullptr;
  plat::Node* m_rewardsParent = nullptr;
  plat::Label* m_rewardsLabel = nullptr;
  std::function<void()> m_buttonCallback;

  bool Initialize(plat::WindowOpenMode openMode, const plat::ParameterContainer& parameters,
                  std::function<void()> onRefreshed) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EndGameButton_OnClick();
};
