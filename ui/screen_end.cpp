/*
 * Pays the level's gains into the saved wallet when the game ends, then shows the result and lets
 * the collect button start the closing flow. The payment and the animation are separate: UIEndGame
 * changes the wallet, while the countdown only moves figures from collectedCoins to the wallet
 * counter. The countdown therefore has to run after UIEndGame.
 */
#include "sdk/services/sound_manager.h"
#include "ui/screen_end.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/level.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "sdk/events/game_manager.h"
#include "sdk/localization/language_manager.h"
#include "sdk/save/save_manager.h"
#include "ui/hud_texts.h"
#include "ui/label_writer.h"
#include "ui/screen_hud_low.h"
#include "ui/ui_manager.h"

namespace Quenvo {
namespace {

std::int64_t& Wallet() { return SaveManager::saveContainer->progression.coins; }

// Gives 0 when there is no board or no level on it, so the end screen then pays nothing.
float LevelGains() {
  const UnitsManager* board = UnitsManager::Instance;
  return board && board->level() ? board->level()->Gains() : 0.f;
}

}  // namespace

void ScreenEnd::Start() {
  GameManager::OnGameEnd.Subscribe(this, &ScreenEnd::UIEndGame);
  subscribed_ = true;
}

void ScreenEnd::OnDestroy() {
  if (subscribed_) GameManager::OnGameEnd.Unsubscribe(this);
  subscribed_ = false;
}

void ScreenEnd::ShowWallet(std::int64_t coins) {
  if (UIManager::Instance && UIManager::Instance->hudLowScreen) UIManager::Instance->hudLowScreen->ShowCoins(coins);
}

std::string ScreenEnd::DigSummary(float completion, float threshold, bool success) {
  const auto percent = [](float share) -> std::int64_t {
    if (!(share > 0.f)) return 0;  // NaN too
    return std::min<std::int64_t>(100, std::llround(static_cast<double>(share) * 100.0));
  };
  const std::int64_t needed = percent(threshold);
  std::int64_t dug = percent(completion);
  // Both shares are rounded, so a narrow win can tie: 0.803 against 0.8 gives 80 and 80, and the
  // win is shown as 81. With 100 needed there is no higher figure, so it stays at 100.
  if (success && dug <= needed && needed < 100) dug = needed + 1;
  if (!success && dug > needed) dug = needed;
  return LabelWriter::Format(LanguageManager::GetText(HudTexts::kDigSummary), {dug, needed});
}

void ScreenEnd::UIEndGame(bool success) {
  isSessionSucces = success;
  if (collectBtn) collectBtn->node().SetActive(true);
  // Gains are never negative, but a level that made them so must not drain the wallet.
  collectedCoins = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::trunc(LevelGains())));
  // The save container must exist by now. Fractions were cut off above, so gains of 12.9 pay 12.
  Wallet() += collectedCoins;
  // The reward is on disk the moment it is paid, whoever else saves at the end.
  SaveManager::Save(true);
  LabelWriter::Integer(collectedCoinsText, collectedCoins);
  LabelWriter::Text(titleText, LanguageManager::GetText(success ? HudTexts::kEndTitleWin : HudTexts::kEndTitleLose));
  if (const UnitsManager* board = UnitsManager::Instance; board && board->level())
    LabelWriter::Text(digText, DigSummary(board->level()->CompletionPercent(), board->level()->diggingPercentageToWin, success));
  else
    LabelWriter::Text(digText, "");
  LabelWriter::Text(buttonText, LanguageManager::GetText(success ? HudTexts::kEndButtonWin : HudTexts::kEndButtonLose));
}

void ScreenEnd::OnClickCollectEndScreen() {
  // Hidden before the flow starts, so a second click cannot start it again. The routine is started
  // on the manager, not on this screen.
  if (collectBtn) collectBtn->node().SetActive(false);
  if (UIManager* manager = UIManager::Instance) manager->StartRoutine(manager->CollectEndScreenRoutine(isSessionSucces));
}

plat::Routine ScreenEnd::CollectCoinsCoutdownEnd() {
  const float start = plat::Time::timeSinceLevelLoad();
  const std::int64_t reward = collectedCoins;
  // The reward is already in the wallet: with 1250 coins of which 250 were just earned, the
  // counter starts from 1000.
  std::int64_t shown = Wallet() - reward;  // the wallet before this level's reward
  SaveManager::Save(false);
  int ticks = 0;
  while (plat::Time::timeSinceLevelLoad() < start + kCountSeconds && collectedCoins >= 1) {
    if (ticks++ % 5 == 0) SoundManager::PlaySoundEffect("Coin");  // a coin's chink every tenth of a second
    // One hundredth of the reward per step, but at least 1 and never more than what is left. A
    // reward of 250 moves 2 coins a step, a reward of 30 moves 1.
    const std::int64_t n = std::min(collectedCoins, std::max<std::int64_t>(1, reward / 100));
    shown += n;
    collectedCoins -= n;
    LabelWriter::Integer(collectedCoinsText, collectedCoins);
    ShowWallet(shown);
    co_await plat::WaitForSeconds(kCountStep);
  }
  // Time can run out before the coins do, since a one-second count has room for about 50 steps.
  // Whatever remains is dropped from the figure here, and the counter jumps to the real wallet
  // total, so no coin is lost.
  collectedCoins = 0;
  LabelWriter::Text(collectedCoinsText, "0");
  ShowWallet(Wallet());
}

}  // namespace Quenvo
