/*
 * Takes the button callback and an optional coin reward out of the parameters at opening, and
 * passes button clicks on to that callback. The click subscription lasts only from enable to
 * disable.
 */
#include "shell/end_game_window.h"

#include <cstdint>
#include <string>

#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"

bool EndGameWindow::Initialize(plat::WindowOpenMode openMode, const plat::ParameterContainer& parameters,
                               std::function<void()> onRefreshed) {
  plat::Window::Initialize(openMode, parameters, std::move(onRefreshed));
  // Cleared first, so a callback from an earlier opening is not carried over when the parameters
  // hold none.
  m_buttonCallback = nullptr;
  if (!parameters.TryGet(END_GAME_BUTTON_CALLBACK, m_buttonCallback)) return false;
  if (!m_rewardsParent || !m_rewardsLabel) return true;
  std::int32_t reward = 0;
  // The presence of the key decides, not the amount: 50 reads "+50", and a reward of 0 is still
  // shown as "+0".
  if (parameters.TryGet(END_GAME_COINS_REWARD, reward)) {
    m_rewardsParent->SetActive(true);
    m_rewardsLabel->SetText("+" + std::to_string(reward));
  } else {
    m_rewardsParent->SetActive(false);
  }
  return true;
}

void EndGameWindow::OnEnable() {
  plat::Window::OnEnable();
  if (m_endGameButton) m_endGameButton->onClick.Subscribe(this, &EndGameWindow::EndGameButton_OnClick);
}

void EndGameWindow::OnDisable() {
  plat::Window::OnDisable();
  if (m_endGameButton) m_endGameButton->onClick.Unsubscribe(this);
}

void EndGameWindow::EndGameButton_OnClick() {
  if (m_buttonCallback) m_buttonCallback();
}
